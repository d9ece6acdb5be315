// The .kal reader on any bytes; a file it takes is saved and read back, and a second
// save of what came back gives the same bytes.
#include "document/calendar_file.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Loads `from` and saves what came back as `to`; true when the load read the file as
// UTF-8 (and said so to the user).
bool reloadAndSave(const std::filesystem::path& from, const std::filesystem::path& to)
{
    using namespace document;
    CalendarDocument back;
    CalendarFileState backState;
    const LoadResult loaded = readCalendarFile(from, back, backState);
    fuzz::expect(loaded.outcome == LoadOutcome::Loaded, "a saved file loads");
    fuzz::expect(writeCalendarFile(to, back, backState, UnsavablePolicy::WriteAnyway).outcome ==
                     SaveOutcome::Saved,
                 "a reloaded document can be saved");
    return std::any_of(loaded.notices.begin(), loaded.notices.end(),
                       [](const FileProblem& p) { return p.kind == FileProblemKind::ReadAsUtf8; });
}

}  // namespace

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
    // A saved file reads back as it was written. The one exception is the reader's on
    // purpose: Windows-1252 bytes that happen to form UTF-8 sequences ("Ã¤") are read as
    // UTF-8, and the user is told so.
    const auto again = fuzz::workFolder() / "again.kal";
    if (!reloadAndSave(saved, again))
        fuzz::expect(bytesOf(saved) == bytesOf(again),
                     "save, load and save again gives the same bytes");
    return 0;
}
