#pragma once
// Which real printer stands behind "the default printer": the print service's default
// printer or the built-in PDF printer, chosen by a setting.
#include "output/printer.h"
#include "output/qt/pdf_folder_printer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace output::qt {

enum class PrinterChoice {
    Automatic,  // the system printer when the print service has a default printer, else PDF
    System,     // the print service's default printer; fails clearly when there is none
    Pdf,        // the built-in PDF printer
};

// The environment variable that holds the choice when no command-line option does.
inline constexpr const char* PrinterChoiceVariable = "KAL_PRINTER";

// "system", "pdf" and "auto" in any case, surrounding blanks ignored; an empty text is
// Automatic. nullopt for anything else.
std::optional<PrinterChoice> printerChoiceFromText(std::string_view text);
// The choice in KAL_PRINTER; Automatic when it is not set. A value that
// printerChoiceFromText does not know is PrintProblem::UnknownPrinterChoice.
core::Result<PrinterChoice> printerChoiceFromEnvironment();

// The printer for a choice; the PDF printer writes into `pdfFolder`. Automatic looks at
// the print service now, once. An explicit System choice gives the system printer even
// when there is no print service: opening it then fails with a clear message.
std::unique_ptr<Printer> makeDefaultPrinter(PrinterChoice choice,
                                            std::filesystem::path pdfFolder = DefaultPdfFolder);

}  // namespace output::qt
