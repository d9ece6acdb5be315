// Loading and saving as the user goes through it: the file selector, the alert for a
// name without ".kal", the question before a save over a damaged file; and the default
// file read at start-up.
#include "ui/calendar_file_dialogs.h"

#include "document/calendar_file.h"
#include "support/file_fixture.h"

#include <functional>
#include <sys/stat.h>

namespace {

using document::CalendarDocument;
using document::CalendarFileState;
using document::FileProblemKind;
using document::LoadOutcome;
using document::SaveOutcome;
using document::UnsavablePolicy;
using testfiles::readBytes;
using testfiles::ScriptedDialogs;
using testfiles::writeBytes;

// Scripted dialog answers drive the loading and saving of calendars against real files in a
// temporary folder. Load and save share the document and a file state, and the state carries the
// file name, and what is known of a damaged file, from a load to the save after it. Answers are
// queued before a call, and the recorded selector and alert calls then show what the user was
// asked. One fixture starts from a good file, the other from a file just read damaged. The tests
// of the default file call the document functions directly, without dialogs.
const std::filesystem::path DataDir = KAL_TEST_DATA_DIR;

class LoadAndSaveTest : public testfiles::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The tests work on this copy, so the file under DataDir stays as it is.
        writeBytes(file("familie.kal"), readBytes(DataDir / "version_1_4.kal"));
    }
    CalendarDocument doc;
    CalendarFileState state;
    ScriptedDialogs dialogs;
};

TEST_F(LoadAndSaveTest, CancellingTheSelectorLoadsNothing)
{
    doc.setSlot(document::HeadlineSlot, "getippt");
    // An earlier name is set so that the cancelled load can be seen to clear it, while the
    // document keeps its headline.
    state.documentFileName = "vorher.kal";
    // No file answer is queued, which the scripted selector reports as a cancelled choice.
    auto result = ui::selectAndReadCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, LoadOutcome::Cancelled);
    ASSERT_EQ(dialogs.selectorCalls.size(), 1u);
    EXPECT_EQ(dialogs.selectorCalls[0].pattern, "*.kal");
    EXPECT_EQ(dialogs.selectorCalls[0].proposal, "");
    EXPECT_EQ(doc.headline(), "getippt");
    EXPECT_EQ(state.documentFileName, "");
    // so the next save proposes the pattern
    ui::selectAndWriteCalendarFile(doc, state, dialogs);
    // With documentFileName empty there is no name to propose, so the pattern takes its place.
    EXPECT_EQ(dialogs.selectorCalls.back().proposal, "*.kal");
}

TEST_F(LoadAndSaveTest, ChosenFileIsLoaded)
{
    dialogs.fileAnswers = {file("familie.kal").string()};
    auto result = ui::selectAndReadCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(doc.calendarYearText(), "1995");
    // The state keeps the full path as chosen; a save cuts it down to the bare name for its
    // proposal.
    EXPECT_EQ(state.documentFileName, file("familie.kal").string());
    EXPECT_TRUE(dialogs.alertCalls.empty());
}

TEST_F(LoadAndSaveTest, TheExtensionIsComparedWithoutRegardToCase)
{
    writeBytes(file("GROSS.KAL"), readBytes(DataDir / "version_1_4.kal"));
    dialogs.fileAnswers = {file("GROSS.KAL").string()};
    EXPECT_EQ(ui::selectAndReadCalendarFile(doc, state, dialogs).outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.alertCalls.empty());
}

TEST_F(LoadAndSaveTest, AWrongExtensionShowsTheAlertAndTheSelectorAgain)
{
    // Answers are used in order: bild.bmp, which this test does not create, is refused by its
    // name, alert answer 1 opens the selector again, and familie.kal is then loaded.
    dialogs.fileAnswers = {file("bild.bmp").string(), file("familie.kal").string()};
    dialogs.alertAnswers = {1};
    auto result = ui::selectAndReadCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(result.alertChoice, 1);
    ASSERT_EQ(dialogs.alertCalls.size(), 1u);
    EXPECT_EQ(dialogs.alertCalls[0].icon, document::AlertIcon::Exclamation);
    EXPECT_EQ(dialogs.alertCalls[0].text,
              "Sie müssen eine Datei eröffnen, die mit|der Endung .kal versehen ist.");
    EXPECT_EQ(dialogs.alertCalls[0].defaultButton, 1);
    // Alert answers count the buttons in this string from 1, so 1 is " wird gemacht " and 2 is "
    // Programm beenden".
    EXPECT_EQ(dialogs.alertCalls[0].buttons, " wird gemacht | Programm beenden");
    EXPECT_EQ(dialogs.selectorCalls.size(), 2u);
}

TEST_F(LoadAndSaveTest, ProgrammBeendenInTheAlertAsksToQuit)
{
    doc.setSlot(document::HeadlineSlot, "getippt");
    // A check of the last four characters must cope with a name of three. The second answer has to
    // stay unused: quitting must not open the selector again, which the single selector call below
    // proves.
    dialogs.fileAnswers = {"kal", file("familie.kal").string()};  // shorter than ".kal"
    dialogs.alertAnswers = {2};
    auto result = ui::selectAndReadCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, LoadOutcome::QuitRequested);
    EXPECT_EQ(result.alertChoice, 2);
    EXPECT_EQ(dialogs.selectorCalls.size(), 1u);
    EXPECT_EQ(doc.headline(), "getippt");
}

TEST_F(LoadAndSaveTest, AChosenNameWithoutFileLoadsNothing)
{
    doc.setSlot(document::HeadlineSlot, "getippt");
    dialogs.fileAnswers = {file("neu.kal").string()};
    auto result = ui::selectAndReadCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, LoadOutcome::NotFound);
    EXPECT_EQ(doc.headline(), "getippt");
    // The name is kept although nothing was loaded, so a later save has neu.kal to propose.
    EXPECT_EQ(state.documentFileName, file("neu.kal").string());
}

TEST_F(LoadAndSaveTest, TheDefaultFileIsFoundWithoutRegardToCase)
{
    EXPECT_EQ(document::findDefaultCalendarFile(folder), std::nullopt);
    // Each round leaves one spelling in the folder and removes it at the end; a leftover could
    // otherwise be found in place of the one under test.
    for (std::string name : {"default.kal", "DEFAULT.KAL", "Default.kal"}) {
        std::filesystem::path path = file(name);
        writeBytes(path, readBytes(DataDir / "version_1_3.kal"));
        // New objects per round, so that the year or name of the round before cannot make a failed
        // load look right.
        CalendarDocument fresh;
        CalendarFileState fileState;
        auto result = document::loadDefaultCalendarFile(fresh, fileState, folder);
        EXPECT_EQ(result.outcome, LoadOutcome::Loaded) << name;
        EXPECT_EQ(fresh.calendarYearText(), "2006");
        // The state takes the spelling found on disk, not a fixed "Default.kal".
        EXPECT_EQ(fileState.documentFileName, path.string());
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(dialogs.selectorCalls.empty());
}

TEST_F(LoadAndSaveTest, WithSeveralSpellingsDefaultKalWithCapitalDComesFirst)
{
    // This needs a file system that tells upper and lower case apart; elsewhere the three names
    // would be one file.
    writeBytes(file("default.kal"), "");
    writeBytes(file("DEFAULT.KAL"), "");
    // Between these two the lower-case name wins; adding "Default.kal" below must move it to
    // second place.
    EXPECT_EQ(document::findDefaultCalendarFile(folder), "default.kal");
    writeBytes(file("Default.kal"), "");
    EXPECT_EQ(document::findDefaultCalendarFile(folder), "Default.kal");
}

// A "default.kal" that is no file was passed over in silence, and the user then read
// about an empty year instead of what is wrong with the file.
TEST_F(LoadAndSaveTest, ADefaultFileThatIsNoFileIsReportedNotSkipped)
{
    struct Row {
        const char* why;
        std::function<void(const std::filesystem::path&)> make;
        FileProblemKind kind;
    } rows[] = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); },
         FileProblemKind::NotAFile},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         FileProblemKind::NotAFile},
        {"a link loop", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); },
         FileProblemKind::CannotRead},
    };
    for (const Row& row : rows) {
        // The pipe has no writer, so an ordinary blocking open for reading would hang the test: it
        // has to be recognised before it is opened. The link points to its own name, so following
        // it fails, which is reported as CannotRead and not as NotAFile.
        row.make(file("default.kal"));
        auto result = document::loadDefaultCalendarFile(doc, state, folder);
        EXPECT_EQ(result.outcome, LoadOutcome::Failed) << row.why;
        // An assertion, because the lines below dereference the problem.
        ASSERT_TRUE(result.problem) << row.why;
        EXPECT_TRUE(result.problem->is(row.kind)) << row.why;
        EXPECT_EQ(result.problem->message().find("Systemfehler"), std::string::npos);
        // This removes the link itself without following it, and the folder because it is empty,
        // so the name is free for the next row.
        std::filesystem::remove(file("default.kal"));
    }
    // A plain file of another spelling still comes first.
    std::filesystem::create_directory(file("Default.kal"));
    // The folder has the preferred spelling, yet the plain file wins: the kind of entry counts
    // before the order of spellings.
    writeBytes(file("DEFAULT.KAL"), "");
    EXPECT_EQ(document::findDefaultCalendarFile(folder), "DEFAULT.KAL");
}

TEST_F(LoadAndSaveTest, WithoutADefaultFileTheNameIsStillDefaultKal)
{
    auto result = document::loadDefaultCalendarFile(doc, state, folder);
    EXPECT_EQ(result.outcome, LoadOutcome::NotFound);
    // Even without a file the state gets a full path in the folder, which gives a first save a
    // name to propose.
    EXPECT_EQ(state.documentFileName, file("Default.kal").string());
    EXPECT_EQ(document::fileNamePart(state.documentFileName), "Default.kal");
}

TEST_F(LoadAndSaveTest, SaveProposesTheLastNameAndWritesUnderTheChosenOne)
{
    // The proposal must be cut at backslashes too, so this path yields "FAMILIE.KAL" and not the
    // whole string.
    state.documentFileName = "C:\\KALENDER\\FAMILIE.KAL";
    dialogs.fileAnswers = {file("ohne_endung").string()};
    doc.setSlot(document::HeadlineSlot, "Neu");
    auto result = ui::selectAndWriteCalendarFile(doc, state, dialogs);
    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(state.saveProposal, "FAMILIE.KAL");
    EXPECT_EQ(dialogs.selectorCalls.at(0).proposal, "FAMILIE.KAL");
    EXPECT_EQ(dialogs.selectorCalls.at(0).pattern, "*.kal");
    EXPECT_TRUE(std::filesystem::exists(file("ohne_endung")));  // no extension is added

    // Loading that file later is refused by the extension alert.
    dialogs.fileAnswers = {file("ohne_endung").string()};
    // Answer 1 leads back to the selector, whose only answer is used up by then, so the load ends
    // as Cancelled after one alert.
    dialogs.alertAnswers = {1};
    EXPECT_EQ(ui::selectAndReadCalendarFile(doc, state, dialogs).outcome, LoadOutcome::Cancelled);
    EXPECT_EQ(dialogs.alertCalls.size(), 1u);
}

TEST_F(LoadAndSaveTest, CancellingTheSaveSelectorWritesNothing)
{
    state.documentFileName = file("familie.kal").string();
    const std::string before = readBytes(file("familie.kal"));
    EXPECT_EQ(ui::selectAndWriteCalendarFile(doc, state, dialogs).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.selectorCalls.at(0).proposal, "familie.kal");
    EXPECT_EQ(readBytes(file("familie.kal")), before);
    // A cancelled save clears the name just as a cancelled load does.
    EXPECT_EQ(state.documentFileName, "");
}

// The refusal comes before the selector, so the caller can ask the user first and then
// save with WriteAnyway.
TEST_F(LoadAndSaveTest, UnsavableCharactersAreReportedBeforeTheSelector)
{
    // The file's character set has no Ω, so this one character makes the list of unsavable ones
    // exactly one long.
    doc.setSlot(document::HeadlineSlot, "Ω");
    auto refused = ui::selectAndWriteCalendarFile(doc, state, dialogs);
    EXPECT_EQ(refused.outcome, SaveOutcome::Refused);
    EXPECT_EQ(refused.unsavable.size(), 1u);
    EXPECT_TRUE(dialogs.selectorCalls.empty());
    dialogs.fileAnswers = {file("neu.kal").string()};
    EXPECT_EQ(
        ui::selectAndWriteCalendarFile(doc, state, dialogs, UnsavablePolicy::WriteAnyway).outcome,
        SaveOutcome::Saved);
    EXPECT_TRUE(std::filesystem::exists(file("neu.kal")));
}

// Over a file that was read damaged, the first save asks before it replaces the file.
class DamagedSaveTest : public testfiles::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::vector<std::string> lines = testfiles::calendarFileLines();
        lines[32].insert(1, "\x01\x02");  // control bytes in the headline
        // The read must go through the same state that save() passes on later, since the state is
        // what remembers the damage.
        ASSERT_EQ(readCalendarBytes("default.kal", testfiles::crlfLines(lines), doc, state).outcome,
                  LoadOutcome::Loaded);
        // Taken before any save, as the reference for both the untouched file and its backup.
        damagedBytes = readBytes(file("default.kal"));
        state.documentFileName = file("default.kal").string();
    }
    // Queues one selector answer per call, so a test can save several times in a row, each time
    // over the file that was read damaged.
    SaveOutcome save()
    {
        dialogs.fileAnswers.push_back(file("default.kal").string());
        return ui::selectAndWriteCalendarFile(doc, state, dialogs).outcome;
    }

    CalendarDocument doc;
    CalendarFileState state;
    ScriptedDialogs dialogs;
    std::string damagedBytes;
};

TEST_F(DamagedSaveTest, TheFirstSaveAsksAndKeepsTheFileTheSecondKeepsTheBackup)
{
    doc.setSlot(document::HeadlineSlot, "Familie Berger-Jahn");
    // No alert answer is queued here, and the save still goes through; button 1, the default, is
    // the one that saves.
    ASSERT_EQ(save(), SaveOutcome::Saved);
    ASSERT_EQ(dialogs.alertCalls.size(), 1u);
    EXPECT_EQ(dialogs.alertCalls[0].text, ui::damagedFileQuestion(file("default.kal")));
    EXPECT_EQ(dialogs.alertCalls[0].defaultButton, 1);
    // The backup must equal the old file byte for byte, control bytes included, as it is the only
    // copy left.
    EXPECT_EQ(readBytes(file("default.kal.bak")), damagedBytes);
    EXPECT_NE(readBytes(file("default.kal")).find("Familie Berger-Jahn"), std::string::npos);

    // The file is good now: the next save neither asks nor turns the only copy of the
    // damaged file into an older backup.
    doc.setSlot(document::HeadlineSlot, "Familie Jahn");
    ASSERT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.alertCalls.size(), 1u);
    EXPECT_EQ(readBytes(file("default.kal.bak")), damagedBytes);
    // A second backup would show that the good file had been saved aside as well.
    EXPECT_FALSE(std::filesystem::exists(file("default.kal.bak.1")));
}

TEST_F(DamagedSaveTest, CancellingTheQuestionWritesNothing)
{
    // Only the first save gets this answer; the second one below finds the queue empty and is
    // carried out.
    dialogs.alertAnswers.push_back(2);  // " Abbruch "
    EXPECT_EQ(save(), SaveOutcome::Cancelled);
    EXPECT_EQ(readBytes(file("default.kal")), damagedBytes);
    // The backup may only be made after the user agrees, so a cancelled question leaves no trace
    // in the folder.
    EXPECT_FALSE(std::filesystem::exists(file("default.kal.bak")));
    // Still damaged: the next save asks again.
    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.alertCalls.size(), 2u);
}

}  // namespace
