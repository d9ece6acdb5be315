// The main window: its controls in both editions, the Tab order, the day-info field's
// line breaks and the copying between the controls and the document.
#include "ui_fixture.h"

#include "ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace ui_test {
namespace {

using ui::MainWindow;

struct EditionCase {
    const char* name;
    document::Edition edition;
    bool plannerChoices;
    const char* title;
};

class EditionTest : public UiTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionTest, PlannerControlsOnlyInThePlannerEdition)
{
    const EditionCase& c = GetParam();
    ASSERT_TRUE(start(c.edition));
    EXPECT_EQ(toolkit().windowHandle(MainWindow)->windowTitle(), c.title);
    for (int id : {358, 359, 360})
        EXPECT_EQ(control(MainWindow, id) != nullptr, c.plannerChoices) << id;
    for (int id : {351, 352, 353, 354, 301, 302, 303, 305, 306, 307})
        EXPECT_NE(control(MainWindow, id), nullptr) << id;

    click(MainWindow, ui::PrintButton);
    for (int id : {361, 362, 205, 206, 114, 115})
        EXPECT_EQ(control(ui::PrintDialogWindow, id) != nullptr, c.plannerChoices) << id;
    for (int id : {401, 402, 107, 108, 113, 201, 202, 203, 204, 301, 302, 303, 351, 352, 353})
        EXPECT_NE(control(ui::PrintDialogWindow, id), nullptr) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTest,
    ::testing::Values(EditionCase{"calendar", document::Edition::Calendar, false, "Morvanta Version 1.4"},
                      EditionCase{"planner", document::Edition::Planner, true, "Quendra Version 1.02"}),
    [](const ::testing::TestParamInfo<EditionCase>& row) { return row.param.name; });

TEST_F(UiTest, ControlsSitWhereTheTableSays)
{
    ASSERT_TRUE(start(document::Edition::Planner));
    struct Placed {
        int id;
        QRect rect;
        const char* caption;
    };
    const Placed table[] = {
        {351, {10, 40, 300, 25}, "Wandhalbjahreskalender A4 - 2 Seiten"},
        {354, {10, 130, 300, 25}, "Monatskalender mit Bildern 12 Seiten"},
        {360, {340, 100, 300, 25}, "Terminplaner - 1 Tag/Seite"},
        {301, {10, 410, 87, 30}, "Laden"},
        {305, {550, 410, 70, 30}, "Ende"},
        {306, {370, 410, 87, 30}, "Anzeige"},
        {206, {365, 370, 100, 20}, nullptr},   // June
        {207, {520, 220, 100, 20}, nullptr},   // July
        {212, {520, 370, 100, 20}, nullptr},   // December
        {215, {340, 10, 240, 20}, nullptr},
        {216, {110, 190, 200, 20}, nullptr},
        {214, {10, 250, 310, 140}, nullptr},
        {213, {120, 10, 40, 20}, nullptr},
    };
    for (const Placed& p : table) {
        QWidget* widget = control(MainWindow, p.id);
        ASSERT_NE(widget, nullptr) << p.id;
        EXPECT_EQ(widget->geometry(), p.rect) << p.id;
        if (p.caption) {
            EXPECT_EQ(text(MainWindow, p.id), p.caption) << p.id;
        }
    }
    // Labels: the month names of the picture paths and the day-info hint.
    QStringList labels;
    for (QLabel* label : toolkit().windowHandle(MainWindow)->findChildren<QLabel*>()) labels << label->text();
    for (const char* expected : {"Jan", "Mär", "Dez", "Kalenderjahr:", "Überschrift:", "Text unten",
                                 "BMP-Bildpfade für Monatskalender:",
                                 "Tagesinfo: tag. monat info  (Strg Return)"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(UiTest, TabMovesThroughTheEditsOnlyInCreationOrder)
{
    ASSERT_TRUE(start());
    std::vector<int> order;
    QWidget* window = toolkit().windowHandle(MainWindow);
    QWidget* first = window->focusWidget();
    ASSERT_EQ(first, control(MainWindow, 201));
    QWidget* current = first;
    for (int step = 0; step < 16; ++step) {
        order.push_back(current->objectName().mid(7).toInt());
        QTest::keyClick(current, Qt::Key_Tab);
        current = window->focusWidget();
        ASSERT_NE(current, nullptr);
    }
    const std::vector<int> expected = {201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
                                       211, 212, 215, 216, 214, 213};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(current, first);  // and round again
}

TEST_F(UiTest, OnlyCtrlReturnBreaksALineInTheDayInfoField)
{
    ASSERT_TRUE(start());
    auto* edit = qobject_cast<QPlainTextEdit*>(control(MainWindow, 214));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "6.1. Drei");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClicks(edit, " Koenige");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "24.12. Abend");

    EXPECT_EQ(text(MainWindow, 214), "6.1. Drei Koenige\r\n24.12. Abend");
}

struct LayoutCase {
    const char* name;
    const char* layoutText;
    int checkedChoice;  // 0: none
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
    for (int id = 351; id <= 360; ++id)
        EXPECT_EQ(checked(MainWindow, id), id == c.checkedChoice) << id;
    ui::readDocumentFromWindow(session());
    const std::string expected = c.checkedChoice ? std::to_string(c.checkedChoice - 350) : c.layoutText;
    EXPECT_EQ(doc().layoutNumberText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutChoiceTest,
    ::testing::Values(LayoutCase{"wall", "1", 351},
                      LayoutCase{"picture", "4", 354},
                      LayoutCase{"stripNoChoice", "5", 0},     // reached only through a file
                      LayoutCase{"plannerInCalendarEdition", "8", 0},
                      LayoutCase{"fraction", "4.5", 0},        // prints layout 4, sets no choice
                      LayoutCase{"empty", "", 351}),            // the first layout is chosen
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

TEST_F(UiTest, ChoosingALayoutClearsTheOthers)
{
    ASSERT_TRUE(start());
    click(MainWindow, 353);
    EXPECT_TRUE(checked(MainWindow, 353));
    EXPECT_FALSE(checked(MainWindow, 351));
    ui::readDocumentFromWindow(session());
    EXPECT_EQ(doc().layoutNumberText(), "3");
}

TEST_F(UiTest, DocumentThroughTheWindowUnchanged)
{
    ASSERT_TRUE(start());
    for (int n = 1; n <= 16; ++n) doc().setSlot(n, "Feld " + std::to_string(n));
    doc().setSlot(document::DayInfoTextSlot, "1.1. Neujahr\r\n2.2. Zwei\r\n\r\n3.3. Drei");
    doc().setSlot(document::HeadlineSlot, "Überschrift mit Ä und ß");
    const document::CalendarDocument before = doc();
    ui::writeDocumentToWindow(session());
    for (int n = 1; n <= 16; ++n) doc().setSlot(n, "");
    ui::readDocumentFromWindow(session());
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(doc().slot(n), before.slot(n)) << n;
}

}  // namespace
}  // namespace ui_test
