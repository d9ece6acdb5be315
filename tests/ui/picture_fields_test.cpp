// The month picture fields of the main window (double-click, drop) and the picture
// calendar in the preview, with its alerts.
#include "ui_fixture.h"

#include "support/bmp_builder.h"
#include "ui/main_window.h"
#include "ui/picture_fields.h"
#include "ui/preview.h"
#include "ui/toolkit_widgets.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <fstream>

namespace ui_test {
namespace {

using ui::MainWindow;
using ui::PreviewWindow;

constexpr int MarchField = ui::FirstSlotEditId + 3;

void touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "BM";
}

class PictureFieldsTest : public StartedUiTest {
protected:
    void doubleClick(int id)
    {
        QTest::mouseDClick(control(MainWindow, id), Qt::LeftButton);
        application().processPendingEvents();
    }

    // Drags `mime` onto the field and drops it there; what the drop causes comes once the
    // drop is over, as after a real one.
    void drop(int id, QMimeData& mime)
    {
        QWidget* field = control(MainWindow, id);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &dropped);
        QCoreApplication::processEvents();
    }

    std::string pattern(const std::filesystem::path& folder) const
    {
        return (folder / ui::PictureFilePattern).string();
    }
};

TEST_F(PictureFieldsTest, DoubleClickChoosesAPictureWithThePictureFilter)
{
    touch(dir() / "bilder" / "maerz.png");
    answers.answerNextFileSelect((dir() / "bilder" / "maerz.png").string());
    doubleClick(MarchField);
    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, pattern(dir()));
    EXPECT_EQ(answers.fileRequests()[0].proposal, "");
    EXPECT_EQ(text(MainWindow, MarchField), "bilder/maerz.png");  // beside the calendar

    // The next selector opens where the picture is and proposes its name; "Öffnen"
    // keeps the path as it was, cancelling keeps the field.
    answers.answerNextFileSelect((dir() / "bilder" / "maerz.png").string());
    answers.answerNextFileSelect("");
    doubleClick(MarchField);
    doubleClick(MarchField);
    ASSERT_EQ(answers.fileRequests().size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(answers.fileRequests()[i].pattern, pattern(dir() / "bilder"));
        EXPECT_EQ(answers.fileRequests()[i].proposal, "maerz.png");
    }
    EXPECT_EQ(text(MainWindow, MarchField), "bilder/maerz.png");
    EXPECT_TRUE(answers.alerts().empty());
    EXPECT_EQ(toolkit().controlHandle(MainWindow, MarchField)->geometry(),
              QRect(365, 280, 100, 20));
}

TEST_F(PictureFieldsTest, ANameOfAFileThatDoesNotExistIsRefused)
{
    type(MainWindow, MarchField, "vorher.bmp");
    answers.answerNextFileSelect((dir() / "bilder" / "fehlt").string());
    answers.answerNextFileSelect("");
    doubleClick(MarchField);
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].text, "bilder/fehlt.BMP konnte nicht gefunden werden!");
    // The selector comes again with the refused name, until it is cancelled.
    ASSERT_EQ(answers.fileRequests().size(), 2u);
    EXPECT_EQ(answers.fileRequests()[1].proposal, "fehlt");
    EXPECT_EQ(text(MainWindow, MarchField), "vorher.bmp");
}

// The selector starts where the print finds the picture: in the current folder, else
// beside the calendar file; a missing picture's folder when it exists.
TEST_F(PictureFieldsTest, TheSelectorStartsInThePicturesFolder)
{
    const std::filesystem::path calendar = dir() / "kalender";
    touch(dir() / "bilder" / "juli.bmp");
    touch(calendar / "Januar.BMP");
    std::filesystem::create_directories(calendar / "fotos");
    const struct {
        const char* field;
        std::filesystem::path folder;
        const char* proposal;
    } cases[] = {
        {"bilder/juli.bmp", dir() / "bilder", "juli.bmp"},     // from the current folder
        {"Januar", calendar, "Januar"},                        // ".BMP" added, beside the calendar
        {"fotos/fehlt.png", calendar / "fotos", "fehlt.png"},  // missing, its folder exists
        {"weg/fehlt.png", calendar, "fehlt.png"},              // missing, and so is its folder
        {"", calendar, ""},
    };
    for (const auto& c : cases) {
        const ui::PictureSelectorStart start = ui::pictureSelectorStart(c.field, calendar);
        EXPECT_EQ(start.folder, c.folder) << c.field;
        EXPECT_EQ(start.proposal, c.proposal) << c.field;
    }
}

TEST_F(PictureFieldsTest, OnlyPictureFilesCanBeDropped)
{
    touch(dir() / "mai.bmp");
    touch(dir() / "fotos" / "Urlaub.JPG");
    touch(dir() / "kontakte.vcf");
    const QUrl vcard = QUrl::fromLocalFile((dir() / "kontakte.vcf").string().c_str());
    const struct {
        QList<QUrl> urls;   // empty: plain text is dropped
        const char* text;   // the field afterwards
        const char* alert;  // part of the alert, empty for none
    } cases[] = {
        {{vcard}, "vorher.bmp", "„kontakte.vcf“ ist keine Bilddatei"},
        {{QUrl("https://example.org/bild.png")}, "vorher.bmp", "dieses Rechners"},
        {{}, "vorher.bmp", "nur Bilddateien"},
        {{QUrl::fromLocalFile((dir() / "fehlt.png").string().c_str())},
         "vorher.bmp",
         "fehlt.png konnte nicht gefunden werden!"},
        {{vcard, QUrl::fromLocalFile((dir() / "fotos" / "Urlaub.JPG").string().c_str())},
         "fotos/Urlaub.JPG",
         ""},
        {{QUrl::fromLocalFile((dir() / "mai.bmp").string().c_str())}, "mai.bmp", ""},
    };
    for (const auto& c : cases) {
        type(MainWindow, MarchField, "vorher.bmp");
        answers.forget();
        QMimeData mime;
        if (c.urls.isEmpty())
            mime.setText("file:///irgendwo/kontakte.vcf");
        else
            mime.setUrls(c.urls);
        drop(MarchField, mime);
        EXPECT_EQ(text(MainWindow, MarchField), c.text);
        if (*c.alert == '\0') {
            EXPECT_TRUE(answers.alerts().empty()) << c.text;
        } else {
            ASSERT_EQ(answers.alerts().size(), 1u) << c.alert;
            EXPECT_NE(answers.alerts()[0].text.find(c.alert), std::string::npos)
                << answers.alerts()[0].text;
        }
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

// The window manager frames a new preview while its first drawing waits at the picture
// alert; the redraw that the new size asks for does not say the same again. A scroll
// step is a drawing of its own and does.
TEST_F(PictureFieldsTest, AFreshPreviewShowsAPictureAlertOnce)
{
    type(MainWindow, ui::CalendarYearEdit, "2026");
    type(MainWindow, ui::FirstSlotEditId + 1, "Januar");
    click(MainWindow, ui::layoutChoice(4));
    answers.onAlert = [this](const ui::AlertRequest& alert) {
        QWidget* preview = toolkit().windowHandle(PreviewWindow);
        if (preview && alert.text.starts_with("Januar"))
            preview->resize(preview->width() - 2, preview->height() - 20);
    };
    answers.answerNextAlert(1);
    click(MainWindow, ui::PreviewButton);
    QCoreApplication::processEvents();
    application().processPendingEvents();
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{ui::ZoomQuestion,
                                                      "Januar.BMP konnte nicht gefunden werden!"}));
    auto* preview = dynamic_cast<ui::PlainWindow*>(toolkit().windowHandle(PreviewWindow));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(toolkit().drawnImage(PreviewWindow)->size(), preview->canvas()->size());

    answers.onAlert = nullptr;
    toolkit()
        .windowHandle(PreviewWindow)
        ->findChild<QScrollBar*>("verticalScrollBar")
        ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    application().processPendingEvents();
    EXPECT_EQ(answers.alerts().size(), 3u);
}

}  // namespace
}  // namespace ui_test
