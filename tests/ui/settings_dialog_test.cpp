// The settings dialog: "Ok" stores the holiday choices and writes "kalender.par",
// "Abbruch" leaves the document and the file alone.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/settings_dialog.h"

#include <filesystem>

namespace ui_test {
namespace {

using ui::MainWindow;
using ui::SettingsDialogWindow;

class SettingsDialogTest : public StartedUiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedUiTest::SetUp());
        click(MainWindow, ui::OptionsButton);
        ASSERT_TRUE(toolkit().windowExists(SettingsDialogWindow));
    }
};

TEST_F(SettingsDialogTest, TitleColourCaptionsAndPlaces)
{
    QWidget* dialog = toolkit().windowHandle(SettingsDialogWindow);
    EXPECT_EQ(dialog->windowTitle(), "Einstellungen");
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(192, 192, 0));
    EXPECT_EQ(text(SettingsDialogWindow, ui::holidayBox(2)), "Hl. drei Könige");
    EXPECT_EQ(text(SettingsDialogWindow, ui::holidayBox(9)), "Pfingssonntag");
    EXPECT_EQ(text(SettingsDialogWindow, ui::holidayBox(19)), "Weihnachten");
    EXPECT_EQ(control(SettingsDialogWindow, ui::holidayBox(8))->geometry(),
              QRect(180, 10, 170, 25));
    EXPECT_EQ(control(SettingsDialogWindow, ui::SecondOwnMonthEdit)->geometry(),
              QRect(470, 270, 40, 20));
    EXPECT_EQ(control(SettingsDialogWindow, ui::SettingsOkButton)->geometry(),
              QRect(410, 390, 104, 30));
}

TEST_F(SettingsDialogTest, OkWritesTheParameterFile)
{
    click(SettingsDialogWindow, ui::holidayBox(3));  // Karfreitag off
    click(SettingsDialogWindow, ui::FirstOwnBox);    // own holiday 1 on
    type(SettingsDialogWindow, ui::FirstOwnNameEdit, QString::fromUtf8("Jubiläum"));
    type(SettingsDialogWindow, ui::FirstOwnDayEdit, "12");
    type(SettingsDialogWindow, ui::FirstOwnMonthEdit, "7");
    type(SettingsDialogWindow, ui::SecondOwnNameEdit, "Ohne Haken");  // own holiday 2 stays off
    click(SettingsDialogWindow, ui::SettingsOkButton);

    EXPECT_FALSE(toolkit().windowExists(SettingsDialogWindow));
    const std::vector<std::string> lines = readLines("kalender.par");
    ASSERT_EQ(lines.size(), 200u);
    for (int n = 1; n <= 19; ++n) EXPECT_EQ(lines[std::size_t(n - 1)], n == 3 ? "nein" : "ja") << n;
    EXPECT_EQ(lines[40], "ja");
    EXPECT_EQ(lines[41], "Jubil\xE4um");
    EXPECT_EQ(lines[42], "12");
    EXPECT_EQ(lines[43], "7");
    EXPECT_EQ(lines[44], "nein");
    EXPECT_EQ(lines[45], "Ohne Haken");
    for (int n = 20; n <= 40; ++n) EXPECT_EQ(lines[std::size_t(n - 1)], "") << n;
    for (int n = 49; n <= 200; ++n) EXPECT_EQ(lines[std::size_t(n - 1)], "") << n;
    EXPECT_EQ(doc().parameterLine(3), "nein");
    EXPECT_EQ(doc().parameterLine(42), "Jubiläum");
}

TEST_F(SettingsDialogTest, CancelLeavesDocumentAndFile)
{
    click(SettingsDialogWindow, ui::holidayBox(1));
    type(SettingsDialogWindow, ui::FirstOwnNameEdit, "Neu");
    click(SettingsDialogWindow, ui::SettingsCancelButton);

    EXPECT_FALSE(toolkit().windowExists(SettingsDialogWindow));
    EXPECT_FALSE(std::filesystem::exists("kalender.par"));
    EXPECT_EQ(doc().parameterLine(1), "");
    EXPECT_EQ(doc().parameterLine(42), "");

    click(MainWindow, ui::OptionsButton);
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(1)));
    EXPECT_EQ(text(SettingsDialogWindow, ui::FirstOwnNameEdit), "");
}

TEST_F(SettingsDialogTest, UnsavableNameIsAskedAboutAndDeclinedKeepsTheDialog)
{
    type(SettingsDialogWindow, ui::FirstOwnNameEdit, QString::fromUtf8("Fest ★"));
    answers.answerNextAlert(2);  // " Nein "
    click(SettingsDialogWindow, ui::SettingsOkButton);

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("★"), std::string::npos);
    EXPECT_TRUE(toolkit().windowExists(SettingsDialogWindow));
    EXPECT_EQ(text(SettingsDialogWindow, ui::FirstOwnNameEdit), "Fest ★");
    EXPECT_FALSE(std::filesystem::exists("kalender.par"));
    EXPECT_EQ(doc().parameterLine(42), "");
}

TEST_F(SettingsDialogTest, FailedWriteIsReportedAndTheSettingsHoldForTheSession)
{
    std::filesystem::create_directory("kalender.par");  // a folder where the file should go
    click(SettingsDialogWindow, ui::holidayBox(1));
    click(SettingsDialogWindow, ui::SettingsOkButton);

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("Die Einstellungen gelten bis zum Programmende."),
              std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_EQ(doc().parameterLine(1), "nein");
    EXPECT_FALSE(toolkit().windowExists(SettingsDialogWindow));
}

TEST_F(SettingsDialogTest, CloseRequestActsLikeCancel)
{
    click(SettingsDialogWindow, ui::holidayBox(1));
    toolkit().windowHandle(SettingsDialogWindow)->close();
    application().processPendingEvents();
    EXPECT_FALSE(toolkit().windowExists(SettingsDialogWindow));
    EXPECT_FALSE(std::filesystem::exists("kalender.par"));
}

}  // namespace
}  // namespace ui_test
