// One page of a long run in the preview: page 409 (the last) of the day planner, layout
// 10, drawn into a preview-sized image at 100 %, against drawing every page of the run
// into that image to reach it; and the other drawings the preview makes. Run from the
// build folder:
//   bench/preview_pages_bench
#include "example_document.h"
#include "layouts/print_command.h"
#include "output/forwarding_surface.h"
#include "output/page_geometry.h"
#include "output/printer.h"
#include "output/qt/image_target.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The day planner (layout 10), 409 pages; one copy, as the preview shows it.
document::CalendarDocument dayPlanner()
{
    document::CalendarDocument doc = bench::exampleDocument(10);
    doc.pageCountText = "1";
    return doc;
}

// The whole sheet at 100 % on a 96-dpi screen, as the PNG export sizes it.
output::qt::ImageTarget previewImage()
{
    const output::PageGeometry scale =
        output::previewGeometry(output::qt::ImageTarget(1, 1).surface().deviceCaps(), 1);
    return output::qt::ImageTarget(static_cast<int>(std::ceil(2100 * scale.scaleX)),
                                   static_cast<int>(std::ceil(2970 * scale.scaleY)));
}

// "Before": a printer whose every document draws into the preview image at the
// preview's scale, so that a print run draws all its pages there, one over the other.
class ImagePrinter final : public output::Printer {
public:
    explicit ImagePrinter(output::DrawingSurface& image) : m_image(image)
    {
        const output::PageGeometry scale = output::previewGeometry(image.deviceCaps(), 1);
        m_caps = {210, 297, 2100 * scale.scaleX, 2970 * scale.scaleY};
    }
    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(std::make_unique<Document>(m_image, m_caps));
    }
    core::Outcome finishDocument(output::DrawingSurface&) override { return {}; }
    std::string description() const override { return "Vorschaubild"; }

private:
    class Document final : public output::ForwardingSurface {
    public:
        Document(output::DrawingSurface& image, output::DeviceCaps caps)
            : m_image(image), m_caps(caps)
        {}
        output::DeviceCaps deviceCaps() const override { return m_caps; }

    private:
        output::DrawingSurface& target() const override { return m_image; }
        output::DrawingSurface& m_image;
        output::DeviceCaps m_caps;
    };

    output::DrawingSurface& m_image;
    output::DeviceCaps m_caps;
};

void everyPageIntoThePreviewImage(benchmark::State& state)
{
    const auto doc = dayPlanner();
    output::qt::ImageTarget image = previewImage();
    ImagePrinter printer(image.surface());
    for (auto _ : state) {
        output::PrintRun run(doc, image.surface(), &printer);
        layouts::runPrintCommand(run);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(everyPageIntoThePreviewImage)->Unit(benchmark::kMillisecond);

// "After": the pages before the one shown (and after it) go to a discarding surface.
// Argument: the page; 409 is the last, 3 the one the preview opens with, 0 only counts.
void onePageOfThePreview(benchmark::State& state)
{
    const auto doc = dayPlanner();
    output::qt::ImageTarget image = previewImage();
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state) {
        output::PrintRun run(doc, image.surface(), nullptr);
        const layouts::PreviewPage shown = layouts::drawPreviewPage(run, page);
        benchmark::DoNotOptimize(shown.pages);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(onePageOfThePreview)->Arg(409)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

// The drawing the preview opens with, alone: the first day page.
void openingDrawing(benchmark::State& state)
{
    const auto doc = dayPlanner();
    output::qt::ImageTarget image = previewImage();
    for (auto _ : state) {
        output::PrintRun run(doc, image.surface(), nullptr);
        layouts::drawPreview(run);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(openingDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
