// Hostile and unlucky files: memory that stays small whatever a file holds, files in
// UTF-8, and values far outside what the program can use.
#include "document/calendar_file.h"
#include "document/parameter_file.h"
#include "support/file_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using document::CalendarDocument;
using document::CalendarFileState;
using document::FileProblemKind;
using document::LoadOutcome;
using testfiles::crlfLines;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// The 49 lines of a version 1.4 file with every field filled; `change` edits them by
// file line (1-based) before they are joined.
std::string kalFile(const std::vector<std::pair<int, std::string>>& change = {})
{
    std::vector<std::string> lines = {"1.4", "27", "23", "an", "an"};
    for (int i = 6; i <= 17; ++i) lines.push_back("");
    for (int slot = 1; slot <= document::SlotCount; ++slot) {
        lines.push_back(slot == document::CalendarYearTextSlot ? "2025"
                                                               : "Feld " + std::to_string(slot));
        if (slot == document::DayInfoTextSlot || slot == document::BottomTextSlot)
            lines.push_back("-1");
    }
    for (const auto& [line, text] : change) lines[static_cast<std::size_t>(line - 1)] = text;
    return crlfLines(lines);
}

constexpr int HorizontalLine = 2, VerticalLine = 3, HeadlineLine = 33, WidthLine = 45,
              HeightLine = 46;

// Reads both files with at most 256 MB of address space and exits 0 when the outcomes
// are as they should be.
[[noreturn]] void readInSmallMemory(const fs::path& folder)
{
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 256u << 20;
    setrlimit(RLIMIT_AS, &limit);
    CalendarDocument doc;
    CalendarFileState state;
    const auto kal = document::readCalendarFile(folder / "zeilen.kal", doc, state);
    const auto par = document::readParameterFile(doc, folder / "kalender.par");
    const bool ok = kal.outcome == LoadOutcome::Failed && par.outcome == LoadOutcome::Loaded;
    std::exit(ok ? 0 : 1);
}

// A file the size limit lets through but that holds millions of (empty) lines. Reading
// it in a child process held to a small address space shows that memory stays small:
// reading all lines first took gigabytes and ended in std::bad_alloc.
TEST(BoundedReading, MillionsOfLinesNeedLittleMemory)
{
    if (AddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves the address space itself";
    std::string pattern = (fs::temp_directory_path() / "kal-lines-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    {
        std::FILE* out = std::fopen((folder / "zeilen.kal").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string chunk(1 << 20, '\n');
        for (int i = 0; i < 40; ++i) std::fwrite(chunk.data(), 1, chunk.size(), out);
        std::fclose(out);
        fs::copy_file(folder / "zeilen.kal", folder / "kalender.par");
    }
    EXPECT_EXIT(readInSmallMemory(folder), ::testing::ExitedWithCode(0), "");
    fs::remove_all(folder);
}

class BoundedReadingTest : public testfiles::TempFolderTest {};

// More text than a calendar can use is refused with its line, and the document kept;
// the parameter file never reads past the 200 lines it uses.
TEST_F(BoundedReadingTest, TextBeyondWhatTheFormatUsesIsRefusedOrNeverRead)
{
    const std::string tooLong(document::MaxTextBytes + 1, 'x');
    CalendarDocument doc;
    doc.setSlot(document::HeadlineSlot, "meins");
    CalendarFileState state;
    auto result = readCalendarBytes("lang.kal", kalFile({{HeadlineLine, tooLong}}), doc, state);
    EXPECT_EQ(result.outcome, LoadOutcome::Failed);
    ASSERT_TRUE(result.problem);
    EXPECT_TRUE(result.problem->is(FileProblemKind::TooMuchText));
    EXPECT_EQ(result.problem->facts().line, HeadlineLine);
    EXPECT_NE(result.problem->message().find("Zeile 33"), std::string::npos);
    EXPECT_EQ(doc.headline(), "meins");

    std::vector<std::string> par(200, "x");
    EXPECT_EQ(readParameterBytes(crlfLines(par) + tooLong + "\r\n", doc).outcome,
              LoadOutcome::Loaded);
}

// What is saved can be loaded: the writers keep to the reader's limit to the byte. A day
// info that fills the limit exactly is saved and read back; one byte more is refused
// before anything is written, and the file on disk stays as it was.
TEST_F(BoundedReadingTest, WritersKeepToTheReadersLimit)
{
    CalendarDocument doc;
    CalendarFileState state;
    const fs::path path = file("grenze.kal");
    ASSERT_EQ(document::writeCalendarFile(path, doc, state).outcome, document::SaveOutcome::Saved);
    const std::string empty = testfiles::readBytes(path);
    const std::size_t lineFeeds =
        static_cast<std::size_t>(std::count(empty.begin(), empty.end(), '\n'));
    const std::size_t room = document::MaxTextBytes - (empty.size() - lineFeeds);

    doc.setSlot(document::DayInfoTextSlot, std::string(room, 'a'));
    EXPECT_TRUE(document::checkCalendarFileLimit(doc, state));
    ASSERT_EQ(document::writeCalendarFile(path, doc, state).outcome, document::SaveOutcome::Saved);
    CalendarDocument back;
    EXPECT_EQ(document::readCalendarFile(path, back, state).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(back.dayInfoText().size(), room);

    const std::string saved = testfiles::readBytes(path);
    doc.setSlot(document::DayInfoTextSlot, std::string(room + 1, 'a'));
    const auto refused = document::writeCalendarFile(path, doc, state);
    EXPECT_EQ(refused.outcome, document::SaveOutcome::Failed);
    ASSERT_TRUE(refused.problem);
    EXPECT_TRUE(refused.problem->is(FileProblemKind::TooMuchTextToWrite));
    EXPECT_EQ(refused.problem->facts().line, 31);  // the day-info line
    EXPECT_NE(refused.problem->message().find("(Tagesinfo)"), std::string::npos);
    EXPECT_EQ(testfiles::readBytes(path), saved);
    EXPECT_FALSE(document::checkCalendarFileLimit(doc, state));

    CalendarDocument settings;
    settings.setParameterLine(42, std::string(document::MaxTextBytes, 'x'));
    const auto par = document::writeParameterFile(settings, file("kalender.par"));
    EXPECT_EQ(par.outcome, document::SaveOutcome::Failed);
    EXPECT_FALSE(fs::exists(file("kalender.par")));
}

// A file in UTF-8 is read as UTF-8 and the user told; a Windows-1252 file with umlauts
// (no valid multi-byte sequence) and a plain ASCII file are read as before.
TEST_F(BoundedReadingTest, AUtf8FileIsReadAsUtf8WithANotice)
{
    struct Row {
        const char* why;
        std::string headlineBytes;
        std::string headline;
        bool notice;
    } rows[] = {
        {"UTF-8 umlauts were read as Windows-1252 mojibake", "Muttertag f\xC3\xBCr J\xC3\xBCrgen",
         "Muttertag für Jürgen", true},
        {"Windows-1252 umlauts", "Muttertag f\xFCr J\xFCrgen", "Muttertag für Jürgen", false},
        {"ASCII only: nothing to tell", "Muttertag", "Muttertag", false},
        {"one invalid sequence makes it Windows-1252", "f\xC3\xBCr \xE4", "fÃ¼r ä", false},
    };
    for (const Row& row : rows) {
        CalendarDocument doc;
        CalendarFileState state;
        auto result =
            readCalendarBytes("k.kal", kalFile({{HeadlineLine, row.headlineBytes}}), doc, state);
        ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << row.why;
        EXPECT_EQ(doc.headline(), row.headline) << row.why;
        ASSERT_EQ(result.notices.size(), row.notice ? 1u : 0u) << row.why;
        if (row.notice) {
            EXPECT_TRUE(result.notices[0].is(FileProblemKind::ReadAsUtf8));
        }
    }
}

// Values from a file are taken into the ranges the dialogs allow, with a notice: an
// alignment of -1e10 overflowed the device arithmetic of every renderer.
TEST_F(BoundedReadingTest, ValuesOutOfRangeAreHeldWithANotice)
{
    struct Row {
        const char* why;
        int line;
        std::string text;
        double alignment;   // horizontal alignment after loading
        std::string width;  // own paper width after loading
        bool notice;
    } rows[] = {
        {"far below the scroll range", HorizontalLine, "-1e10", 1, "Feld 26", true},
        {"far above", HorizontalLine, "1e300", 50, "Feld 26", true},
        {"within the range", HorizontalLine, "12.5", 12.5, "Feld 26", false},
        {"an absurd paper width", WidthLine, "1e12", 27, "1000", true},
        {"a paper too narrow for any printer", WidthLine, "0.001", 27, "10", true},
        {"an ordinary A3 width", WidthLine, "297", 27, "297", false},
        {"no number: the standard size is used, as before", WidthLine, "breit", 27, "breit", false},
    };
    for (const Row& row : rows) {
        CalendarDocument doc;
        CalendarFileState state;
        auto result = readCalendarBytes("w.kal", kalFile({{row.line, row.text}}), doc, state);
        ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << row.why;
        EXPECT_EQ(doc.horizontalAlignment, row.alignment) << row.why;
        EXPECT_EQ(doc.slot(document::CustomPageWidthSlot), row.width) << row.why;
        ASSERT_EQ(result.notices.size(), row.notice ? 1u : 0u) << row.why;
        if (row.notice) {
            EXPECT_TRUE(result.notices[0].is(FileProblemKind::ValueOutOfRange));
            EXPECT_EQ(result.notices[0].facts().line, row.line);
        }
    }
    CalendarDocument doc;
    CalendarFileState state;
    auto result =
        readCalendarBytes("h.kal", kalFile({{HeightLine, "-5"}, {VerticalLine, "-3"}}), doc, state);
    EXPECT_EQ(doc.verticalAlignment, 1);
    EXPECT_EQ(doc.slot(document::CustomPageHeightSlot), "-5");
    EXPECT_EQ(result.notices.size(), 1u);
}

}  // namespace
