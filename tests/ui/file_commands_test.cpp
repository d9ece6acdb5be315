// "Laden" and "Speichern" through the buttons, and the file problems that become alerts
// without losing what was typed.
#include "ui_fixture.h"

#include "ui/main_window.h"

#include <filesystem>

namespace ui_test {
namespace {

using ui::MainWindow;

// Clicks the load and save buttons of the started program and compares three things: the text in
// the window, the lines in the file and the alerts shown. Answers for the selector and the alerts
// are queued before the click that uses them up, and an empty file name means cancel. Tests with a
// good start share this fixture, while the damaged default file has its own, because that file
// must lie in the folder before the program starts and reads it. In the problem cases the typed
// text has to survive.
class FileButtonsTest : public StartedUiTest {};

TEST_F(FileButtonsTest, SaveWritesWhatIsTypedAndLoadBringsItBack)
{
    type(MainWindow, ui::CalendarYearEdit, "2025");
    type(MainWindow, ui::HeadlineEdit, QString::fromUtf8("Geburtstage Müller"));
    click(MainWindow, ui::layoutChoice(2));
    answers.answerNextFileSelect(path("jahr.kal"));
    click(MainWindow, ui::SaveButton);

    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, "*.kal");
    // Nothing has been loaded or saved under a name yet, so the proposal is the pattern itself.
    EXPECT_EQ(answers.fileRequests()[0].proposal, "*.kal");
    const std::vector<std::string> lines = readLines("jahr.kal");
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], "1.4");
    EXPECT_EQ(lines[29], "2025");                   // line 30: slot 13, the year
    EXPECT_EQ(lines[32], "Geburtstage M\xFCller");  // line 33: slot 15, Windows-1252
    EXPECT_EQ(lines[38], "2");                      // line 39: slot 20, the layout

    // Headline and layout are both changed after the save, so the checks below pass only if the
    // load really sets them again.
    type(MainWindow, ui::HeadlineEdit, "anders");
    click(MainWindow, ui::layoutChoice(1));
    answers.answerNextFileSelect(path("jahr.kal"));
    click(MainWindow, ui::LoadButton);
    // The window gives its text as UTF-8, so the single byte FC in the file has become two bytes
    // here.
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Geburtstage Müller");
    EXPECT_TRUE(checked(MainWindow, ui::layoutChoice(2)));
    EXPECT_FALSE(checked(MainWindow, ui::layoutChoice(1)));
    EXPECT_TRUE(answers.alerts().empty());

    // The next save proposes the name last used.
    answers.answerNextFileSelect("");
    click(MainWindow, ui::SaveButton);
    EXPECT_EQ(answers.fileRequests().back().proposal, "jahr.kal");
}

TEST_F(FileButtonsTest, CancelledLoadKeepsWhatIsTyped)
{
    type(MainWindow, ui::HeadlineEdit, "getippt");
    answers.answerNextFileSelect("");
    click(MainWindow, ui::LoadButton);
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");
    EXPECT_TRUE(answers.alerts().empty());
}

// One row of the load problems. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct LoadProblemCase {
    const char* name;
    std::vector<std::string> lines;  // empty: no file at all
    const char* messagePart;
};

class LoadProblemTest : public FileButtonsTest,
                        public ::testing::WithParamInterface<LoadProblemCase> {};

TEST_P(LoadProblemTest, ReportedAndNothingTypedIsLost)
{
    const LoadProblemCase& c = GetParam();
    // Without lines no file is written, and the load meets a path that does not exist.
    if (!c.lines.empty()) writeLines("problem.kal", c.lines);
    // Two fields are filled, so a load that fails halfway and has replaced only some of them is
    // noticed.
    type(MainWindow, ui::HeadlineEdit, "getippt");
    type(MainWindow, ui::DayInfoEdit, "1.5. Mai");
    answers.answerNextFileSelect(path("problem.kal"));
    click(MainWindow, ui::LoadButton);

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find(c.messagePart), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");
    EXPECT_EQ(text(MainWindow, ui::DayInfoEdit), "1.5. Mai");
}

// "endsEarly" has 4 lines where a saved file has 49. In "binary" the length 4 is given because the
// text holds a zero byte; without it the string would end after "2" and the control bytes would be
// lost.
INSTANTIATE_TEST_SUITE_P(
    Problems, LoadProblemTest,
    ::testing::Values(LoadProblemCase{"missing", {}, "nicht gefunden"},
                      LoadProblemCase{"endsEarly", {"1.4", "25", "25", "an"}, "unvollständig"},
                      LoadProblemCase{
                          "binary", {"1.4", std::string("2\0\x01x", 4)}, "Steuerzeichen"}),
    [](const ::testing::TestParamInfo<LoadProblemCase>& row) { return row.param.name; });

// A file that loads but whose contents were changed on the way (UTF-8, a value out of
// range) is loaded, and the user is told what happened, in one alert.
TEST_F(FileButtonsTest, NoticesOfALoadAreShown)
{
    KalContent content;
    // The ü is written as the UTF-8 bytes C3 BC, where a file saved by the program has the one
    // byte FC.
    content.headline = "Muttertag f\xC3\xBCr J\xC3\xBCrgen";
    std::vector<std::string> lines = kalLines(content);
    // Far out of range on purpose: the load replaces it with 1 and says so, instead of refusing
    // the file.
    lines[1] = "-1e10";  // horizontal alignment
    writeLines("utf8.kal", lines);
    answers.answerNextFileSelect(path("utf8.kal"));
    click(MainWindow, ui::LoadButton);

    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Muttertag für Jürgen");
    // Two things were changed, but they share one alert, and both texts are looked for in it.
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("UTF-8"), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_NE(answers.alerts()[0].text.find("auf 1 gesetzt"), std::string::npos)
        << answers.alerts()[0].text;
}

TEST_F(FileButtonsTest, WrongExtensionOnLoadAsksAgainOrEndsTheProgram)
{
    writeLines("gut.kal", kalLines({}));
    // The queue follows the order of the dialogs: the wrong name, the alert, then the second
    // selector with the good file.
    answers.answerNextFileSelect(path("liste.txt"));
    answers.answerNextAlert(1);  // " wird gemacht "
    answers.answerNextFileSelect(path("gut.kal"));
    click(MainWindow, ui::LoadButton);
    EXPECT_EQ(answers.fileRequests().size(), 2u);
    // "Familie" is the headline that kalLines writes by default, so the second file was loaded.
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Familie");

    answers.answerNextFileSelect(path("liste.txt"));
    answers.answerNextAlert(2);  // " Programm beenden"
    click(MainWindow, ui::LoadButton);
    EXPECT_TRUE(session().ended);
    EXPECT_FALSE(toolkit().windowExists(MainWindow));
}

TEST_F(FileButtonsTest, FailedSaveIsReportedAndKeepsTheTextAndTheOldFile)
{
    writeLines("alt.kal", {"alter Inhalt"});
    type(MainWindow, ui::HeadlineEdit, "neu");
    // The folder "fehlt" does not exist, so writing fails after the name was chosen.
    answers.answerNextFileSelect(path("fehlt/neu.kal"));
    click(MainWindow, ui::SaveButton);

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("kann nicht geschrieben werden"), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "neu");
    EXPECT_FALSE(session().ended);
}

TEST_F(FileButtonsTest, UnsavableCharactersAreNamedAndWrittenOnlyWhenTheUserAgrees)
{
    type(MainWindow, ui::HeadlineEdit, QString::fromUtf8("Haken ✓"));
    // Refusing must end the save before a file is chosen, which the empty list of file requests
    // shows.
    answers.answerNextAlert(2);  // " Nein "
    click(MainWindow, ui::SaveButton);
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("✓"), std::string::npos) << answers.alerts()[0].text;
    EXPECT_NE(answers.alerts()[0].text.find("Trotzdem speichern?"), std::string::npos);
    EXPECT_TRUE(answers.fileRequests().empty());

    answers.answerNextAlert(1);  // " Ja "
    answers.answerNextFileSelect(path("haken.kal"));
    click(MainWindow, ui::SaveButton);
    // The file gets one question mark for the character it cannot hold, while the window keeps the
    // real one.
    EXPECT_EQ(readLines("haken.kal").at(32), "Haken ?");
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Haken ✓");
}

// "default.kal" with two stray bytes in the headline: everything is read, the user learns
// which line was damaged, and the first "Speichern" over it asks and keeps the old file.
class DamagedDefaultFileTest : public UiTest {
protected:
    // Only the file is prepared here; each test calls start() itself, so it can still replace the
    // file before the program reads it.
    void SetUp() override
    {
        UiTest::SetUp();
        std::vector<std::string> lines = kalLines({});
        lines[32] = "Fam\x01ilie\x02";  // line 33, the headline
        writeLines("default.kal", lines);
        damaged = readBytes("default.kal");
    }
    // Binary mode keeps control bytes and line ends as they are. A file that cannot be opened
    // gives an empty string, which never equals the damaged contents.
    static std::string readBytes(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Queues only the file name. A test that wants to decline the question about the damaged file
    // queues that alert answer first.
    void saveAs(const char* name)
    {
        answers.answerNextFileSelect((dir() / name).string());
        click(MainWindow, ui::SaveButton);
    }

    std::string damaged;
};

TEST_F(DamagedDefaultFileTest, LinesAreKeptAndTheFirstSaveKeepsTheOldFile)
{
    ASSERT_TRUE(start());
    // Both control bytes are dropped and the letters around them are joined again: "Fam", 01,
    // "ilie", 02 becomes "Familie".
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Familie");
    EXPECT_EQ(text(MainWindow, ui::DayInfoEdit), "24.12. Heiligabend\r\n1.1. Neujahr");
    ASSERT_EQ(answers.alerts().size(), 1u);
    const std::string notice = answers.alerts()[0].text;
    EXPECT_NE(notice.find("Zeile 33 (Überschrift)"), std::string::npos) << notice;
    EXPECT_NE(notice.find("„default.kal.bak“"), std::string::npos) << notice;
    // Drops the notice from the start, so the counts below cover the save alone.
    answers.forget();

    type(MainWindow, ui::HeadlineEdit, "Familie Berger");
    saveAs("default.kal");
    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].proposal, "default.kal");
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Question);
    EXPECT_NE(answers.alerts()[0].text.find("nicht vollständig gelesen"), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_EQ(answers.alerts()[0].buttons, " Speichern | Abbruch");
    // The backup is compared with the bytes read before the start, so neither the load nor the
    // save may have changed them.
    EXPECT_EQ(readBytes("default.kal.bak"), damaged);
    EXPECT_EQ(readLines("default.kal").at(32), "Familie Berger");

    // The file is good now: no question, and the backup stays the damaged original.
    answers.forget();
    type(MainWindow, ui::HeadlineEdit, "Familie Jahn");
    saveAs("default.kal");
    EXPECT_TRUE(answers.alerts().empty());
    EXPECT_EQ(readBytes("default.kal.bak"), damaged);
    EXPECT_FALSE(std::filesystem::exists("default.kal.bak.1"));
    // The second text is in the file, so the missing question does not come from a save that did
    // nothing.
    EXPECT_EQ(readLines("default.kal").at(32), "Familie Jahn");
}

// A file that is no calendar at all loads nothing; the user can still decline to replace it.
TEST_F(DamagedDefaultFileTest, AFileThatIsNoCalendarIsNotReplacedWithoutAsking)
{
    // The length 11 keeps the three zero bytes at the end. The stream is a temporary and closes
    // with this statement, so the next line reads the complete file.
    std::ofstream("default.kal", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0", 11);
    // The reference from SetUp belongs to the file just overwritten and has to be taken again.
    damaged = readBytes("default.kal");
    ASSERT_TRUE(start());
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "");
    answers.forget();

    answers.answerNextAlert(2);  // " Abbruch "
    saveAs("default.kal");
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("„default.kal.bak“"), std::string::npos);
    // After the refusal the old bytes must still be there, and no backup may have been made for a
    // save that did not happen.
    EXPECT_EQ(readBytes("default.kal"), damaged);
    EXPECT_FALSE(std::filesystem::exists("default.kal.bak"));
}

}  // namespace
}  // namespace ui_test
