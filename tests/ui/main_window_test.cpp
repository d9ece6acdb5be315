// The main window: its controls in both editions, the Tab order, the day-info field's
// line breaks and the copying between the controls and the document.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/print_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace ui_test {
namespace {

using ui::MainWindow;

// Checks the main window from the outside: which controls each edition has, where they sit, how
// the keyboard moves through them and how their contents travel to and from the document. The
// tests start the program themselves, because the edition differs between them. The copying tests
// fill the document's slots, call writeDocumentToWindow(), look at or disturb one side, and call
// readDocumentFromWindow() to compare what comes back. Two tests are parameterised, with their
// tables of editions and layout numbers next to them.
struct EditionCase {
    const char* name;
    document::Edition edition;
    // Whether layouts 8 to 10 and the print dialog's custom format controls are expected; false
    // means they must be absent.
    bool plannerChoices;
    const char* title;
};

class EditionTest : public UiTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionTest, PlannerControlsOnlyInThePlannerEdition)
{
    const EditionCase& c = GetParam();
    ASSERT_TRUE(start(c.edition));
    EXPECT_EQ(toolkit().windowHandle(MainWindow)->windowTitle(), c.title);
    // Comparing presence with the flag tests both directions: a planner choice that turns up in
    // the calendar edition fails as well.
    for (int id : {ui::layoutChoice(8), ui::layoutChoice(9), ui::layoutChoice(10)})
        EXPECT_EQ(control(MainWindow, id) != nullptr, c.plannerChoices) << id;
    // The int() casts give the braced list a single type; the loop cannot deduce one from a mix of
    // enumerators and ints.
    for (int id :
         {ui::layoutChoice(1), ui::layoutChoice(2), ui::layoutChoice(3), ui::layoutChoice(4),
          int(ui::LoadButton), int(ui::SaveButton), int(ui::PrintButton), int(ui::EndButton),
          int(ui::PreviewButton), int(ui::OptionsButton)})
        EXPECT_NE(control(MainWindow, id), nullptr) << id;

    // The dialog's controls can be looked up only once it is open.
    click(MainWindow, ui::PrintButton);
    for (int id : {ui::StandardFormatChoice, ui::CustomFormatChoice, ui::CustomWidthEdit,
                   ui::CustomHeightEdit, ui::FormatTimesLabel, ui::FormatUnitLabel})
        EXPECT_EQ(control(ui::PrintDialogWindow, id) != nullptr, c.plannerChoices) << id;
    for (int id :
         {int(ui::HorizontalAlignmentBar), int(ui::VerticalAlignmentBar), int(ui::HorizontalLabel),
          int(ui::VerticalLabel), ui::StatusLineId, int(ui::CopiesEdit), int(ui::BirthDayEdit),
          int(ui::BirthMonthEdit), int(ui::BirthYearEdit), int(ui::TestCornerButton),
          int(ui::PrintCancelButton), int(ui::PrintOkButton), int(ui::ColourBox),
          int(ui::HolidayPrintBox), int(ui::BiorhythmBox)})
        EXPECT_NE(control(ui::PrintDialogWindow, id), nullptr) << id;
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionTest,
                         ::testing::Values(EditionCase{"calendar", document::Edition::Calendar,
                                                       false, "Morvanta Version 1.4"},
                                           EditionCase{"planner", document::Edition::Planner, true,
                                                       "Quendra Version 1.02"}),
                         [](const ::testing::TestParamInfo<EditionCase>& row) {
                             // Becomes the end of the test's name, as in
                             // Editions/EditionTest.PlannerControlsOnlyInThePlannerEdition/calendar,
                             // so it must be unique and hold only letters, digits and underscores.
                             return row.param.name;
                         });

TEST_F(UiTest, ControlsSitWhereTheTableSays)
{
    // The planner edition is needed because the table holds layout 10, which the calendar edition
    // lacks.
    ASSERT_TRUE(start(document::Edition::Planner));
    struct Placed {
        int id;
        QRect rect;
        const char* caption;
    };
    // Rectangles are x, y, width, height. Months 6 and 7 pin the step from the first column of
    // picture paths to the second: 7 is at y 220 and 12 at y 370, five rows of 30 further down.
    const Placed table[] = {
        {ui::layoutChoice(1), {10, 40, 300, 25}, "Wandhalbjahreskalender A4 - 2 Seiten"},
        {ui::layoutChoice(4), {10, 130, 300, 25}, "Monatskalender mit Bildern 12 Seiten"},
        {ui::layoutChoice(10), {340, 100, 300, 25}, "Terminplaner - 1 Tag/Seite"},
        {ui::LoadButton, {10, 410, 87, 30}, "Laden"},
        {ui::EndButton, {550, 410, 70, 30}, "Ende"},
        {ui::PreviewButton, {370, 410, 87, 30}, "Anzeige"},
        {ui::picturePathEdit(6), {365, 370, 100, 20}, nullptr},
        {ui::picturePathEdit(7), {520, 220, 100, 20}, nullptr},
        {ui::picturePathEdit(12), {520, 370, 100, 20}, nullptr},
        {ui::HeadlineEdit, {340, 10, 240, 20}, nullptr},
        {ui::BottomTextEdit, {110, 190, 200, 20}, nullptr},
        {ui::DayInfoEdit, {10, 250, 310, 140}, nullptr},
        {ui::CalendarYearEdit, {120, 10, 40, 20}, nullptr},
    };
    for (const Placed& p : table) {
        QWidget* widget = control(MainWindow, p.id);
        ASSERT_NE(widget, nullptr) << p.id;
        EXPECT_EQ(widget->geometry(), p.rect) << p.id;
        // Edits have no caption in the table, so only their place is checked.
        if (p.caption) {
            EXPECT_EQ(text(MainWindow, p.id), p.caption) << p.id;
        }
    }
    // Labels: the month names of the picture paths and the day-info hint.
    QStringList labels;
    // Labels are found by their text among all those of the window; their places are not checked.
    for (QLabel* label : toolkit().windowHandle(MainWindow)->findChildren<QLabel*>())
        labels << label->text();
    for (const char* expected :
         {"Jan", "Mär", "Dez", "Kalenderjahr:", "Überschrift:", "Text unten",
          "BMP-Bildpfade für Monatskalender:", "Tagesinfo: tag. monat info  (Strg Return)"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(UiTest, TabMovesThroughTheEditsOnlyInCreationOrder)
{
    ASSERT_TRUE(start());
    std::vector<int> order;
    QWidget* window = toolkit().windowHandle(MainWindow);
    QWidget* first = window->focusWidget();
    ASSERT_EQ(first, control(MainWindow, ui::picturePathEdit(1)));
    QWidget* current = first;
    // Twelve picture paths and four other edits make 16 stops. Each is recorded before Tab is
    // pressed, so the last press must lead back to the first edit.
    for (int step = 0; step < 16; ++step) {
        // The control's id is the number after the first seven characters of its object name;
        // toInt() gives 0 if no number stands there.
        order.push_back(current->objectName().mid(7).toInt());
        QTest::keyClick(current, Qt::Key_Tab);
        current = window->focusWidget();
        ASSERT_NE(current, nullptr);
    }
    std::vector<int> expected;
    for (int month = 1; month <= 12; ++month) expected.push_back(ui::picturePathEdit(month));
    expected.insert(expected.end(),
                    {ui::HeadlineEdit, ui::BottomTextEdit, ui::DayInfoEdit, ui::CalendarYearEdit});
    EXPECT_EQ(order, expected);
    EXPECT_EQ(current, first);  // and round again
}

TEST_F(UiTest, OnlyCtrlReturnBreaksALineInTheDayInfoField)
{
    ASSERT_TRUE(start());
    auto* edit = qobject_cast<QPlainTextEdit*>(control(MainWindow, ui::DayInfoEdit));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "6.1. Drei");
    // Return and Enter without Ctrl must neither break the line nor leave a character, so "Drei"
    // and " Koenige" join up.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClicks(edit, " Koenige");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "24.12. Abend");

    EXPECT_EQ(text(MainWindow, ui::DayInfoEdit), "6.1. Drei Koenige\r\n24.12. Abend");
}

struct LayoutCase {
    const char* name;
    const char* layoutText;
    int checkedLayout;  // 0: no choice set
};

class LayoutChoiceTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// A layout number the window has no choice for stays in the document when it is read
// back, so that layout is printed.
TEST_P(LayoutChoiceTest, LayoutNumberThroughTheWindow)
{
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(start());
    doc().setSlot(document::LayoutNumberTextSlot, c.layoutText);
    ui::writeDocumentToWindow(session());
    // At most one choice may be set; with checkedLayout 0 all ten must be clear.
    for (int layout = 1; layout <= 10; ++layout)
        EXPECT_EQ(checked(MainWindow, ui::layoutChoice(layout)), layout == c.checkedLayout)
            << layout;
    ui::readDocumentFromWindow(session());
    // A set choice comes back as its number, so "" returns as "1"; with none set the text stays,
    // so "4.5" returns as "4.5".
    const std::string expected = c.checkedLayout ? std::to_string(c.checkedLayout) : c.layoutText;
    EXPECT_EQ(doc().layoutNumberText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutChoiceTest,
    ::testing::Values(LayoutCase{"wall", "1", 1}, LayoutCase{"picture", "4", 4},
                      LayoutCase{"stripNoChoice", "5", 0},  // reached only through a file
                      LayoutCase{"plannerInCalendarEdition", "8", 0},
                      LayoutCase{"fraction", "4.5", 0},  // prints layout 4, sets no choice
                      LayoutCase{"empty", "", 1}),       // the first layout is chosen
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

TEST_F(UiTest, ChoosingALayoutClearsTheOthers)
{
    ASSERT_TRUE(start());
    click(MainWindow, ui::layoutChoice(3));
    EXPECT_TRUE(checked(MainWindow, ui::layoutChoice(3)));
    EXPECT_FALSE(checked(MainWindow, ui::layoutChoice(1)));
    // Turns the choice set in the window back into the document's text.
    ui::readDocumentFromWindow(session());
    EXPECT_EQ(doc().layoutNumberText(), "3");
}

TEST_F(UiTest, DocumentThroughTheWindowUnchanged)
{
    ASSERT_TRUE(start());
    // A different text in each slot shows up two slots that were swapped on the way.
    for (int n = 1; n <= 16; ++n) doc().setSlot(n, "Feld " + std::to_string(n));
    // The empty line between the entries has to survive, as do the CR LF breaks.
    doc().setSlot(document::DayInfoTextSlot, "1.1. Neujahr\r\n2.2. Zwei\r\n\r\n3.3. Drei");
    doc().setSlot(document::HeadlineSlot, "Überschrift mit Ä und ß");
    // A copy, not a reference, since the slots of doc() are emptied below.
    const document::CalendarDocument before = doc();
    ui::writeDocumentToWindow(session());
    // Without emptying the slots the comparison would pass even if nothing were read back from the
    // window.
    for (int n = 1; n <= 16; ++n) doc().setSlot(n, "");
    ui::readDocumentFromWindow(session());
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(doc().slot(n), before.slot(n)) << n;
}

}  // namespace
}  // namespace ui_test
