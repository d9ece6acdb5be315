// The preview window: the zoom question, the drawing into the backing image, its own
// scroll bars, redrawing on resize with the document as typed, and closing.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/preview.h"
#include "ui/print_dialog.h"
#include "ui/print_status.h"

#include <QImage>
#include <QScrollBar>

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
    EXPECT_EQ(window->windowTitle(), "Morvanta 1.4");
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

}  // namespace
}  // namespace ui_test
