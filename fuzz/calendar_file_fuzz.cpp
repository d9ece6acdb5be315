// The .kal reader on any bytes; a file it takes is saved and read back, and a second
// save of what came back gives the same bytes. And the other way round: a document made
// from the bytes that the writer saves loads again, equal to what was saved.
#include "document/calendar_file.h"
#include "document/text_file.h"
#include "document/windows1252.h"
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
                       [](const core::Problem& p) { return p.is(FileProblemKind::ReadAsUtf8); });
}

void readAndSave(const std::uint8_t* data, std::size_t size)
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
        return;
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
}

// A document whose texts are the input's pieces (split at NUL bytes, read as
// Windows-1252); a first byte of 0x80 and above repeats the day-info text to about
// (byte - 0x7F) * 16 KiB, so that the writer meets the reader's limit.
document::CalendarDocument documentOf(const std::uint8_t* data, std::size_t size,
                                      document::CalendarFileState& state)
{
    using namespace document;
    CalendarDocument doc;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces(1);
    for (char byte : bytes.substr(bytes.empty() ? 0 : 1)) {
        if (byte == '\0')
            pieces.emplace_back();
        else
            pieces.back() += byte;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string text = utf8FromWindows1252(pieces[i]);
        const int slot = static_cast<int>(i % SlotCount) + 1;
        // The paper sizes are held in a range on reading; they stay empty here.
        if (slot == CustomPageWidthSlot || slot == CustomPageHeightSlot) continue;
        doc.setSlot(slot, doc.slot(slot) + text);
    }
    doc.colourPrintSwitch = doc.slot(HeadlineSlot).substr(0, 2);
    state.reservedLine = doc.slot(LayoutNumberTextSlot);
    const std::size_t target = !bytes.empty() && data[0] >= 0x80 ? (data[0] - 0x7Fu) * 16384 : 0;
    std::string info = doc.dayInfoText();
    while (!info.empty() && info.size() < target) info += info;
    if (info.size() > target && target > 0) {
        std::size_t end = target;
        while (end > 0 && (static_cast<unsigned char>(info[end]) & 0xC0) == 0x80) --end;
        info.resize(end);  // at a character's start, so the text stays UTF-8
    }
    doc.setSlot(DayInfoTextSlot, info);
    return doc;
}

void saveAndRead(const std::uint8_t* data, std::size_t size)
{
    using namespace document;
    CalendarFileState state;
    const CalendarDocument doc = documentOf(data, size, state);
    const auto saved = fuzz::workFolder() / "made.kal";
    const SaveResult result = writeCalendarFile(saved, doc, state, UnsavablePolicy::Refuse);
    if (result.outcome == SaveOutcome::Failed) {
        fuzz::expect(result.problem && result.problem->is(FileProblemKind::TooMuchTextToWrite),
                     "a save fails only for too much text");
        fuzz::expect(!checkCalendarFileLimit(doc, state),
                     "the limit check before a save agrees with the save");
        return;
    }
    if (result.outcome != SaveOutcome::Saved) return;  // refused: characters the file lacks
    fuzz::expect(checkCalendarFileLimit(doc, state).ok(), "a saved document is within the limit");
    CalendarDocument back;
    CalendarFileState backState;
    const LoadResult loaded = readCalendarFile(saved, back, backState);
    fuzz::expect(loaded.outcome == LoadOutcome::Loaded, "what is saved can be loaded");
    const bool asUtf8 = std::any_of(loaded.notices.begin(), loaded.notices.end(),
                                    [](auto& p) { return p.is(FileProblemKind::ReadAsUtf8); });
    if (asUtf8) return;
    for (int slot = 1; slot <= SlotCount; ++slot)
        fuzz::expect(back.slot(slot) == doc.slot(slot), "every slot reads back as saved");
    fuzz::expect(back.colourPrintSwitch == doc.colourPrintSwitch, "the switch reads back");
    fuzz::expect(backState.reservedLine == state.reservedLine, "the reserved line reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAndSave(data, size);
    saveAndRead(data, size);
    return 0;
}
