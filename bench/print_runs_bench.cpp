// Speed of whole print runs and of one preview drawing. Run from the build folder:
//   bench/print_runs_bench
// Pages per second are reported as the "pages" counter.
#include "document/calendar_document.h"
#include "layouts/print_command.h"
#include "output/printer.h"
#include "output/qt/image_target.h"
#include "output/qt/single_pdf_printer.h"
#include "support/recording_surface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

document::CalendarDocument exampleDocument(int layout)
{
    document::CalendarDocument doc(document::Edition::Planner);
    doc.setSlot(document::CalendarYearTextSlot, "2027");
    doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    doc.setSlot(document::HeadlineSlot, "Familienkalender 2027");
    doc.setSlot(document::BottomTextSlot, "Viel Freude im neuen Jahr!");
    doc.setSlot(document::DayInfoTextSlot, "3.1 Geburtstag Oma\r\n12.5.1985 Geburtstag Paul\r\n28.6 Hochzeitstag");
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "12");
    doc.setSlot(document::BirthdayMonthSlot, "5");
    doc.setSlot(document::BirthdayYearSlot, "1985");
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "an";
    return doc;
}

// A printer that records every spooler document in memory and forgets it.
class RecordingPrinter final : public output::Printer {
public:
    std::unique_ptr<output::DrawingSurface> openPrinter() override
    {
        return std::make_unique<testing_support::RecordingSurface>(output::DeviceCaps{210, 297, 4961, 7016});
    }
    bool finishDocument(output::DrawingSurface& device) override
    {
        pages += static_cast<testing_support::RecordingSurface&>(device).count(testing_support::Op::NewFrame);
        return true;
    }
    std::string lastError() const override { return {}; }
    std::string description() const override { return "Speicher"; }

    double pages = 0;
};

void printRunIntoRecording(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    RecordingPrinter printer;
    for (auto _ : state) {
        auto doc = exampleDocument(layout);
        testing_support::RecordingSurface window;
        output::PrintRun run(doc, window, &printer);
        benchmark::DoNotOptimize(layouts::runPrintCommand(run));
    }
    state.counters["pages"] = benchmark::Counter(printer.pages, benchmark::Counter::kIsRate);
}
BENCHMARK(printRunIntoRecording)->Arg(1)->Arg(2)->Arg(3)->Arg(8)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

void printRunIntoPdf(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const auto file = std::filesystem::temp_directory_path() / "kal-bench.pdf";
    double pages = 0;
    for (auto _ : state) {
        output::qt::SinglePdfPrinter printer(file);
        auto doc = exampleDocument(layout);
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::runPrintCommand(run);
        printer.finish();
        pages += printer.pageCount();
    }
    std::filesystem::remove(file);
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(printRunIntoPdf)->Arg(1)->Arg(2)->Arg(3)->Arg(8)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

void previewDrawing(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    auto doc = exampleDocument(1);
    output::qt::ImageTarget window(1400, 2000);
    for (auto _ : state) {
        output::PrintRun run(doc, window.surface(), nullptr);
        run.previewZoom = zoom;
        layouts::drawPreview(run);
        benchmark::DoNotOptimize(window.image().constBits());
    }
}
BENCHMARK(previewDrawing)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
