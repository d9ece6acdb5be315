#pragma once
// The options of both editions: the window program when none is given, otherwise one
// of the headless commands (year listing, print, export, test corner, help, birthday
// import, iCalendar export, check before printing).
#include "core/federal_states.h"
#include "core/problem.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace app {

enum class Command { Window, List, Print, Export, TestCorner, Help, Import, Ics, Check };

struct Options {
    Command command = Command::Window;
    std::optional<std::string> year;     // replaces the calendar year of the document
    std::optional<std::string> layout;   // replaces the layout number
    std::optional<std::string> copies;   // replaces "Seitenanzahl"
    std::optional<std::string> printer;  // "system" or "pdf"
    std::optional<std::filesystem::path> pdfDir;
    std::filesystem::path exportPath;           // --export: .pdf or .png
    int zoom = 1;                               // --export to .png: 1, 2 or 3
    std::optional<int> page;                    // --export to .png: page of the print, from 1
    std::filesystem::path importPath;           // --import: .vcf or .ics to read
    std::filesystem::path icsPath;              // --ics: the iCalendar file to write
    std::optional<std::filesystem::path> file;  // the calendar file
    std::optional<core::FederalState> state;    // --state: its holidays for this run
};

// True when `args` hold a command or any other "--" option; otherwise the windows start.
bool namesCommand(std::span<const std::string> args);

// What --export writes to `path`, by its extension in any case (".pdf", ".PNG", ...);
// Unknown for any other name.
enum class ExportFormat { Unknown, Pdf, Png };
ExportFormat exportFormatOf(const std::filesystem::path& path);

// Options, or what is wrong with the command line (CommandProblem).
core::Result<Options> parseCommandLine(std::span<const std::string> args);

// The German help text of --help.
std::string helpText(std::string_view programName);

}  // namespace app
