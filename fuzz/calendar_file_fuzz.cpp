// The .kal reader on any bytes; a file it takes is saved and read back, and a second
// save of what came back gives the same bytes.
#include "document/calendar_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace document;
    const auto input = fuzz::writeInput("input.kal", data, size);
    CalendarDocument doc;
    doc.setSlot(HeadlineSlot, "vorher");
    const CalendarDocument before = doc;
    CalendarFileState state;
    const LoadResult loaded = readCalendarFile(input, doc, state);
    if (loaded.outcome != LoadOutcome::Loaded) {
        fuzz::expect(doc.headline() == before.headline(), "a failed load leaves the document");
        return 0;
    }
    const auto saved = fuzz::workFolder() / "saved.kal";
    fuzz::expect(writeCalendarFile(saved, doc, state, UnsavablePolicy::WriteAnyway).outcome ==
                     SaveOutcome::Saved,
                 "a loaded document can be saved");
    CalendarDocument back;
    CalendarFileState backState;
    fuzz::expect(readCalendarFile(saved, back, backState).outcome == LoadOutcome::Loaded,
                 "a saved file loads");
    const auto again = fuzz::workFolder() / "again.kal";
    fuzz::expect(writeCalendarFile(again, back, backState, UnsavablePolicy::WriteAnyway).outcome ==
                     SaveOutcome::Saved,
                 "a reloaded document can be saved");
    std::ifstream a(saved, std::ios::binary), b(again, std::ios::binary);
    const std::string first{std::istreambuf_iterator<char>(a), {}};
    const std::string second{std::istreambuf_iterator<char>(b), {}};
    fuzz::expect(first == second, "save, load and save again gives the same bytes");
    return 0;
}
