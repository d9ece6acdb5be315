#include "app/print_commands.h"

#include "app/command_problem.h"
#include "layouts/month_picture.h"
#include "layouts/print_command.h"
#include "output/discarding_surface.h"
#include "output/page_geometry.h"
#include "output/qt/image_target.h"
#include "output/qt/pdf_folder_printer.h"
#include "output/qt/printer_choice.h"
#include "output/qt/single_pdf_printer.h"
#include "output/test_corner.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>
#include <string>

namespace app {

namespace {

// Progress and prompts go to standard error, so standard output stays clean. Standard
// error is unbuffered: a line handed over in one piece costs one system call, not one
// per part, which counts on runs of thousands of pages.
class StandardErrorObserver final : public output::PrintObserver {
public:
    void statusText(const std::string& text) override
    {
        m_line.assign(text).push_back('\n');
        std::cerr << m_line;
    }
    void runFailed(const core::Problem& problem) override
    {
        statusText(problem.message());
        m_failureShown = true;
    }
    // Whether a run's failure has been said already.
    bool failureShown() const { return m_failureShown; }
    // An alert's lines, one a line, once per run (a missing picture of many copies is
    // one problem); the run goes on.
    void alert(document::AlertIcon /*icon*/, const std::string& text) override
    {
        if (!m_alerts.insert(text).second) return;
        std::string lines = text;
        std::replace(lines.begin(), lines.end(), '|', '\n');
        std::cerr << lines << '\n';
    }

private:
    bool m_failureShown = false;
    std::string m_line;
    std::set<std::string> m_alerts;
};

// The option has been checked when the command line was read; only KAL_PRINTER can
// still name no printer.
core::Result<output::qt::PrinterChoice> chosenPrinter(const Options& options)
{
    if (options.printer) {
        if (const auto choice = output::qt::printerChoiceFromText(*options.printer)) return *choice;
    }
    return output::qt::printerChoiceFromEnvironment();
}

// Says why a run failed, unless the run has said it already, and gives the exit status.
int reportFailure(const core::Problem& problem, const StandardErrorObserver& observer)
{
    if (!observer.failureShown()) std::cerr << problem.message() << '\n';
    return exitStatusOf(problem);
}

int reportRun(const core::Outcome& delivered, const output::Printer& printer,
              const StandardErrorObserver& observer)
{
    if (!delivered) {
        const int status = reportFailure(delivered.problem(), observer);
        const std::string kept = output::keptFilesNotice(&printer, 0);
        if (!kept.empty()) std::cerr << kept << '\n';
        return status;
    }
    // The files of a printer that writes files are named after the run; the last line says
    // which and where they are. The printer is the command's own, so all are this run's.
    if (const auto files = printer.writtenFiles(); !files.empty())
        std::cerr << "Gedruckt in den Ordner " << files.front().parent_path().string() << ": "
                  << output::describeFiles(files) << '\n';
    else
        std::cerr << "Gedruckt auf: " << printer.description() << '\n';
    return ExitSuccess;
}

// Runs `print` on the printer the options or KAL_PRINTER choose and reports the outcome.
template <typename Print>
int printOnChosenPrinter(const Options& options, document::CalendarDocument& doc, Print print)
{
    const auto choice = chosenPrinter(options);
    if (!choice) return stoppedBy(choice.problem());
    const auto printer = output::qt::makeDefaultPrinter(
        *choice, options.pdfDir.value_or(output::qt::DefaultPdfFolder));
    StandardErrorObserver observer;
    output::DiscardingSurface window;
    output::PrintRun run(doc, window, printer.get(), &observer);
    layouts::MonthPicture pictures = pictureStoreFor(options);
    run.rendererMemory = &pictures;
    return reportRun(print(run), *printer, observer);
}

// The preview's drawing, or with a page number that page of the printed run. The exit
// status; a page beyond the last is refused with the number of pages there are.
int drawPicture(output::PrintRun& run, std::optional<int> page)
{
    const layouts::PreviewPage drawn = page ? layouts::drawPreviewPage(run, *page)
                                            : layouts::PreviewPage{layouts::drawPreview(run)};
    std::optional<core::Problem> problem;
    if (!drawn.outcome)
        problem = drawn.outcome.problem();
    else if (page && *page > drawn.pages)
        problem = commandProblem(CommandProblem::NoSuchPage,
                                 {.line = *page, .value = std::to_string(drawn.pages)});
    return problem ? stoppedBy(*problem) : ExitSuccess;
}

}  // namespace

layouts::MonthPicture pictureStoreFor(const Options& options)
{
    layouts::MonthPicture store;
    if (options.file) store.calendarFolder = options.file->parent_path();
    return store;
}

int printToPrinter(const Options& options, document::CalendarDocument& doc)
{
    return printOnChosenPrinter(options, doc, [](output::PrintRun& run) {
        const layouts::PrintCommandHooks hooks{
            .turnSheet =
                [] { std::cerr << "Bitte die zweite Blattseite des Kalenders einlegen!\n"; },
            .beforeLastRun = {},
        };
        return layouts::runPrintCommand(run, hooks);
    });
}

int exportToPdf(const Options& options, document::CalendarDocument& doc)
{
    output::qt::SinglePdfPrinter printer(options.exportPath);
    StandardErrorObserver observer;
    output::DiscardingSurface window;
    output::PrintRun run(doc, window, &printer, &observer);
    layouts::MonthPicture pictures = pictureStoreFor(options);
    run.rendererMemory = &pictures;
    if (const core::Outcome printed = layouts::runPrintCommand(run); !printed)
        return reportFailure(printed.problem(), observer);
    if (const core::Outcome written = printer.finish(); !written)
        return stoppedBy(written.problem());
    std::cerr << printer.pageCount() << " Seiten in " << printer.file().string() << '\n';
    return ExitSuccess;
}

int exportToPng(const Options& options, document::CalendarDocument& doc)
{
    // The preview's scale on a 96-dpi screen; the picture holds the whole sheet as the
    // preview shows it unscrolled.
    const output::PageGeometry scale =
        output::previewGeometry(output::qt::ImageTarget(1, 1).surface().deviceCaps(), options.zoom);
    output::qt::ImageTarget image(static_cast<int>(std::ceil(2100 * scale.scaleX)),
                                  static_cast<int>(std::ceil(2970 * scale.scaleY)));
    StandardErrorObserver observer;
    output::PrintRun run(doc, image.surface(), nullptr, &observer);
    layouts::MonthPicture pictures = pictureStoreFor(options);
    run.rendererMemory = &pictures;
    run.preview.zoom = options.zoom;
    if (const int drawn = drawPicture(run, options.page); drawn != ExitSuccess) return drawn;
    if (const core::Outcome saved = image.savePng(options.exportPath); !saved)
        return stoppedBy(saved.problem());
    return ExitSuccess;
}

int printTestCornerCommand(const Options& options, document::CalendarDocument& doc)
{
    return printOnChosenPrinter(options, doc, output::printTestCorner);
}

}  // namespace app
