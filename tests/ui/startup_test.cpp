// Start-up: "default.kal" or the file selector before the main window, "kalender.par",
// the main window shown and filled.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/settings_dialog.h"

#include <QApplication>
#include <QLocale>

namespace ui_test {
namespace {

using ui::MainWindow;

// Apart from the layout, the file carries the KalContent defaults, so the expected year 2024,
// "Familie" and "unten" come from there.
TEST_F(UiTest, StartWithDefaultFileShowsItWithoutAskingForAFile)
{
    KalContent content;
    // An empty start checks layout 1, so a 3 proves that the value was read from the file.
    content.layout = "3";
    writeLines("default.kal", kalLines(content));
    ASSERT_TRUE(start());

    EXPECT_TRUE(answers.fileRequests().empty());
    EXPECT_TRUE(answers.alerts().empty());
    EXPECT_EQ(text(MainWindow, ui::CalendarYearEdit), "2024");
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Familie");
    EXPECT_EQ(text(MainWindow, ui::BottomTextEdit), "unten");
    // The file holds this text on one line as "24.12. Heiligabend|~1.1. Neujahr"; "|~" becomes CR
    // LF in the edit.
    EXPECT_EQ(text(MainWindow, ui::DayInfoEdit), "24.12. Heiligabend\r\n1.1. Neujahr");
    EXPECT_TRUE(checked(MainWindow, ui::layoutChoice(3)));
    EXPECT_FALSE(checked(MainWindow, ui::layoutChoice(1)));
    EXPECT_TRUE(toolkit().windowHandle(MainWindow)->isVisible());
}

TEST_F(UiTest, StartWithoutDefaultFileAsksBeforeTheMainWindowAndCancelStartsEmpty)
{
    // Starts as true, so the check below holds only if the callback ran and found no main window.
    bool mainWindowExisted = true;
    // The order can be observed only from inside the selector call, because the main window exists
    // once start() has returned.
    answers.onFileSelect = [this, &mainWindowExisted](const ui::FileRequest&) {
        mainWindowExisted = toolkit().windowExists(MainWindow);
    };
    ASSERT_TRUE(start());

    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, "*.kal");
    EXPECT_FALSE(mainWindowExisted);
    // The sixteen edits 201 to 216 must all be empty; the id in the message tells which one is
    // not.
    for (int id = 201; id <= 216; ++id) EXPECT_EQ(text(MainWindow, id), "") << id;
    EXPECT_TRUE(checked(MainWindow, ui::layoutChoice(1)));
    click(MainWindow, ui::SaveButton);  // any action reads the window back
    EXPECT_EQ(doc().layoutNumberText(), "1");
    // The cancelled selector left no name, so saving proposes the mask.
    ASSERT_EQ(answers.fileRequests().size(), 2u);
    EXPECT_EQ(answers.fileRequests()[1].proposal, "*.kal");
    EXPECT_EQ(answers.fileRequests()[1].purpose, document::FilePurpose::Save);
}

TEST_F(UiTest, StartWithoutDefaultFileLoadsTheChosenFile)
{
    // An output stream does not create directories, so without this step writeLines would write
    // nothing.
    std::filesystem::create_directory("kalender");
    KalContent content;
    content.headline = "Gewaehlt";
    writeLines("kalender/mein.kal", kalLines(content));
    // The answer has to be queued before start(), which asks for the file while it runs.
    answers.answerNextFileSelect((dir() / "kalender" / "mein.kal").string());
    ASSERT_TRUE(start());

    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Gewaehlt");
    EXPECT_EQ(session().fileState.documentFileName, (dir() / "kalender" / "mein.kal").string());
}

// "morvanta DATEI.kal", as a file manager starts it for a double-clicked calendar: that
// file takes the place of "default.kal", which is not read then.
TEST_F(UiTest, FileGivenAtStartIsShownLikeTheDefaultFile)
{
    // This file would show the headline "Familie" and layout 1, so reading it by mistake could not
    // go unnoticed.
    writeLines("default.kal", kalLines({}));
    std::filesystem::create_directory("anderswo");
    KalContent content;
    content.headline = "Aus der Dateiverwaltung";
    content.layout = "2";
    writeLines("anderswo/doppelklick.kal", kalLines(content));
    const std::filesystem::path file = dir() / "anderswo" / "doppelklick.kal";
    ASSERT_TRUE(start(document::Edition::Planner, file));

    EXPECT_TRUE(answers.fileRequests().empty());
    EXPECT_TRUE(answers.alerts().empty());
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Aus der Dateiverwaltung");
    EXPECT_TRUE(checked(MainWindow, ui::layoutChoice(2)));
    EXPECT_EQ(session().fileState.documentFileName, file.string());
    // The session keeps the full path, while the proposal is reduced to the bare file name.
    click(MainWindow, ui::SaveButton);  // saving proposes that file's name
    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].proposal, "doppelklick.kal");
}

TEST_F(UiTest, MissingFileGivenAtStartIsReportedAndTheSelectorOffered)
{
    // There is no default.kal either and no answer is scripted, so one alert and then one file
    // request are expected, and the start still succeeds.
    ASSERT_TRUE(start(document::Edition::Calendar, dir() / "gibtsnicht.kal"));

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("gibtsnicht.kal"), std::string::npos)
        << answers.alerts()[0].text;
    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, "*.kal");
    EXPECT_TRUE(toolkit().windowExists(MainWindow));
}

TEST_F(UiTest, WrongExtensionAtStartCanEndTheProgramBeforeAnyWindow)
{
    // The file exists, so a missing file cannot be the reason for the alert.
    writeLines("notiz.txt", {"nichts"});
    answers.answerNextFileSelect((dir() / "notiz.txt").string());
    // Buttons count from 1 in the caption list split at "|", so 2 picks the second one; start()
    // then returns false and the session is marked as ended.
    answers.answerNextAlert(2);  // " Programm beenden"
    EXPECT_FALSE(start());

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].buttons, " wird gemacht | Programm beenden");
    EXPECT_FALSE(toolkit().windowExists(MainWindow));
    EXPECT_TRUE(session().ended);
}

TEST_F(UiTest, DamagedDefaultFileIsReportedAndTheProgramStartsEmpty)
{
    std::vector<std::string> lines = kalLines({});
    // kalLines returns 49 lines. The first 20 are 7 head lines, 10 empty ones and 3 of the 12
    // month lines, so the year and the headline are cut off.
    lines.resize(20);  // ends in the middle of the slots
    writeLines("default.kal", lines);
    ASSERT_TRUE(start());

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("unvollständig"), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "");
    EXPECT_TRUE(toolkit().windowExists(MainWindow));
}

// Qt formats numbers, sizes and dates in the program's German, whatever the system says.
TEST(Locale, GermanIsTheProgramsDefault)
{
    // Begins from the C locale, which writes a decimal point, so the German result cannot stem
    // from the system's setting.
    QLocale::setDefault(QLocale::c());
    ui::useGermanLocale();
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), "1.234,5");
}

TEST_F(UiTest, StartWithoutParameterFileHasEveryHolidayOnAndBothOwnHolidaysOff)
{
    ASSERT_TRUE(start());
    click(MainWindow, ui::OptionsButton);

    // Nineteen boxes, as many as the switch lines the next test writes into "kalender.par".
    for (int box = 351; box <= 369; ++box)
        EXPECT_TRUE(checked(ui::SettingsDialogWindow, box)) << box;
    EXPECT_FALSE(checked(ui::SettingsDialogWindow, ui::FirstOwnBox));
    EXPECT_FALSE(checked(ui::SettingsDialogWindow, ui::SecondOwnBox));
    // Neither the start nor opening the settings creates the file.
    EXPECT_FALSE(std::filesystem::exists("kalender.par"));
}

TEST_F(UiTest, StartWithParameterFileTakesItsSettings)
{
    std::vector<std::string> lines(200);
    for (int n = 1; n <= 19; ++n) lines[std::size_t(n - 1)] = "ja";
    lines[2] = "nein";  // Karfreitag off
    lines[4] = "";      // an empty switch still counts as on
    lines[40] = "ja";
    lines[41] = "Jubilaeum";
    lines[42] = "12";
    lines[43] = "7";
    writeLines("kalender.par", lines);
    ASSERT_TRUE(start());
    click(MainWindow, ui::OptionsButton);

    EXPECT_FALSE(checked(ui::SettingsDialogWindow, ui::holidayBox(3)));
    EXPECT_TRUE(checked(ui::SettingsDialogWindow, ui::holidayBox(5)));
    EXPECT_TRUE(checked(ui::SettingsDialogWindow, ui::FirstOwnBox));
    EXPECT_EQ(text(ui::SettingsDialogWindow, ui::FirstOwnNameEdit), "Jubilaeum");
    EXPECT_EQ(text(ui::SettingsDialogWindow, ui::FirstOwnDayEdit), "12");
    EXPECT_EQ(text(ui::SettingsDialogWindow, ui::FirstOwnMonthEdit), "7");
    EXPECT_TRUE(answers.alerts().empty());
}

TEST_F(UiTest, ShortParameterFileIsReported)
{
    writeLines("kalender.par", {"nein", "ja"});
    ASSERT_TRUE(start());

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("unvollständig"), std::string::npos);
    // The two lines that were present are kept despite the alert; parameterLine counts from 1.
    EXPECT_EQ(doc().parameterLine(1), "nein");
}

TEST_F(UiTest, MainWindowIsCentredWithTitleFontAndBackground)
{
    ASSERT_TRUE(start());
    QWidget* window = toolkit().windowHandle(MainWindow);
    EXPECT_EQ(window->windowTitle(), "Morvanta Version 1.4");
    // The frame's corner is compared, not that of the inner area. On a screen of 800 by 600 it
    // would be at (81, 61).
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint(session().screenWidth / 2 - 319, session().screenHeight / 2 - 239));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    // Only an upper limit is checked, because the exact height depends on the font the system
    // supplies. The family below is the requested name, which QFont returns even if another font
    // is substituted.
    EXPECT_LE(QFontMetrics(control(MainWindow, ui::HeadlineEdit)->font()).height(), 18);
    EXPECT_EQ(control(MainWindow, ui::HeadlineEdit)->font().family(), "times new roman");
    // The focus starts in the first Tab stop: the picture path of January.
    EXPECT_EQ(window->focusWidget(), control(MainWindow, ui::picturePathEdit(1)));
}

}  // namespace
}  // namespace ui_test
