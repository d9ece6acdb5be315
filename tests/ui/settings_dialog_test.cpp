// The settings dialog: "Ok" stores the holiday choices and writes "kalender.par",
// "Abbruch" leaves the document and the file alone.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/settings_dialog.h"

#include <QComboBox>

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

    QComboBox* stateList()
    {
        return qobject_cast<QComboBox*>(control(SettingsDialogWindow, ui::StateChoiceList));
    }

    // Chooses an entry of the state list as the user does: the list reports the choice
    // even when the entry shown is chosen again.
    void chooseState(const QString& name)
    {
        QComboBox* list = stateList();
        ASSERT_NE(list, nullptr);
        const int entry = list->findText(name);
        ASSERT_GE(entry, 0) << name.toStdString();
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        application().processPendingEvents();
    }

    std::string ownText(int id) { return text(SettingsDialogWindow, id); }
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

TEST_F(SettingsDialogTest, StateListStandsWhereNoOtherControlIs)
{
    QComboBox* list = stateList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->geometry(), QRect(110, 310, 230, 25));
    EXPECT_EQ(text(SettingsDialogWindow, ui::StateChoiceLabel), "Bundesland:");
    ASSERT_EQ(list->count(), 17);
    EXPECT_EQ(list->itemText(0), "Keine Auswahl");
    EXPECT_EQ(list->itemText(8), "Mecklenburg-Vorpommern");
    EXPECT_EQ(list->itemText(16), QString::fromUtf8("Thüringen"));
    EXPECT_EQ(list->currentIndex(), 0);
    QWidget* dialog = toolkit().windowHandle(SettingsDialogWindow);
    const QWidget* label = control(SettingsDialogWindow, ui::StateChoiceLabel);
    for (const QWidget* other : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == list || other == label) continue;
        EXPECT_FALSE(other->geometry().intersects(list->geometry()))
            << other->objectName().toStdString();
        EXPECT_FALSE(other->geometry().intersects(label->geometry()))
            << other->objectName().toStdString();
    }
    // The longest name is shown whole.
    list->setCurrentIndex(8);
    EXPECT_LE(list->sizeHint().width(), list->width()) << list->currentText().toStdString();
}

// The state sets the five state-dependent switches and the own holidays for the year
// of the main window; the user sees that and can still change each; "Ok" stores only
// what the controls show.
TEST_F(SettingsDialogTest, StateFillsTheControlsWhichStayTheUsersToChange)
{
    type(MainWindow, ui::CalendarYearEdit, "2027");
    click(SettingsDialogWindow, ui::holidayBox(3));  // Karfreitag off by hand: stays off
    chooseState(QString::fromUtf8("Thüringen"));

    for (int n : {2, 11, 12, 14, 15})
        EXPECT_FALSE(checked(SettingsDialogWindow, ui::holidayBox(n))) << n;
    EXPECT_FALSE(checked(SettingsDialogWindow, ui::holidayBox(3)));
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(1)));
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::FirstOwnBox));
    EXPECT_EQ(ownText(ui::FirstOwnNameEdit), "Reformationstag");
    EXPECT_EQ(ownText(ui::FirstOwnDayEdit), "31");
    EXPECT_EQ(ownText(ui::FirstOwnMonthEdit), "10");
    EXPECT_FALSE(checked(SettingsDialogWindow, ui::SecondOwnBox));
    EXPECT_EQ(ownText(ui::SecondOwnNameEdit), "Weltkindertag");
    // Only one own holiday prints, so the second is named, with the way to print it.
    ASSERT_EQ(answers.alerts().size(), 1u);
    const std::string& said = answers.alerts()[0].text;
    EXPECT_NE(said.find("Thüringen, Kalenderjahr 2027:"), std::string::npos) << said;
    EXPECT_NE(said.find("|Weltkindertag (20.9.) wird nicht gedruckt"), std::string::npos) << said;
    EXPECT_NE(said.find("|Fronleichnam ist nur"), std::string::npos) << said;

    click(SettingsDialogWindow, ui::holidayBox(11));  // Fronleichnam on: the user's town has it
    click(SettingsDialogWindow, ui::SettingsOkButton);
    const std::vector<std::string> lines = readLines("kalender.par");
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines[1], "nein");
    EXPECT_EQ(lines[2], "nein");
    EXPECT_EQ(lines[10], "ja");
    EXPECT_EQ(lines[11], "nein");
    EXPECT_EQ(lines[40], "ja");
    EXPECT_EQ(lines[41], "Reformationstag");
    EXPECT_EQ(lines[44], "nein");
    EXPECT_EQ(lines[45], "Weltkindertag");
    EXPECT_EQ(lines[46], "20");
    EXPECT_EQ(lines[47], "9");
    for (int n = 49; n <= 200; ++n) EXPECT_EQ(lines[std::size_t(n - 1)], "") << n;
}

TEST_F(SettingsDialogTest, StateChosenAgainAfterAnotherReplacesItsHolidays)
{
    type(MainWindow, ui::CalendarYearEdit, "2027");
    chooseState("Bayern");
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(12)));  // most of Bayern
    EXPECT_EQ(answers.alerts().size(), 1u);  // Maria Himmelfahrt and Augsburg's festival
    chooseState("Niedersachsen");
    for (int n : {2, 11, 12, 14, 15})
        EXPECT_FALSE(checked(SettingsDialogWindow, ui::holidayBox(n))) << n;
    EXPECT_EQ(ownText(ui::FirstOwnNameEdit), "Reformationstag");
    EXPECT_EQ(answers.alerts().size(), 1u);  // nothing to say for Niedersachsen
    chooseState("Hessen");
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(11)));
    EXPECT_FALSE(checked(SettingsDialogWindow, ui::FirstOwnBox));
    EXPECT_EQ(ownText(ui::FirstOwnNameEdit), "");
}

TEST_F(SettingsDialogTest, NoChoiceChangesNothing)
{
    type(MainWindow, ui::CalendarYearEdit, "2027");
    click(SettingsDialogWindow, ui::holidayBox(2));  // Hl. Drei Könige off
    type(SettingsDialogWindow, ui::FirstOwnNameEdit, "Reformationstag");
    chooseState("Keine Auswahl");
    EXPECT_FALSE(checked(SettingsDialogWindow, ui::holidayBox(2)));
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(11)));
    EXPECT_EQ(ownText(ui::FirstOwnNameEdit), "Reformationstag");
    EXPECT_TRUE(answers.alerts().empty());
}

TEST_F(SettingsDialogTest, StateNeedsAYearAndCancelForgetsIt)
{
    type(MainWindow, ui::CalendarYearEdit, "");
    chooseState("Saarland");
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("Kalenderjahr"), std::string::npos);
    EXPECT_EQ(stateList()->currentIndex(), 0);
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(2)));

    type(MainWindow, ui::CalendarYearEdit, "2027");
    chooseState("Saarland");
    EXPECT_FALSE(checked(SettingsDialogWindow, ui::holidayBox(2)));
    click(SettingsDialogWindow, ui::SettingsCancelButton);
    EXPECT_FALSE(std::filesystem::exists("kalender.par"));
    EXPECT_EQ(doc().parameterLine(2), "");
    click(MainWindow, ui::OptionsButton);
    EXPECT_TRUE(checked(SettingsDialogWindow, ui::holidayBox(2)));
    EXPECT_EQ(stateList()->currentIndex(), 0);  // a state is not stored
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
