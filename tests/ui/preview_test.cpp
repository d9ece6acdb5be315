// The preview window: the zoom question, the drawing into the backing image, its own
// scroll bars, redrawing on resize with the document as typed, and closing.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/preview.h"
#include "ui/print_dialog.h"
#include "ui/print_status.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui_test {
namespace {

using ui::MainWindow;
using ui::PreviewWindow;

// The rectangle around every pixel that is not white; empty for a blank image.
QRect drawnArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) area |= QRect(x, y, 1, 1);
    }
    return area;
}

class PreviewTest : public StartedUiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedUiTest::SetUp());
        type(MainWindow, ui::CalendarYearEdit, "2024");
    }

    void openPreview(int zoomButton)
    {
        answers.answerNextAlert(zoomButton);
        click(MainWindow, ui::PreviewButton);
    }

    QImage image() { return *toolkit().drawnImage(PreviewWindow); }
    QScrollBar* bar(Qt::Orientation orientation)
    {
        return toolkit()
            .windowHandle(PreviewWindow)
            ->findChild<QScrollBar*>(orientation == Qt::Vertical ? "verticalScrollBar"
                                                                 : "horizontalScrollBar");
    }
    void scroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action)
    {
        bar(orientation)->triggerAction(action);
        application().processPendingEvents();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(toolkit().windowHandle(PreviewWindow), key);
        application().processPendingEvents();
    }
    // The wheel over the page: a positive angle turns it away from the user (upwards).
    void turnWheel(int eighthsOfADegree)
    {
        QWidget* canvas = toolkit().windowHandle(PreviewWindow)->findChild<QWidget*>("clientArea");
        ASSERT_NE(canvas, nullptr);
        const QPointF at(20, 20);
        QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, eighthsOfADegree),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &event);
        application().processPendingEvents();
    }
    std::string title()
    {
        return toolkit().windowHandle(PreviewWindow)->windowTitle().toStdString();
    }
    static std::string page(const char* of)
    {
        return std::string("Morvanta 1.4 \u2013 Seite ") + of;
    }
};

TEST_F(PreviewTest, OpensWithTheZoomQuestionAndDrawsThePage)
{
    openPreview(2);
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].text, ui::ZoomQuestion);
    EXPECT_EQ(answers.alerts()[0].buttons, "100%|200%|300%");
    EXPECT_EQ(answers.alerts()[0].defaultButton, 2);
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Question);

    ASSERT_TRUE(session().previewOpen);
    QWidget* window = toolkit().windowHandle(PreviewWindow);
    // The edition's title, and the page shown of the printed run's pages.
    EXPECT_EQ(window->windowTitle(), "Morvanta 1.4 \u2013 Seite 1 von 2");
    EXPECT_EQ(window->frameGeometry(), QRect(10, 10, 540, session().screenHeight - 20));
    EXPECT_EQ(session().previewZoom, 2);
    EXPECT_EQ(bar(Qt::Vertical)->maximum(), 400);
    EXPECT_EQ(bar(Qt::Horizontal)->maximum(), 640);
    EXPECT_EQ(bar(Qt::Vertical)->value(), 0);
    EXPECT_FALSE(drawnArea(image()).isEmpty());
    EXPECT_FALSE(toolkit().hasPendingEvent());  // opening asks for no second drawing
}

TEST_F(PreviewTest, LargerZoomDrawsLarger)
{
    openPreview(1);
    const QRect small = drawnArea(image());
    openPreview(3);
    const QRect large = drawnArea(image());
    ASSERT_FALSE(small.isEmpty());
    // The page's first mark sits about three times as far from the corner at 300 % as
    // at 100 % (the rest of the page runs out of the window; pens do not scale).
    EXPECT_GT(large.left(), 2.5 * small.left());
    EXPECT_LT(large.left(), 3.5 * small.left());
    EXPECT_GT(large.top(), 2.5 * small.top());
    EXPECT_LT(large.top(), 3.5 * small.top());
    EXPECT_EQ(session().previewZoom, 3);
}

TEST_F(PreviewTest, ScrollBarsStepTheViewAndClamp)
{
    openPreview(2);
    const QImage top = image();
    scroll(Qt::Vertical, QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(session().scrollV, 10);
    EXPECT_EQ(bar(Qt::Vertical)->value(), 10);
    EXPECT_NE(image(), top);  // drawn again, 300 pixels further down

    scroll(Qt::Vertical, QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(session().scrollV, 9);
    scroll(Qt::Horizontal, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(session().scrollH, 640);
    scroll(Qt::Horizontal, QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(session().scrollH, 640);
    scroll(Qt::Vertical, QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(session().scrollV, 0);
    scroll(Qt::Vertical, QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(session().scrollV, 0);
    EXPECT_EQ(answers.alerts().size(), 1u);  // scrolling does not ask for the zoom again
}

TEST_F(PreviewTest, ResizeRedrawsWithTheDocumentAsTyped)
{
    openPreview(1);
    const QImage before = image();
    type(MainWindow, ui::CalendarYearEdit, "2031");
    QWidget* window = toolkit().windowHandle(PreviewWindow);
    window->resize(window->width() + 40, window->height());
    application().processPendingEvents();

    EXPECT_EQ(doc().calendarYearText(), "2031");
    EXPECT_EQ(image().width(), before.width() + 40);
    EXPECT_NE(image().copy(before.rect()), before);
}

TEST_F(PreviewTest, PaintOnlyCopiesTheImage)
{
    openPreview(1);
    toolkit().windowHandle(PreviewWindow)->repaint();
    EXPECT_FALSE(toolkit().hasPendingEvent());
}

TEST_F(PreviewTest, CloseRequestClosesItAndAPrintRunDoesNotCloseItAgain)
{
    openPreview(1);
    toolkit().windowHandle(PreviewWindow)->close();
    application().processPendingEvents();
    EXPECT_FALSE(session().previewOpen);
    EXPECT_FALSE(toolkit().windowExists(PreviewWindow));

    click(MainWindow, ui::PrintButton);
    click(ui::PrintDialogWindow, ui::PrintOkButton);
    EXPECT_FALSE(session().previewOpen);
    EXPECT_EQ(text(ui::PrintDialogWindow, ui::StatusLineId), "1 Seiten gedruckt");
}

TEST_F(PreviewTest, AgainWhileOpenAsksForTheZoomAndKeepsThePlace)
{
    openPreview(1);
    QWidget* window = toolkit().windowHandle(PreviewWindow);
    window->setGeometry(QRect(40, 50, 400, 300));
    application().processPendingEvents();
    scroll(Qt::Vertical, QAbstractSlider::SliderPageStepAdd);
    openPreview(2);

    EXPECT_EQ(toolkit().windowHandle(PreviewWindow), window);
    EXPECT_EQ(window->geometry(), QRect(40, 50, 400, 300));
    EXPECT_EQ(session().scrollV, 0);
    EXPECT_EQ(session().previewZoom, 2);
    EXPECT_EQ(answers.alerts().size(), 2u);
}

TEST_F(PreviewTest, UnusableYearLeavesItBlankAndSaysWhy)
{
    type(MainWindow, ui::CalendarYearEdit, "");
    openPreview(1);
    ASSERT_EQ(answers.alerts().size(), 2u);
    EXPECT_NE(answers.alerts()[1].text.find("Kalenderjahr"), std::string::npos)
        << answers.alerts()[1].text;
    EXPECT_TRUE(drawnArea(image()).isEmpty());
}

// The keys turn to the next page, the one before, the first and the last of the printed
// run, each shown from its top at the same zoom and horizontal place; a key that leads
// past either end does nothing.
TEST_F(PreviewTest, KeysTurnToEveryPageOfThePrintedRun)
{
    click(MainWindow, ui::layoutChoice(4));  // the picture calendar: a cover and 12 months
    openPreview(2);
    EXPECT_EQ(title(), page("2 von 13"));  // January, as the preview has always opened
    scroll(Qt::Horizontal, QAbstractSlider::SliderPageStepAdd);
    scroll(Qt::Vertical, QAbstractSlider::SliderPageStepAdd);
    const QImage january = image();

    press(Qt::Key_PageDown);
    EXPECT_EQ(title(), page("3 von 13"));
    EXPECT_NE(image(), january);
    EXPECT_EQ(session().scrollV, 0);
    EXPECT_EQ(bar(Qt::Vertical)->value(), 0);
    EXPECT_EQ(session().scrollH, 10);
    EXPECT_EQ(session().previewZoom, 2);
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    EXPECT_EQ(title(), page("1 von 13"));
    press(Qt::Key_PageUp);
    EXPECT_EQ(title(), page("1 von 13"));
    press(Qt::Key_End);
    EXPECT_EQ(title(), page("13 von 13"));
    const QImage december = image();
    press(Qt::Key_PageDown);
    EXPECT_EQ(title(), page("13 von 13"));
    EXPECT_EQ(image(), december);
    press(Qt::Key_Home);
    EXPECT_EQ(title(), page("1 von 13"));
    EXPECT_EQ(answers.alerts().size(), 1u);  // turning does not ask for the zoom again
}

// The wheel scrolls the page; past the sheet's lower end it turns to the next page from
// its top, above the top of a page to the end of the page before.
TEST_F(PreviewTest, TheWheelTurnsOnAtTheEndsOfThePage)
{
    click(MainWindow, ui::layoutChoice(4));
    openPreview(3);  // the sheet is much taller than the window
    turnWheel(-120);
    EXPECT_EQ(session().scrollV, QApplication::wheelScrollLines());
    EXPECT_EQ(title(), page("2 von 13"));
    turnWheel(60);  // half a notch turns nothing yet
    EXPECT_EQ(session().scrollV, QApplication::wheelScrollLines());
    turnWheel(60);
    EXPECT_EQ(session().scrollV, 0);

    turnWheel(120);
    EXPECT_EQ(title(), page("1 von 13"));
    const int end = session().scrollV;
    EXPECT_GT(end, 0);
    EXPECT_EQ(bar(Qt::Vertical)->value(), end);
    turnWheel(-120);
    EXPECT_EQ(title(), page("2 von 13"));
    EXPECT_EQ(session().scrollV, 0);
}

// Redrawn with the document as typed: a layout with fewer pages shows its last page.
TEST_F(PreviewTest, ARedrawWithFewerPagesShowsTheLastPage)
{
    click(MainWindow, ui::layoutChoice(4));
    openPreview(1);
    press(Qt::Key_End);
    EXPECT_EQ(title(), page("13 von 13"));
    click(MainWindow, ui::layoutChoice(1));
    QWidget* window = toolkit().windowHandle(PreviewWindow);
    window->resize(window->width() + 40, window->height());
    application().processPendingEvents();
    EXPECT_EQ(title(), page("2 von 2"));
    EXPECT_FALSE(drawnArea(image()).isEmpty());
}

}  // namespace
}  // namespace ui_test
