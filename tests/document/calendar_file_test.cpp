#include "document/calendar_file.h"

#include "support/file_fixture.h"

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

using document::CalendarDocument;
using document::CalendarFileState;
using document::FileProblemKind;
using document::LoadOutcome;
using document::readCalendarFile;
using document::SaveOutcome;
using document::UnsavablePolicy;
using document::UnsavableReason;
using document::writeCalendarFile;
using testfiles::crlfLines;
using testfiles::readBytes;
using testfiles::writeBytes;
using namespace std::string_literals;

const std::filesystem::path DataDir = KAL_TEST_DATA_DIR;

std::vector<std::string> splitCrlf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

// A document with a distinct text in every slot, to see any shift or loss.
CalendarDocument filledDocument()
{
    CalendarDocument doc;
    for (int n = 1; n <= document::SlotCount; ++n) doc.setSlot(n, "Feld " + std::to_string(n));
    doc.setSlot(document::DayInfoTextSlot,
                "24.12. Heiligabend\r\n3.10 Hochzeitstag\r\n12.5 Muttertag");
    doc.setSlot(document::HeadlineSlot, "Kalender für Jörg – 2 € ");
    doc.setSlot(document::BottomTextSlot, "Schöne Grüße\r\nvon Oma");
    doc.horizontalAlignment = 31;
    doc.verticalAlignment = 12.5;
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "aus";
    return doc;
}

void expectSameSavedContent(const CalendarDocument& a, const CalendarDocument& b)
{
    for (int n = 1; n <= document::SlotCount; ++n) EXPECT_EQ(a.slot(n), b.slot(n)) << "slot " << n;
    EXPECT_EQ(a.horizontalAlignment, b.horizontalAlignment);
    EXPECT_EQ(a.verticalAlignment, b.verticalAlignment);
    EXPECT_EQ(a.colourPrintSwitch, b.colourPrintSwitch);
    EXPECT_EQ(a.holidayPrintSwitch, b.holidayPrintSwitch);
}

class CalendarFileTest : public testfiles::TempFolderTest {};

TEST_F(CalendarFileTest, ReadsAVersion14File)
{
    CalendarDocument doc;
    doc.headlineFontFace = "arial";  // loading never changes the fonts
    doc.pageCountText = "3";         // not in the file
    CalendarFileState state;
    auto result = readCalendarFile(DataDir / "version_1_4.kal", doc, state);
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(state.fileVersionTag, "1.4");
    EXPECT_EQ(state.reservedLine, "");
    EXPECT_EQ(doc.horizontalAlignment, 27);
    EXPECT_EQ(doc.verticalAlignment, 23);
    EXPECT_EQ(doc.colourPrintSwitch, "an");
    EXPECT_EQ(doc.holidayPrintSwitch, "an");
    EXPECT_EQ(doc.picturePath(1), "C:\\BILDER\\JANUAR.BMP");
    EXPECT_EQ(doc.picturePath(12), "C:\\BILDER\\DEZEMBER.BMP");
    EXPECT_EQ(doc.calendarYearText(), "1995");
    EXPECT_EQ(doc.dayInfoText(),
              "24.12. Heiligabend\r\n3.10 Hochzeitstag Käte & Jörg\r\n12.5 Muttertag\r\n"
              "05.03.1950 Geburtstag Anna");
    EXPECT_EQ(doc.headline(), "Familienkalender Müller – 1995");
    EXPECT_EQ(doc.bottomText(), "Schöne Grüße\r\nvon Oma");
    EXPECT_EQ(doc.layoutNumberText(), "4");
    EXPECT_EQ(doc.slot(document::BirthdayYearSlot), "1990");
    EXPECT_EQ(doc.biorhythmSwitch(), "an");
    EXPECT_EQ(doc.pageFormatChoice(), "eigen");
    EXPECT_EQ(doc.slot(document::CustomPageHeightSlot), "280");
    EXPECT_EQ(doc.headlineFontFace, "arial");
    EXPECT_EQ(doc.pageCountText, "3");
}

TEST_F(CalendarFileTest, WritesBackTheSameBytes)
{
    CalendarDocument doc;
    CalendarFileState state;
    ASSERT_EQ(readCalendarFile(DataDir / "version_1_4.kal", doc, state).outcome,
              LoadOutcome::Loaded);
    ASSERT_EQ(writeCalendarFile(file("copy.kal"), doc, state).outcome, SaveOutcome::Saved);
    EXPECT_EQ(readBytes(file("copy.kal")), readBytes(DataDir / "version_1_4.kal"));
}

TEST_F(CalendarFileTest, ReadsAVersion13FileWithoutTheReservedBlock)
{
    CalendarDocument doc;
    CalendarFileState state;
    state.reservedLine = "von früher";
    ASSERT_EQ(readCalendarFile(DataDir / "version_1_3.kal", doc, state).outcome,
              LoadOutcome::Loaded);
    EXPECT_EQ(state.fileVersionTag, "1.3");
    EXPECT_EQ(state.reservedLine, "von früher");  // only files with reserved lines change it
    EXPECT_EQ(doc.horizontalAlignment, 25);
    EXPECT_EQ(doc.colourPrintSwitch, "aus");
    EXPECT_EQ(doc.picturePath(1), "BILD01.BMP");  // line 6
    EXPECT_EQ(doc.calendarYearText(), "2006");
    EXPECT_EQ(doc.dayInfoText(), "6.1. 3 Könige\r\n24.12 Bescherung");
    EXPECT_EQ(doc.headline(), "Kalender 2006");
    EXPECT_EQ(doc.bottomText(), "");
    EXPECT_EQ(doc.layoutNumberText(), "2");
    EXPECT_EQ(doc.biorhythmSwitch(), "aus");
    EXPECT_EQ(doc.pageFormatChoice(), "an");
}

TEST_F(CalendarFileTest, AVersionTagThatIsNoNumberMeansTheOlderForm)
{
    std::vector<std::string> lines = {"Kalender", "20", "30", "an", "an"};
    for (int slot = 1; slot <= 30; ++slot) {
        lines.push_back("s" + std::to_string(slot));
        if (slot == 14 || slot == 16) lines.push_back("-1");
    }
    CalendarDocument doc;
    CalendarFileState state;
    ASSERT_EQ(readCalendarBytes("old.kal", crlfLines(lines), doc, state).outcome,
              LoadOutcome::Loaded);
    EXPECT_EQ(doc.slot(1), "s1");
    EXPECT_EQ(doc.slot(30), "s30");
}

TEST_F(CalendarFileTest, ReservedLinesAndFontsAreReadOverAndTheLastReservedLinePassedOn)
{
    std::vector<std::string> lines = {"1.4", "25", "25", "", "", "arial", ""};
    for (int i = 1; i <= 10; ++i) lines.push_back("r" + std::to_string(i));
    for (int slot = 1; slot <= 30; ++slot) {
        lines.push_back("s" + std::to_string(slot));
        if (slot == 14 || slot == 16) lines.push_back("-1");
    }
    CalendarDocument doc;
    CalendarFileState state;
    ASSERT_EQ(readCalendarBytes("in.kal", crlfLines(lines), doc, state).outcome,
              LoadOutcome::Loaded);
    EXPECT_EQ(state.reservedLine, "r10");
    EXPECT_EQ(doc.headlineFontFace, "times new roman");
    EXPECT_EQ(doc.textFontFace, "times new roman");
    EXPECT_EQ(doc.slot(1), "s1");  // line 18
    ASSERT_EQ(writeCalendarFile(file("out.kal"), doc, state).outcome, SaveOutcome::Saved);
    std::vector<std::string> written = splitCrlf(readBytes(file("out.kal")));
    ASSERT_EQ(written.size(), 49u);
    for (int line = 8; line <= 17; ++line) EXPECT_EQ(written[line - 1], "r10") << line;
    EXPECT_EQ(written[5], "times new roman");
}

TEST_F(CalendarFileTest, WritesThe49LinesOfVersion14)
{
    CalendarDocument doc = filledDocument();
    CalendarFileState state;
    ASSERT_EQ(writeCalendarFile(file("f.kal"), doc, state).outcome, SaveOutcome::Saved);
    std::vector<std::string> lines = splitCrlf(readBytes(file("f.kal")));
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], "1.4");
    EXPECT_EQ(lines[1], "31");
    EXPECT_EQ(lines[2], "12.5");
    EXPECT_EQ(lines[3], "an");
    EXPECT_EQ(lines[4], "aus");
    EXPECT_EQ(lines[6], "times new roman");
    EXPECT_EQ(lines[17], "Feld 1");
    EXPECT_EQ(lines[29], "Feld 13");
    EXPECT_EQ(lines[30], "24.12. Heiligabend|~3.10 Hochzeitstag|~12.5 Muttertag");
    EXPECT_EQ(lines[31], "-1");
    EXPECT_EQ(lines[32], "Kalender f\xFCr J\xF6rg \x96 2 \x80 ");  // Windows-1252 on disk
    EXPECT_EQ(lines[33], "Sch\xF6ne Gr\xFC\xDF"
                         "e|~von Oma");
    EXPECT_EQ(lines[34], "-1");
    EXPECT_EQ(lines[35], "Feld 17");
    EXPECT_EQ(lines[48], "Feld 30");
}

TEST_F(CalendarFileTest, RoundTripKeepsEveryField)
{
    CalendarDocument doc = filledDocument();
    CalendarFileState state;
    expectSameSavedContent(doc, calendarReadBack("f.kal", doc, state));
}

// Lines are read whole: a long headline no longer shifts the fields after it.
TEST_F(CalendarFileTest, LongLinesSurviveARoundTrip)
{
    for (std::size_t length : {259u, 260u, 300u, 100000u}) {
        CalendarDocument doc = filledDocument();
        doc.setSlot(document::HeadlineSlot, std::string(length, 'x') + "ü");
        doc.setSlot(document::DayInfoTextSlot,
                    std::string(length, '1') + "\r\n" + std::string(length, 'y'));
        doc.setSlot(1, std::string(length, 'p'));
        CalendarFileState state;
        SCOPED_TRACE(length);
        expectSameSavedContent(doc, calendarReadBack("long.kal", doc, state));
    }
}

TEST_F(CalendarFileTest, LineFeedOnlyFilesReadLikeCrLfFiles)
{
    std::string crlf = readBytes(DataDir / "version_1_4.kal");
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    CalendarDocument a, b;
    CalendarFileState state;
    ASSERT_EQ(readCalendarFile(DataDir / "version_1_4.kal", a, state).outcome, LoadOutcome::Loaded);
    ASSERT_EQ(readCalendarBytes("lf.kal", lf, b, state).outcome, LoadOutcome::Loaded);
    expectSameSavedContent(a, b);
    // The last line may lack its line end.
    ASSERT_EQ(writeCalendarFile(file("full.kal"), filledDocument(), state).outcome,
              SaveOutcome::Saved);
    const std::string full = readBytes(file("full.kal"));
    ASSERT_EQ(readCalendarBytes("open.kal", full.substr(0, full.size() - 2), b, state).outcome,
              LoadOutcome::Loaded);
    EXPECT_EQ(b.slot(30), "Feld 30");
}

// Cut after every line: never loaded, the problem names the line, and the document the
// user had stays as it was.
TEST_F(CalendarFileTest, AFileThatEndsEarlyIsRefusedAndTheDocumentKept)
{
    std::vector<std::string> lines = splitCrlf(readBytes(DataDir / "version_1_4.kal"));
    ASSERT_EQ(lines.size(), 49u);
    const CalendarDocument before = filledDocument();
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE(kept);
        CalendarDocument doc = before;
        CalendarFileState state;
        state.reservedLine = "alt";
        auto result = readCalendarBytes(
            "cut.kal", crlfLines({lines.begin(), lines.begin() + static_cast<long>(kept)}), doc,
            state);
        ASSERT_EQ(result.outcome, LoadOutcome::Failed);
        ASSERT_TRUE(result.problem);
        // Lines 31 and 34 start the blocks: a cut after them leaves the block without end.
        bool inBlock = kept == 31 || kept == 34;
        EXPECT_TRUE(result.problem->is(inBlock ? FileProblemKind::MissingBlockEnd
                                               : FileProblemKind::EndsEarly));
        EXPECT_EQ(result.problem->facts().line,
                  inBlock ? static_cast<int>(kept) : static_cast<int>(kept) + 1);
        EXPECT_EQ(result.problem->facts().path, file("cut.kal").string());
        expectSameSavedContent(doc, before);
        EXPECT_EQ(state.reservedLine, "alt");
        EXPECT_EQ(state.fileVersionTag, "");
    }
}

TEST_F(CalendarFileTest, BinaryGarbageIsRefused)
{
    const CalendarDocument before = filledDocument();
    struct Row {
        std::string bytes;
        int line;
        const char* why;
    } rows[] = {
        {"BM\x36\x00\x00\x00\x00\x00"s, 1, "picture header"},
        {"1.4\r\n25\r\n2\x00"
         "5\r\n"s,
         3, "NUL byte in line 3"},
        {"1.4\r\n\x1b[31m\r\n", 2, "escape character"},
    };
    for (const Row& r : rows) {
        CalendarDocument doc = before;
        CalendarFileState state;
        auto result = readCalendarBytes("bin.kal", r.bytes, doc, state);
        ASSERT_EQ(result.outcome, LoadOutcome::Failed) << r.why;
        EXPECT_TRUE(result.problem->is(FileProblemKind::NotText)) << r.why;
        EXPECT_EQ(result.problem->facts().line, r.line) << r.why;
        expectSameSavedContent(doc, before);
    }
}

// Random bytes of every kind: the reader either loads or reports, it never crashes.
TEST_F(CalendarFileTest, RandomBytesNeverCrashTheReader)
{
    std::mt19937 random(1995);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 3000, '\0');
        // Half of the rounds without NUL and with many line ends, to get past line 1.
        for (char& c : bytes)
            c = round % 2 ? "ab\r\n-1|~"[random() % 8] : static_cast<char>(random() % 256);
        CalendarDocument doc = filledDocument();
        CalendarFileState state;
        auto result = readCalendarBytes("random.kal", bytes, doc, state);
        EXPECT_TRUE(result.outcome == LoadOutcome::Loaded ||
                    (result.outcome == LoadOutcome::Failed && result.problem));
    }
}

TEST_F(CalendarFileTest, MissingFolderAndTooLargeFiles)
{
    CalendarDocument doc;
    CalendarFileState state;
    EXPECT_EQ(readCalendarFile(file("nichtda.kal"), doc, state).outcome, LoadOutcome::NotFound);
    std::filesystem::create_directory(file("ordner.kal"));
    auto folderResult = readCalendarFile(file("ordner.kal"), doc, state);
    EXPECT_EQ(folderResult.outcome, LoadOutcome::Failed);
    EXPECT_TRUE(folderResult.problem->is(FileProblemKind::NotAFile));
    writeBytes(file("gross.kal"), "");
    std::filesystem::resize_file(file("gross.kal"), document::MaxTextFileBytes + 1);  // sparse
    auto largeResult = readCalendarFile(file("gross.kal"), doc, state);
    EXPECT_EQ(largeResult.outcome, LoadOutcome::Failed);
    EXPECT_TRUE(largeResult.problem->is(FileProblemKind::TooLarge));
}

// A block that is exactly "-1" would end itself; it is written over two lines instead.
TEST_F(CalendarFileTest, ABlockTextOfMinusOneIsKept)
{
    CalendarDocument doc = filledDocument();
    doc.setSlot(document::DayInfoTextSlot, "-1");
    doc.setSlot(document::BottomTextSlot, "");
    CalendarFileState state;
    expectSameSavedContent(doc, calendarReadBack("m.kal", doc, state));
}

TEST_F(CalendarFileTest, FindsTheCharactersThatWouldNotReadBack)
{
    CalendarDocument doc = filledDocument();  // € and umlauts are fine
    CalendarFileState state;
    EXPECT_TRUE(document::findUnsavableCharacters(doc, state).empty());
    doc.setSlot(1, "a\r\nb");
    doc.setSlot(document::DayInfoTextSlot, "1.1 a|b~c|d\r\n2.2 x");
    doc.setSlot(document::HeadlineSlot, "Ω und 😀 und Ω");
    using document::FileKind;
    std::vector<document::UnsavableCharacter> expected = {
        {FileKind::CalendarFile, 18, "\n", UnsavableReason::LineBreakInLine},
        {FileKind::CalendarFile, 31, "|", UnsavableReason::BecomesLineBreak},
        {FileKind::CalendarFile, 31, "~", UnsavableReason::BecomesLineBreak},
        {FileKind::CalendarFile, 33, "Ω", UnsavableReason::NotInCharacterSet},
        {FileKind::CalendarFile, 33, "😀", UnsavableReason::NotInCharacterSet},
    };
    EXPECT_EQ(document::findUnsavableCharacters(doc, state), expected);
}

TEST_F(CalendarFileTest, UnsavableCharactersAreRefusedUnlessTheUserAgreed)
{
    writeBytes(file("f.kal"), "alt");
    CalendarDocument doc = filledDocument();
    doc.setSlot(document::HeadlineSlot, "Ω");
    doc.setSlot(document::BottomTextSlot, "a|b");
    doc.setSlot(2, "x\ny");
    CalendarFileState state;
    auto refused = writeCalendarFile(file("f.kal"), doc, state);
    EXPECT_EQ(refused.outcome, SaveOutcome::Refused);
    ASSERT_TRUE(refused.problem);
    EXPECT_TRUE(refused.problem->is(FileProblemKind::UnsavableCharacters));
    EXPECT_EQ(refused.unsavable.size(), 3u);
    EXPECT_EQ(readBytes(file("f.kal")), "alt");

    const CalendarDocument back =
        calendarReadBack("f.kal", doc, state, UnsavablePolicy::WriteAnyway);
    EXPECT_EQ(back.headline(), "?");
    EXPECT_EQ(back.bottomText(), "a\rb");  // what the format has always made of "|"
    EXPECT_EQ(back.picturePath(2), "x y");
    EXPECT_EQ(back.slot(3), "Feld 3");  // nothing shifted
}

// The write goes to a temporary file first: when it fails, the old file is untouched
// and nothing is left behind.
TEST_F(CalendarFileTest, AFailedWriteLeavesTheOldFileIntact)
{
    const std::string old = readBytes(DataDir / "version_1_4.kal");
    writeBytes(file("f.kal"), old);
    CalendarDocument doc = filledDocument();
    doc.setSlot(document::DayInfoTextSlot, std::string(5000, 'x'));
    CalendarFileState state;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;  // the new file cannot grow beyond 1000 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto result = writeCalendarFile(file("f.kal"), doc, state);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    ASSERT_TRUE(result.problem);
    EXPECT_TRUE(result.problem->is(FileProblemKind::CannotWrite));
    EXPECT_EQ(result.problem->facts().systemError, EFBIG);
    EXPECT_EQ(readBytes(file("f.kal")), old);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"f.kal"});

    auto noFolder = writeCalendarFile(file("fehlt/f.kal"), doc, state);
    EXPECT_EQ(noFolder.outcome, SaveOutcome::Failed);
    EXPECT_EQ(noFolder.problem->facts().systemError, ENOENT);
}

TEST_F(CalendarFileTest, ReplacingKeepsThePermissionsOfTheOldFile)
{
    writeBytes(file("f.kal"), "alt");
    std::filesystem::permissions(file("f.kal"), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
    CalendarFileState state;
    ASSERT_EQ(writeCalendarFile(file("f.kal"), filledDocument(), state).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(std::filesystem::status(file("f.kal")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(FileNamePart, Table)
{
    struct Row {
        std::string path, name;
    } rows[] = {
        {"C:\\KALENDER\\FAMILIE.KAL", "FAMILIE.KAL"},
        {"/home/anna/haus.kal", "haus.kal"},
        {"haus.kal", "haus.kal"},
        {"C:\\", ""},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(document::fileNamePart(r.path), r.name) << r.path;
}

}  // namespace
