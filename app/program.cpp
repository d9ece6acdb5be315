/*
 * Decides from the command line whether the program opens its windows or runs one command, and
 * turns the result into the exit status. A command line is parsed first; help and import are
 * answered before a document is loaded, the year listing and the calendar export need only the
 * loaded document, and the remaining commands go through runHeadless, which sets up Qt around
 * them. A step that yields no usable result ends the run through stoppedBy or with its own status.
 */
#include "app/program.h"

#include "app/command_document.h"
#include "app/command_problem.h"
#include "app/command_line.h"
#include "app/exchange_commands.h"
#include "app/check_command.h"
#include "app/print_commands.h"
#include "app/year_listing.h"
#include "output/qt/pdf_document.h"
#include "ui/application.h"
#include "ui/display_check.h"
#include "ui/qt_messages.h"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>
#include <vector>

namespace app {

namespace {

// Day-info lines that match no date are reported on standard error only: they stay out of the
// listing on standard output and do not change the exit status.
int listYear(const document::CalendarDocument& doc)
{
    const std::optional<int> year = doc.usableCalendarYear();
    if (!year) return stoppedBy(unusableYear(doc));
    writeYearListing(doc, *year, std::cout);
    for (const std::string& line : unmatchedDayInfoLines(doc.dayInfoText(), *year))
        std::cerr << "Tagesinfo passt auf keinen Tag des Jahres " << *year << ": \"" << line
                  << "\"\n";
    return std::cout.good() ? ExitSuccess : ExitFailure;
}

// Handles the commands that need the application object made by runHeadless. Help, Import, List
// and Ics have returned in runProgram before this point, so they have no case here.
int runCommand(const Options& options, document::CalendarDocument& doc)
{
    switch (options.command) {
    case Command::Print: return printToPrinter(options, doc);
    case Command::Export:
        // Every export format other than Png takes the PDF path.
        return exportFormatOf(options.exportPath) == ExportFormat::Png ? exportToPng(options, doc)
                                                                       : exportToPdf(options, doc);
    case Command::TestCorner: return printTestCornerCommand(options, doc);
    case Command::Check: return checkCommand(options, doc, std::cout);
    default: return ExitUsage;
    }
}

// Fonts and images need a GUI application object; the commands run without a display.
// Qt's own lines do not come between the program's: what Qt warned of is one line at the
// end.
int runHeadless(int argc, char** argv, const Options& options, document::CalendarDocument& doc)
{
    // Must come before the application object, which picks its platform when constructed. A
    // platform set by the user is kept; an empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::providePrivateRuntimeFolder();
    const ui::CommandLineQtMessages qtMessages;
    int status = 0;
    {
        // The inner block destroys the application before the summary is asked for, so its
        // shutdown lies within the lifetime of qtMessages.
        QGuiApplication application(argc, argv);
        ui::useGermanLocale();
        status = runCommand(options, doc);
    }
    if (const std::string summary = qtMessages.summary(); !summary.empty())
        std::cerr << summary << '\n';
    return status;
}

int startWindows(int argc, char** argv, const std::vector<std::string>& args,
                 document::Edition edition, const std::string& programName)
{
    const auto platform =
        ui::chosenPlatform(args, qEnvironmentVariable("QT_QPA_PLATFORM").toStdString());
    // Checked before Qt starts, because Qt aborts the process when it cannot open a platform; this
    // way the user gets a message and a status of its own.
    if (const core::Outcome display =
            ui::checkDisplay(platform, qEnvironmentVariable("DISPLAY").toStdString(),
                             qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(), programName);
        !display) {
        std::cerr << display.message() << '\n';
        return ui::ExitNoDisplay;
    }
    ui::providePrivateRuntimeFolder();
    return ui::startApplication(argc, argv, edition);
}

}  // namespace

int runProgram(int argc, char** argv, document::Edition edition)
{
    output::qt::keepPdfPageBuffersInTheHeap();
    // Leaves out the program name, so argc must be at least 1; argv[0] is read below as well.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string programName = std::filesystem::path(argv[0]).filename().string();
    // Without a command the windows start, and Qt takes its own options (-platform, ...).
    if (!namesCommand(args)) return startWindows(argc, argv, args, edition, programName);
    const core::Result<Options> parsed = parseCommandLine(args);
    if (!parsed) return stoppedBy(parsed.problem());
    const Options& options = *parsed;
    switch (options.command) {
    case Command::Help: std::cout << helpText(programName); return ExitSuccess;
    case Command::Import: return importBirthdaysCommand(options, edition, std::cout, std::cerr);
    default: break;
    }
    // `doc` refers into this result, which therefore has to live until the command has returned.
    core::Result<document::CalendarDocument> loaded = commandDocument(options, edition, std::cerr);
    if (!loaded) return stoppedBy(loaded.problem());
    document::CalendarDocument& doc = *loaded;
    if (options.command == Command::List) return listYear(doc);
    if (options.command == Command::Ics) return writeIcsCommand(options, doc, std::cerr);
    return runHeadless(argc, argv, options, doc);
}

}  // namespace app
