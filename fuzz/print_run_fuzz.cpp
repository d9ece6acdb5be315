// A whole print run, a preview and a preview of one printed page of every layout into
// the discarding surface, for a document read from any bytes as a .kal file.
#include "document/calendar_file.h"
#include "fuzz_support.h"
#include "layouts/print_command.h"
#include "output/discarding_surface.h"
#include "output/printer.h"

#include <memory>

namespace {

class DiscardingPrinter final : public output::Printer {
public:
    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(std::make_unique<output::DiscardingSurface>());
    }
    core::Outcome finishDocument(output::DrawingSurface&) override { return {}; }
    std::string description() const override { return "Papierkorb"; }
};

// Copy counts the run is tried with; large counts only make the run longer.
constexpr const char* CopyCounts[] = {"1", "2", "0", ""};
constexpr const char* Layouts[] = {"1", "2", "3", "4", "5", "8", "9", "10"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace document;
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const auto input = fuzz::writeInput("run.kal", data + 1, size - 1);
    CalendarDocument loaded(choice & 0x80 ? Edition::Planner : Edition::Calendar);
    CalendarFileState state;
    if (readCalendarFile(input, loaded, state).outcome != LoadOutcome::Loaded) return 0;
    for (const char* layout : Layouts) {
        CalendarDocument doc = loaded;
        doc.setSlot(LayoutNumberTextSlot, layout);
        doc.pageCountText = CopyCounts[choice % 4];
        DiscardingPrinter printer;
        output::DiscardingSurface window;
        output::PrintRun run(doc, window, &printer);
        layouts::runPrintCommand(run);
        output::PrintRun preview(doc, window, nullptr);
        preview.preview = {.zoom = 1 + (choice >> 2) % 3,
                           .scrollH = (choice >> 4) % 4 * 100,
                           .scrollV = (choice >> 5) % 4 * 100};
        layouts::drawPreview(preview);
        output::PrintRun page(doc, window, nullptr);
        page.preview = preview.preview;
        layouts::drawPreviewPage(page, choice % 5);
    }
    return 0;
}
