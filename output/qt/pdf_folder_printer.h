#pragma once
// The built-in PDF printer: every spooler document becomes one PDF file, named after
// the document, in an output folder; A4 portrait at 600 dots per inch.
#include "output/printer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace output::qt {

// The output folder when none is given, relative to the current directory.
inline constexpr const char* DefaultPdfFolder = "Druckausgabe";

class PdfFolderPrinter final : public Printer {
public:
    // `folder` is made absolute against the current directory now and created when the
    // first document is opened.
    explicit PdfFolderPrinter(std::filesystem::path folder = DefaultPdfFolder);

    // A device for one document, drawing into a hidden temporary file in the folder;
    // nullptr when the folder cannot be created or written (see lastError()).
    std::unique_ptr<DrawingSurface> openPrinter() override;
    // Names the file after the document given to startDocument: "MV1.pdf", or
    // "MV1-2.pdf", "MV1-3.pdf", ... when that name is taken; earlier files are never
    // overwritten. A document without any page writes no file and counts as delivered.
    // False when the file could not be written; nothing half-written is left behind.
    bool finishDocument(DrawingSurface& device) override;
    std::string lastError() const override { return m_error; }
    // "Ordner /home/a/Druckausgabe"
    std::string description() const override;

    const std::filesystem::path& folder() const { return m_folder; }
    // Every file this printer has written, in order.
    const std::vector<std::filesystem::path>& writtenFiles() const { return m_written; }

private:
    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_written;
    std::string m_error;
};

// For a run that failed part way: the German sentence that names the files `printer`
// wrote from the `firstNew`-th on, which stay where they are; empty when it wrote none
// or is no PDF folder printer.
std::string keptFilesNotice(const Printer* printer, std::size_t firstNew);

}  // namespace output::qt
