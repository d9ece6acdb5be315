#pragma once
// The built-in PDF printer: every spooler document becomes one PDF file, named after
// the document, in an output folder; A4 portrait at 300 dots per inch.
#include "output/printer.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace output::qt {

class FontFitCache;

// The output folder when none is given, relative to the current directory.
inline constexpr const char* DefaultPdfFolder = "Druckausgabe";

class PdfFolderPrinter final : public Printer {
public:
    // `folder` is made absolute against the current directory now and created when the
    // first document is opened.
    explicit PdfFolderPrinter(std::filesystem::path folder = DefaultPdfFolder);
    ~PdfFolderPrinter() override;

    // The files of a run share the local time of its first file, and count on in
    // printing order: "2027-01-05_14-03-09_001_MV1.pdf", "..._002_MV1.pdf" for the back
    // of the sheet, "..._003_MV25.pdf", so that sorting by name keeps every run together
    // and in order. The time is always the run's own: a later run in the same second (in
    // the folder or of this printer) is told apart by a counter after the time,
    // "2027-01-05_14-03-09_Lauf002_001_MV1.pdf", which sorts after the earlier runs of
    // that second; after 999 files a run goes on under a new stamp made the same way.
    void startRun() override;
    // A device for one document, drawing into a hidden temporary file in the folder;
    // refused when the folder cannot be created or written.
    OpenedDevice openPrinter() override;
    // Names the file after the run and the document given to startDocument (see
    // startRun); a name that is taken meanwhile gets "-2", "-3", ... before ".pdf", so
    // earlier files are never overwritten. A document without any page writes no file
    // and counts as delivered. Fails when the file could not be written; nothing
    // half-written is left behind.
    core::Outcome finishDocument(DrawingSurface& device) override;
    // "Ordner /home/a/Druckausgabe"
    std::string description() const override;

    const std::filesystem::path& folder() const { return m_folder; }
    // Every file this printer has written, in order.
    std::span<const std::filesystem::path> writtenFiles() const override { return m_written; }
    // The files of the current run, in order.
    std::vector<std::filesystem::path> runFiles() const;

    // The clock of the file names (tests set their own).
    using Clock = std::chrono::system_clock;
    void setClock(Clock::time_point (*now)()) { m_now = now; }

private:
    std::string runStem(const std::string& documentName);

    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_written;
    std::size_t m_runStart = 0;  // index in m_written of the run's first file
    std::string m_runStamp;      // time and counter of the run; empty until its first file
    std::string m_lastTime;      // the time of this printer's last run
    int m_lastCounter = 0;       // its counter (1 for the first run of that second)
    int m_runSequence = 0;       // files of the run under m_runStamp
    Clock::time_point (*m_now)() = &Clock::now;
    // Font sizes fitted for the documents of this printer: each has a surface of its own.
    std::unique_ptr<FontFitCache> m_fontFits;
};

}  // namespace output::qt
