#pragma once
// A printer that gathers a whole run, every page of every spooler document in order,
// into one PDF file (A4 portrait at 300 dots per inch), written when the run finishes.
#include "output/printer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace output::qt {

class PdfDocument;

class SinglePdfPrinter final : public Printer {
public:
    // `file` is made absolute against the current directory now; its folder must exist.
    explicit SinglePdfPrinter(std::filesystem::path file);
    // Output that was never finished is thrown away; `file` is left as it was.
    ~SinglePdfPrinter() override;
    SinglePdfPrinter(const SinglePdfPrinter&) = delete;
    SinglePdfPrinter& operator=(const SinglePdfPrinter&) = delete;

    // A device that adds its pages to the file; it must not outlive the printer.
    // Each document starts on a new page with a fresh device state. Refused when the
    // file cannot be started or after finish().
    OpenedDevice openPrinter() override;
    core::Outcome finishDocument(DrawingSurface& device) override;
    // "Datei /home/a/kalender.pdf"
    std::string description() const override;

    // Writes the file, replacing an earlier one in one step. Fails when no page was
    // printed (no file is written then) or the file cannot be written; a second call
    // gives the first one's outcome.
    core::Outcome finish();
    // Pages gathered so far.
    int pageCount() const;
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::filesystem::path m_target;  // m_file with its links followed
    std::unique_ptr<PdfDocument> m_doc;
    bool m_finished = false;
    core::Outcome m_written;  // of finish()
    int m_pages = 0;          // the count once the file is finished
};

}  // namespace output::qt
