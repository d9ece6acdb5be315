/*
 * Turns the text of a setting into a printer in two steps, parsing it to a choice and then
 * building the printer for that choice. Automatic passes through the first step unresolved; the
 * print service is asked only when the printer is made.
 */
#include "output/qt/printer_choice.h"

#include "output/print_problem.h"
#include "output/qt/pdf_folder_printer.h"
#include "output/qt/system_printer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace output::qt {

namespace {

// Blanks are spaces and tabs at the ends only: " PDF\t" becomes "pdf", while "pdf\n" keeps its
// line break and matches no choice.
std::string normalised(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<PrinterChoice> printerChoiceFromText(std::string_view text)
{
    const std::string choice = normalised(text);
    if (choice.empty() || choice == "auto") return PrinterChoice::Automatic;
    if (choice == "system") return PrinterChoice::System;
    if (choice == "pdf") return PrinterChoice::Pdf;
    return std::nullopt;
}

core::Result<PrinterChoice> printerChoiceFromEnvironment()
{
    const char* value = std::getenv(PrinterChoiceVariable);
    // A string_view must not be built from a null pointer, so an unset variable becomes empty
    // text, which parses as Automatic.
    const std::string_view text = value == nullptr ? "" : value;
    if (const std::optional<PrinterChoice> choice = printerChoiceFromText(text)) return *choice;
    // Reports the value as it was set, before trimming and lower-casing.
    return printProblem(PrintProblem::UnknownPrinterChoice, {.value = std::string(text)});
}

std::unique_ptr<Printer> makeDefaultPrinter(PrinterChoice choice, std::filesystem::path pdfFolder)
{
    // Past this point the choice is System or Pdf.
    if (choice == PrinterChoice::Automatic)
        choice =
            SystemPrinter::defaultPrinterAvailable() ? PrinterChoice::System : PrinterChoice::Pdf;
    if (choice == PrinterChoice::System) return std::make_unique<SystemPrinter>();
    return std::make_unique<PdfFolderPrinter>(std::move(pdfFolder));
}

}  // namespace output::qt
