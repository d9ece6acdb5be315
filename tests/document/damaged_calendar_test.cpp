// A calendar file with a few damaged lines is read as far as it can be, and no write
// replaces a file that was read damaged (or not at all) without keeping it as a backup.
#include "document/calendar_file.h"
#include "document/file_backup.h"

#include "support/file_fixture.h"

#include <random>

namespace {

using document::CalendarDocument;
using document::CalendarFileState;
using document::FileProblemKind;
using document::LoadOutcome;
using document::SaveOutcome;
using testfiles::crlfLines;
using testfiles::readBytes;
using testfiles::writeBytes;
using namespace std::string_literals;

class DamagedCalendarTest : public testfiles::TempFolderTest {
protected:
    // Reads `lines` with the damage given as (line, bytes put in front of its text).
    document::LoadResult readDamaged(const std::vector<std::pair<int, std::string>>& damage)
    {
        std::vector<std::string> lines = testfiles::calendarFileLines();
        for (const auto& [line, bytes] : damage) lines[std::size_t(line - 1)].insert(1, bytes);
        return readCalendarBytes("default.kal", crlfLines(lines), doc, state);
    }
    bool noted() const { return document::replacesDamagedFile(state, file("default.kal")); }

    CalendarDocument doc;
    CalendarFileState state;
};

TEST_F(DamagedCalendarTest, StrayControlBytesAreDroppedAndEveryFieldIsKept)
{
    struct Row {
        std::vector<std::pair<int, std::string>> damage;
        const char* named;  // how the notice names the damaged lines
        const char* why;
    } rows[] = {
        {{{33, "\x01\x02"}}, "Zeile 33 (Überschrift)", "two bytes in one line"},
        {{{31, "\x1b"}, {39, "\0"s}},
         "Zeile 31 (Tagesinfo), Zeile 39 (Layout)",
         "a block and a number field"},
        {{{32, "\x7"}}, "Zeile 32 (Tagesinfo)", "the block end still ends the block"},
        {{{1, "\x10"}}, "Zeile 1 (Versionskennung)", "the version tag decides the lines after it"},
    };
    for (const Row& r : rows) {
        doc = CalendarDocument();
        state = CalendarFileState();
        const document::LoadResult result = readDamaged(r.damage);
        ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << r.why;
        EXPECT_EQ(doc.headline(), "Familie Berger") << r.why;
        EXPECT_EQ(doc.dayInfoText(), "3.4. Geburtstag Karl\r\n12.6. Hochzeitstag") << r.why;
        EXPECT_EQ(doc.bottomText(), "Viel Glück") << r.why;
        EXPECT_EQ(doc.layoutNumberText(), "2") << r.why;
        ASSERT_EQ(result.notices.size(), 1u) << r.why;
        const std::string notice = result.notices[0].message();
        EXPECT_NE(notice.find(r.named), std::string::npos) << notice;
        EXPECT_NE(notice.find("„default.kal.bak“"), std::string::npos) << notice;
        EXPECT_TRUE(noted()) << r.why;
    }
}

// Bytes that are no calendar file at all load nothing, as before; the file is still
// kept before a save replaces it.
TEST_F(DamagedCalendarTest, AFileThatIsNoCalendarLoadsNothing)
{
    std::mt19937 random(2027);
    std::string randomBytes(4000, '\0');
    for (char& c : randomBytes) c = static_cast<char>(random() % 256);
    std::vector<std::string> halfDamaged = testfiles::calendarFileLines();
    for (std::size_t i = 0; i < halfDamaged.size(); i += 2) halfDamaged[i] += '\x01';
    struct Row {
        std::string bytes;
        const char* why;
    } rows[] = {
        {randomBytes, "random bytes"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "a picture"},
        {"\xff\xfe\x31\0.\0\x34\0\r\0\n\0"s, "UTF-16 text"},
        {crlfLines(halfDamaged), "control characters in every other line"},
    };
    for (const Row& r : rows) {
        doc = CalendarDocument();
        doc.setSlot(document::HeadlineSlot, "getippt");
        state = CalendarFileState();
        const document::LoadResult result = readCalendarBytes("default.kal", r.bytes, doc, state);
        ASSERT_EQ(result.outcome, LoadOutcome::Failed) << r.why;
        EXPECT_TRUE(result.problem->is(FileProblemKind::NotText)) << r.why;
        EXPECT_EQ(doc.headline(), "getippt") << r.why;
        EXPECT_TRUE(noted()) << r.why;
    }
}

TEST_F(DamagedCalendarTest, AFileReadCompletelyOrMissingIsNotKept)
{
    readCalendarBytes("default.kal", crlfLines(testfiles::calendarFileLines()), doc, state);
    EXPECT_FALSE(noted());
    readDamaged({{33, "\x01"}});
    EXPECT_TRUE(noted());
    // Read again after it was mended: a save may replace it as any other file.
    readCalendarBytes("default.kal", crlfLines(testfiles::calendarFileLines()), doc, state);
    EXPECT_FALSE(noted());
    document::readCalendarFile(file("neu.kal"), doc, state);
    EXPECT_FALSE(document::replacesDamagedFile(state, file("neu.kal")));
}

class DamagedSaveTest : public DamagedCalendarTest {
protected:
    void SetUp() override
    {
        DamagedCalendarTest::SetUp();
        ASSERT_EQ(readDamaged({{33, "\x01\x02"}}).outcome, LoadOutcome::Loaded);
        damagedBytes = readBytes(file("default.kal"));
        state.documentFileName = file("default.kal").string();
    }
    SaveOutcome save()
    {
        return document::writeCalendarFile(file("default.kal"), doc, state).outcome;
    }

    std::string damagedBytes;
};

// Backups of earlier sessions move one number up; none is overwritten.
TEST_F(DamagedSaveTest, OlderBackupsAreRotated)
{
    writeBytes(file("default.kal.bak"), "vorletzte");
    writeBytes(file("default.kal.bak.1"), "älteste");
    ASSERT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(file("default.kal.bak")), damagedBytes);
    EXPECT_EQ(readBytes(file("default.kal.bak.1")), "vorletzte");
    EXPECT_EQ(readBytes(file("default.kal.bak.2")), "älteste");
}

// The command line writes without asking (the question's default answer), and keeps the
// backup all the same.
TEST_F(DamagedSaveTest, WritingWithoutAskingKeepsTheBackupToo)
{
    ASSERT_EQ(document::writeCalendarFile(file("default.kal"), doc, state).outcome,
              SaveOutcome::Saved);
    EXPECT_EQ(readBytes(file("default.kal.bak")), damagedBytes);
}

// Without its backup a damaged file is not replaced: here the backup's name would be one
// character too long for the file system.
TEST_F(DamagedSaveTest, NoBackupNoSave)
{
    const std::string longName = std::string(252, 'k');
    writeBytes(file(longName), damagedBytes);
    document::readCalendarFile(file(longName), doc, state);
    ASSERT_TRUE(document::replacesDamagedFile(state, file(longName)));
    const document::SaveResult result = document::writeCalendarFile(file(longName), doc, state);
    ASSERT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(result.problem->is(FileProblemKind::CannotKeepBackup));
    EXPECT_NE(result.problem->message().find("nicht gespeichert"), std::string::npos);
    EXPECT_EQ(readBytes(file(longName)), damagedBytes);
}

}  // namespace
