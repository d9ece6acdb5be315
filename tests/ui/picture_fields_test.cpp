// The month picture fields of the main window (double-click, drop) and the picture
// calendar in the preview, with its alerts.
#include "ui_fixture.h"

#include "support/bmp_builder.h"
#include "ui/main_window.h"
#include "ui/picture_fields.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace ui_test {
namespace {

using ui::MainWindow;
using ui::PreviewWindow;

constexpr int MarchField = ui::FirstSlotEditId + 3;

class PictureFieldsTest : public StartedUiTest {
protected:
    void doubleClick(int id)
    {
        QTest::mouseDClick(control(MainWindow, id), Qt::LeftButton);
        application().processPendingEvents();
    }

    // Drops `urls` on the field; true when the field took them.
    bool drop(int id, const QList<QUrl>& urls)
    {
        QWidget* field = control(MainWindow, id);
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(PictureFieldsTest, DoubleClickChoosesAPictureWithThePictureFilter)
{
    std::filesystem::create_directories(dir() / "bilder");
    answers.answerNextFileSelect((dir() / "bilder" / "maerz.png").string());
    doubleClick(MarchField);
    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, ui::PictureFilePattern);
    EXPECT_EQ(text(MainWindow, MarchField), "bilder/maerz.png");  // beside the calendar
    answers.answerNextFileSelect("");  // cancelled: the field keeps its text
    doubleClick(MarchField);
    EXPECT_EQ(text(MainWindow, MarchField), "bilder/maerz.png");
    EXPECT_EQ(toolkit().controlHandle(MainWindow, MarchField)->geometry(),
              QRect(365, 280, 100, 20));
}

TEST_F(PictureFieldsTest, DroppedPictureFilesFillTheField)
{
    const QUrl elsewhere = QUrl::fromLocalFile("/srv/fotos/Urlaub.JPG");
    const struct {
        QList<QUrl> urls;
        bool taken;
        const char* text;
    } cases[] = {
        {{QUrl::fromLocalFile("/srv/notizen.txt")}, false, ""},  // not a picture name
        {{QUrl("https://example.org/bild.png")}, false, ""},     // not a local file
        {{QUrl::fromLocalFile("/srv/notizen.txt"), elsewhere}, true, "/srv/fotos/Urlaub.JPG"},
        {{QUrl::fromLocalFile((dir() / "mai.bmp").string().c_str())}, true, "mai.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drop(MarchField, c.urls), c.taken);
        EXPECT_EQ(text(MainWindow, MarchField), c.text);
    }
}

TEST_F(PictureFieldsTest, PreviewOfThePictureCalendarShowsJanuarysPicture)
{
    testing_support::BmpSpec red;
    red.width = 30;
    red.height = 20;
    red.pixel = [](int, int) { return 0xFF0000u; };
    testing_support::writeBytes(dir() / "januar.bmp", testing_support::bmpBytes(red));
    type(MainWindow, ui::CalendarYearEdit, "2026");
    type(MainWindow, ui::FirstSlotEditId + 1, "januar.bmp");
    type(MainWindow, ui::FirstSlotEditId + 2, "fehlt");  // the preview draws January only
    click(MainWindow, ui::layoutChoice(4));
    answers.answerNextAlert(1);
    click(MainWindow, ui::PreviewButton);
    const QImage page = *toolkit().drawnImage(PreviewWindow);
    int red_pixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) red_pixels += page.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red_pixels, 1000);
    EXPECT_EQ(alertTexts().size(), 1u);  // the zoom question only
}

TEST_F(PictureFieldsTest, MissingPictureIsAnAlertWithOk)
{
    type(MainWindow, ui::CalendarYearEdit, "2026");
    type(MainWindow, ui::FirstSlotEditId + 1, "Januar");
    click(MainWindow, ui::layoutChoice(4));
    answers.answerNextAlert(1);
    click(MainWindow, ui::PreviewButton);
    ASSERT_EQ(answers.alerts().size(), 2u);
    EXPECT_EQ(answers.alerts()[1].text, "Januar.BMP konnte nicht gefunden werden!");
    EXPECT_EQ(answers.alerts()[1].buttons, "Ok");
    EXPECT_EQ(answers.alerts()[1].icon, ui::AlertIcon::Exclamation);
}

}  // namespace
}  // namespace ui_test
