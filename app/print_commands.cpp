#include "app/print_commands.h"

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
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace app {

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Progress and prompts go to standard error, so standard output stays clean. Standard
// error is unbuffered: a line handed over in one piece costs one system call, not one
// per part, which counts on runs of thousands of pages.
class StandardErrorObserver final : public output::PrintObserver {
public:
    void statusText(const std::string& text) override
    {
        m_line.assign(text).push_back('\n');
        std::cerr << m_line;
        m_last = text;
    }
    const std::string& lastText() const { return m_last; }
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
    std::string m_last;
    std::string m_line;
    std::set<std::string> m_alerts;
};

// The option has been checked when the command line was read; only KAL_PRINTER can
// still name no printer.
std::variant<output::qt::PrinterChoice, std::string> chosenPrinter(const Options& options)
{
    if (options.printer) {
        if (const auto choice = output::qt::printerChoiceFromText(*options.printer)) return *choice;
    }
    return output::qt::printerChoiceFromEnvironment();
}

// The status line already ends with the error of a failed run; it is not repeated.
int reportRun(const output::Outcome& delivered, const output::Printer& printer,
              const StandardErrorObserver& observer)
{
    if (!delivered) {
        if (observer.lastText() != delivered.problem()) std::cerr << delivered.problem() << '\n';
        const std::string kept = output::qt::keptFilesNotice(&printer, 0);
        if (!kept.empty()) std::cerr << kept << '\n';
        return ExitFailure;
    }
    // The files of the built-in PDF printer are named after the run; the last line says
    // which and where they are.
    const auto* pdf = dynamic_cast<const output::qt::PdfFolderPrinter*>(&printer);
    if (pdf && !pdf->runFiles().empty())
        std::cerr << "Gedruckt in den Ordner " << pdf->folder().string() << ": "
                  << output::qt::describeFiles(pdf->runFiles()) << '\n';
    else
        std::cerr << "Gedruckt auf: " << printer.description() << '\n';
    return EXIT_SUCCESS;
}

// Runs `print` on the printer the options or KAL_PRINTER choose and reports the outcome.
template <typename Print>
int printOnChosenPrinter(const Options& options, document::CalendarDocument& doc, Print print)
{
    const auto choice = chosenPrinter(options);
    if (const auto* problem = std::get_if<std::string>(&choice)) {
        std::cerr << *problem << '\n';
        return ExitUsage;
    }
    const auto printer =
        output::qt::makeDefaultPrinter(std::get<output::qt::PrinterChoice>(choice),
                                       options.pdfDir.value_or(output::qt::DefaultPdfFolder));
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
    if (!drawn.outcome) {
        std::cerr << drawn.outcome.problem() << '\n';
        return ExitFailure;
    }
    if (page && *page > drawn.pages) {
        std::cerr << "Eine Seite " << *page << " gibt es nicht: der Druck hat " << drawn.pages
                  << (drawn.pages == 1 ? " Seite.\n" : " Seiten.\n");
        return ExitUsage;
    }
    return EXIT_SUCCESS;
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
    if (const output::Outcome printed = layouts::runPrintCommand(run); !printed) {
        if (observer.lastText() != printed.problem()) std::cerr << printed.problem() << '\n';
        return ExitFailure;
    }
    if (const output::Outcome written = printer.finish(); !written) {
        std::cerr << written.problem() << '\n';
        return ExitFailure;
    }
    std::cerr << printer.pageCount() << " Seiten in " << printer.file().string() << '\n';
    return EXIT_SUCCESS;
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
    if (const int drawn = drawPicture(run, options.page); drawn != EXIT_SUCCESS) return drawn;
    if (const output::Outcome saved = image.savePng(options.exportPath); !saved) {
        std::cerr << saved.problem() << '\n';
        return ExitFailure;
    }
    return EXIT_SUCCESS;
}

int printTestCornerCommand(const Options& options, document::CalendarDocument& doc)
{
    return printOnChosenPrinter(options, doc, output::printTestCorner);
}

}  // namespace app
