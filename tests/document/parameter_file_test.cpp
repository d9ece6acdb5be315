/*
 * Reads and writes the parameter file, whose settings are numbered lines held by a
 * CalendarDocument. Some tests use files on disk, others hand bytes to the reader or send a
 * document through writer and reader with the fixture's helpers. Together they pin the exact bytes
 * written, what becomes of the document when input is absent, short or not text, and the refusal
 * to write characters that would be lost.
 */
#include "document/parameter_file.h"

#include "support/file_fixture.h"

namespace {

using document::CalendarDocument;
using document::FileProblemKind;
using document::LoadOutcome;
using document::readParameterFile;
using document::SaveOutcome;
using document::writeParameterFile;
using testfiles::crlfLines;
using testfiles::readBytes;
using testfiles::writeBytes;

// The folder comes from a macro that the build has to define.
const std::filesystem::path DataDir = KAL_TEST_DATA_DIR;

class ParameterFileTest : public testfiles::TempFolderTest {};

TEST_F(ParameterFileTest, ReadsARealFile)
{
    CalendarDocument doc;
    ASSERT_EQ(readParameterFile(doc, DataDir / "kalender.par").outcome, LoadOutcome::Loaded);
    // Parameter lines count from 1.
    EXPECT_EQ(doc.parameterLine(1), "ja");
    EXPECT_EQ(doc.parameterLine(4), "nein");
    EXPECT_EQ(doc.parameterLine(19), "ja");
    EXPECT_EQ(doc.parameterLine(20), "");
    core::HolidaySelection s = doc.holidaySelection();
    EXPECT_EQ(s.ownHoliday[0].switchText, "ja");
    EXPECT_EQ(s.ownHoliday[0].name, "Jubiläum");
    EXPECT_EQ(s.ownHoliday[0].day, "12");
    EXPECT_EQ(s.ownHoliday[0].month, "7");
    EXPECT_EQ(s.ownHoliday[1].name, "Hochzeitstag");
    // and writes it back byte for byte
    ASSERT_EQ(writeParameterFile(doc, file("kalender.par")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(readBytes(file("kalender.par")), readBytes(DataDir / "kalender.par"));
}

TEST_F(ParameterFileTest, WritesExactly200Lines)
{
    CalendarDocument doc;
    for (int n = 1; n <= 19; ++n) doc.setParameterLine(n, n == 5 ? "nein" : "ja");
    const char* own[] = {"ja", "Jubiläum", "12", "7", "nein", "", "", ""};
    for (int i = 0; i < 8; ++i) doc.setParameterLine(41 + i, own[i]);
    ASSERT_EQ(writeParameterFile(doc, file("kalender.par")).outcome, SaveOutcome::Saved);
    std::vector<std::string> lines(200);
    lines[4] = "nein";
    for (int n = 0; n < 19; ++n)
        if (n != 4) lines[static_cast<std::size_t>(n)] = "ja";
    lines[40] = "ja";
    // The file is in Windows-1252, where ä is the single byte E4.
    lines[41] = "Jubil\xE4um";
    lines[42] = "12";
    lines[43] = "7";
    lines[44] = "nein";
    EXPECT_EQ(readBytes(file("kalender.par")), crlfLines(lines));
}

TEST_F(ParameterFileTest, AMissingFileLeavesTheLinesAsTheyAre)
{
    CalendarDocument doc;
    auto result = readParameterFile(doc, file("kalender.par"));
    // An absent file has an outcome of its own, apart from Failed.
    EXPECT_EQ(result.outcome, LoadOutcome::NotFound);
    EXPECT_EQ(doc.parameterLine(1), "");
}

// A short file keeps the settings it has; the missing lines are empty (holidays on, own
// holidays off), and the caller is told where the file ended.
TEST_F(ParameterFileTest, AShortFileIsTakenAsFarAsItGoes)
{
    CalendarDocument doc;
    doc.setParameterLine(41, "ja");  // from before: must not survive
    // Five lines are given, the last of them empty, so the first absent line is 6, the number the
    // problem reports.
    auto result = readParameterBytes(crlfLines({"nein", "ja", "ja", "ja", ""}), doc);
    EXPECT_EQ(result.outcome, LoadOutcome::LoadedIncomplete);
    ASSERT_TRUE(result.problem);
    EXPECT_TRUE(result.problem->is(FileProblemKind::EndsEarly));
    EXPECT_NE(result.problem->message().find("Parameterdatei"), std::string::npos);
    EXPECT_EQ(result.problem->facts().line, 6);
    EXPECT_EQ(doc.parameterLine(1), "nein");
    EXPECT_EQ(doc.parameterLine(41), "");
    core::MovableFeasts f = core::computeYear(2000);
    EXPECT_EQ(core::holidayName(1, 1, f, doc.holidaySelection()), "");
    EXPECT_EQ(core::holidayName(23, 4, f, doc.holidaySelection()), "Ostersonntag");  // line 5 empty
}

TEST_F(ParameterFileTest, GarbageIsRefusedAndTheLinesKept)
{
    CalendarDocument doc;
    doc.setParameterLine(1, "nein");
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // two lines of 4 bytes and 3 bytes of garbage make 11.
    auto result = readParameterBytes(std::string("ja\r\nja\r\n\x00\x01\x02", 11), doc);
    EXPECT_EQ(result.outcome, LoadOutcome::Failed);
    EXPECT_TRUE(result.problem->is(FileProblemKind::NotText));
    EXPECT_EQ(result.problem->facts().line, 3);
    // The first line of the input was readable text, yet none of it reaches the document.
    EXPECT_EQ(doc.parameterLine(1), "nein");
}

TEST_F(ParameterFileTest, LongNamesDoNotShiftTheLinesAfterThem)
{
    CalendarDocument doc;
    doc.setParameterLine(42, std::string(400, 'n'));
    doc.setParameterLine(43, "12");
    const CalendarDocument back = parameterReadBack(doc);
    EXPECT_EQ(back.parameterLine(42), std::string(400, 'n'));
    EXPECT_EQ(back.parameterLine(43), "12");
}

TEST_F(ParameterFileTest, UnsavableCharactersAreRefusedUnlessTheUserAgreed)
{
    writeBytes(file("kalender.par"), "alt");
    CalendarDocument doc;
    // Two characters do not fit this one line: Ω has no byte in the character set, and a line
    // break would end the line early.
    doc.setParameterLine(42, "Ωmega\nTag");
    auto found = document::findUnsavableParameterCharacters(doc);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].fileLine, 42);
    auto refused = writeParameterFile(doc, file("kalender.par"));
    EXPECT_EQ(refused.outcome, SaveOutcome::Refused);
    // The refusal comes before the file on disk is touched.
    EXPECT_EQ(readBytes(file("kalender.par")), "alt");
    const CalendarDocument back = parameterReadBack(doc, document::UnsavablePolicy::WriteAnyway);
    // When written anyway, Ω becomes a question mark and the line break a space, so the lines
    // after it keep their numbers.
    EXPECT_EQ(back.parameterLine(42), "?mega Tag");
}

}  // namespace
