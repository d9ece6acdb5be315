// The QPainter surface on an image: where text cells land for every rotation, how high
// a cell is, which pixels boxes and lines cover, and what the fills paint.
#include "output/qt/image_target.h"
#include "output/qt/pdf_document.h"
#include "output/qt/qpainter_surface.h"
#include "pdf_tools.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>
#include <limits>
#include <numbers>

namespace {

using output::DevicePoint;
using output::FontDescription;
using output::qt::QPainterSurface;

constexpr int Size = 400;

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

bool white(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!white(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() : image(Size, Size, QImage::Format_RGB32) { image.fill(Qt::white); }

    // Ends painting so the image can be read.
    const QImage& drawn()
    {
        surface.finish();
        return image;
    }

    static FontDescription serif(int height, int rotation = 0, int weight = output::Normal)
    {
        FontDescription font;
        font.faceName = "times new roman";
        font.height = height;
        font.escapement = rotation;
        font.orientation = rotation;
        font.weight = weight;
        return font;
    }

    QImage image;
    QPainterSurface surface{image};
};

struct RotationCase {
    const char* name;
    int escapement;
};

// Names the row in test output.
void PrintTo(const RotationCase& row, std::ostream* out)
{
    *out << row.name;
}

class TextRotationTest : public SurfaceTest, public ::testing::WithParamInterface<RotationCase> {};

// The ink of "HHH", turned back into the text's own frame (u along the text, v down
// its cells, origin at the anchor), must fill the cell from the anchor on: the letters
// start at the anchor and stand on the baseline one ascent below it. Drawing at the
// baseline instead of the cell top, or turning the wrong way, puts the ink elsewhere.
TEST_P(TextRotationTest, InkFillsTheCellTurnedAboutItsTopLeftCorner)
{
    const RotationCase c = GetParam();
    const int x = 200, y = 200;
    surface.setFont(serif(40, c.escapement));
    const int ascent = QFontMetrics(surface.font(), &image).ascent();
    const int width = surface.textWidth("HHH");
    surface.drawText(x, y, "HHH");

    const double angle = c.escapement / 10.0 * std::numbers::pi / 180;
    const double cosA = std::round(std::cos(angle)), sinA = std::round(std::sin(angle));
    double minU = 1e9, maxU = -1e9, minV = 1e9, maxV = -1e9;
    const QImage& result = drawn();
    for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px) {
            if (!dark(result, px, py)) continue;
            const double dx = px + 0.5 - x, dy = py + 0.5 - y;
            const double u = dx * cosA - dy * sinA;
            const double v = dx * sinA + dy * cosA;
            minU = std::min(minU, u), maxU = std::max(maxU, u);
            minV = std::min(minV, v), maxV = std::max(maxV, v);
        }
    EXPECT_GE(minU, 0) << "ink before the anchor";
    EXPECT_LE(minU, 4) << "text does not start at the anchor";
    EXPECT_LE(maxU, width + 1) << "ink beyond the advance width";
    EXPECT_GE(maxU, width - 6) << "text shorter than its advance width";
    EXPECT_GT(minV, 0) << "ink above the cell";
    EXPECT_NEAR(maxV, ascent - 0.5, 1.0) << "letters do not stand on the baseline";
}

INSTANTIATE_TEST_SUITE_P(Rotations, TextRotationTest,
                         ::testing::Values(RotationCase{"Upright", 0},
                                           // running up the page, cells toward larger x
                                           RotationCase{"Up", 900},
                                           // upside down, running left, cells above the anchor
                                           RotationCase{"UpsideDown", 1800},
                                           // running down the page, cells toward smaller x
                                           RotationCase{"Down", 2700}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SurfaceTest, RunningDownLiesLeftOfTheAnchorAndBelowIt)
{
    surface.setFont(serif(40, output::RunningDown));
    surface.drawText(200, 100, "Montag");
    const QRect ink = inkBox(drawn());
    EXPECT_LE(ink.right(), 200);
    EXPECT_GE(ink.left(), 200 - 40);
    EXPECT_GE(ink.top(), 100);
}

TEST_F(SurfaceTest, UpsideDownLiesLeftOfTheAnchorAndAboveIt)
{
    surface.setFont(serif(40, output::UpsideDown));
    surface.drawText(300, 200, "Montag");
    const QRect ink = inkBox(drawn());
    EXPECT_LE(ink.right(), 300);
    EXPECT_LE(ink.bottom(), 200);
    EXPECT_GE(ink.top(), 200 - 40);
}

// A positive height is the whole cell, ascent plus descent. Pixel sizes are whole
// numbers, so some heights cannot be met exactly; the cell then is one pixel lower,
// never higher, so text stays inside the space the layout gave it.
TEST_F(SurfaceTest, CellHeightIsTheRequestedHeightForEveryWeight)
{
    for (int weight : {output::Normal, output::Bold, output::ExtraBold}) {
        for (int height = 6; height <= 240; ++height) {
            surface.setFont(serif(height, 0, weight));
            const QFontMetrics metrics(surface.font(), &image);
            const int cell = metrics.ascent() + metrics.descent();
            EXPECT_LE(cell, height) << "weight " << weight << " height " << height;
            EXPECT_GE(cell, height - 1) << "weight " << weight << " height " << height;
        }
    }
}

TEST_F(SurfaceTest, CellHeightHoldsOnA600DpiPdfPage)
{
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("cell.pdf"));
    pdf.setResolution(600);
    QPainterSurface onPdf(pdf, output::qt::PdfPageCaps);
    for (int height : {47, 94, 118, 213}) {
        onPdf.setFont(serif(height));
        const QFontMetrics metrics(onPdf.font(), &pdf);
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), height - 0.5, 0.5) << height;
    }
}

// A PDF document in a temporary folder, drawn on through surface() and written to a
// file by finish().
class ScratchPdf {
public:
    ScratchPdf()
    {
        auto doc = output::qt::PdfDocument::create(m_dir.path().toStdString(),
                                                   output::qt::FolderCreation::MustExist);
        if (doc) m_doc = std::move(*doc);
    }
    bool ready() const { return m_doc != nullptr; }
    QPainterSurface& surface() { return m_doc->surface(); }
    // The written file, named after `stem`; nothing when it could not be written.
    std::optional<std::filesystem::path> finish(std::string_view stem)
    {
        if (!m_doc->complete()) return std::nullopt;
        const auto file = m_doc->moveToFreeName(stem);
        if (!file) return std::nullopt;
        return *file;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<output::qt::PdfDocument> m_doc;
};

// The words of one PDF page with their boxes, as poppler reads them.
std::vector<std::string> wordBoxes(const std::filesystem::path& file, int page)
{
    const std::string p = std::to_string(page);
    const std::string html =
        output_qt_test::commandOutput("pdftotext -bbox -f " + p + " -l " + p + " " +
                                      output_qt_test::shellQuoted(file.string()) + " -")
            .value_or("");
    std::vector<std::string> words;
    const std::regex word("<word [^>]*>[^<]*</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back(it->str());
    return words;
}

// On a PDF page texts that follow each other are written together; every glyph must
// still land where it lands when each text is written on its own (here: a box drawn
// after each text lets the held-back drawings out and keeps the texts apart). Far jumps
// after texts that end between pixels, turned texts and colour changes are where a
// gathered page could go astray.
TEST_F(SurfaceTest, TextsWrittenTogetherOnAPdfPageLandWhereSingleTextsLand)
{
    ScratchPdf scratch;
    ASSERT_TRUE(scratch.ready());
    QPainterSurface& pdf = scratch.surface();
    struct Text {
        int x, y, rotation;
        output::Rgb colour;
        const char* text;
    };
    const Text texts[] = {
        {150, 200, 0, output::Black, "Mittwoch"},    {2000, 3250, 0, output::Black, "Jänner"},
        {60, 3450, 0, output::Black, "Wf 12"},       {1667, 167, 0, output::Red, "Ostermontag"},
        {2350, 1500, 1800, output::Black, "Montag"}, {1250, 1550, 1800, output::Black, "17"},
        {400, 2500, 2700, output::Blue, "KW 52"},    {410, 500, 2700, output::Blue, "Dezember"},
        {2250, 50, 0, output::Black, "Überschrift"},
    };
    for (bool apart : {true, false}) {
        for (const Text& t : texts) {
            pdf.setColor(t.colour);
            pdf.setFont(serif(59, t.rotation));
            pdf.drawText(t.x, t.y, t.text);
            if (apart) pdf.drawBox(10, 10, 20, 12);
        }
        pdf.newFrame();
    }
    const auto file = scratch.finish("texts");
    ASSERT_TRUE(file);
    const auto single = wordBoxes(*file, 1);
    EXPECT_EQ(single.size(), 11u);  // "Wf 12" and "KW 52" are two words each
    EXPECT_EQ(wordBoxes(*file, 2), single);
}

// On a PDF page lines of one pen are gathered into one path, and a line may move before
// drawings of other pens; where lines cross, the one drawn last must still lie on top,
// and lines of a pen that never come near others are all drawn. Grey levels as poppler
// renders them: red about 76, green about 150.
TEST_F(SurfaceTest, CrossingLinesOfTwoPensKeepTheirOrderOnAPdfPage)
{
    ScratchPdf scratch;
    ASSERT_TRUE(scratch.ready());
    QPainterSurface& pdf = scratch.surface();
    pdf.setPen(9);
    struct Line {
        output::Rgb colour;
        int x1, y1, x2, y2;
    };
    const Line lines[] = {
        {output::Red, 100, 300, 700, 300},   {output::Green, 400, 100, 400, 500},
        {output::Red, 100, 600, 700, 600},   {output::Red, 300, 400, 500, 400},
        {output::Green, 900, 100, 900, 500}, {output::Red, 1100, 100, 1100, 500},
    };
    for (const Line& l : lines) {
        pdf.setColor(l.colour);
        pdf.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    pdf.newFrame();
    const auto file = scratch.finish("lines");
    ASSERT_TRUE(file);
    const auto page = output_qt_test::renderPage(*file, 1, 300, "-x 0 -y 0 -W 1200 -H 700");
    ASSERT_TRUE(page);
    const auto grey = [&](int x, int y) { return int(page->pixels[y * page->width + x]); };
    EXPECT_NEAR(grey(400, 300), 150, 10) << "green crossed the red line after it";
    EXPECT_NEAR(grey(400, 400), 76, 10) << "red crossed the green line after it";
    EXPECT_NEAR(grey(600, 600), 76, 10);
    EXPECT_NEAR(grey(900, 300), 150, 10);
    EXPECT_NEAR(grey(1100, 300), 76, 10);
    EXPECT_EQ(grey(800, 300), 255);
}

TEST_F(SurfaceTest, FaceAndWeightReachFontconfig)
{
    surface.setFont(serif(30, 0, output::Normal));
    EXPECT_EQ(QFontInfo(surface.font()).family(), "Liberation Serif");
    EXPECT_FALSE(QFontInfo(surface.font()).bold());
    surface.setFont(serif(30, 0, output::Bold));
    EXPECT_TRUE(QFontInfo(surface.font()).bold());
    surface.setFont(serif(30, 0, output::ExtraBold));
    EXPECT_EQ(surface.font().weight(), QFont::ExtraBold);
}

TEST_F(SurfaceTest, TextWidthIsTheAdvanceAndIgnoresTheRotation)
{
    surface.setFont(serif(30));
    const int upright = surface.textWidth("Mittwoch");
    EXPECT_EQ(upright, QFontMetrics(surface.font(), &image).horizontalAdvance("Mittwoch"));
    surface.setFont(serif(30, output::RunningDown));
    EXPECT_EQ(surface.textWidth("Mittwoch"), upright);
    EXPECT_EQ(surface.textWidth(""), 0);
}

TEST_F(SurfaceTest, TextIsUtf8AndEmptyTextDrawsNothing)
{
    surface.setFont(serif(30));
    EXPECT_EQ(surface.textWidth("\u00C4"),
              QFontMetrics(surface.font(), &image).horizontalAdvance(QChar(0xC4)));
    surface.drawText(10, 10, "");
    EXPECT_TRUE(inkBox(drawn()).isNull());
}

TEST_F(SurfaceTest, TextAndPenShareTheColourAndTheBackgroundStaysTransparent)
{
    surface.setFill(output::FirstStockBrushFill + 4);  // black
    surface.fillBox(100, 100, 199, 199);
    surface.setColor(output::Red);
    surface.setFont(serif(60));
    surface.drawText(90, 110, "HH");
    const QImage& result = drawn();
    int red = 0, other = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x) {
            const QRgb p = result.pixel(x, y);
            if (p == qRgb(255, 0, 0)) ++red;
            // red text edges blend into black; anything else is a painted background
            else if (qGreen(p) != 0 || qBlue(p) != 0)
                ++other;
        }
    EXPECT_GT(red, 100) << "text not in the current colour";
    EXPECT_EQ(other, 0) << "text background painted over the black box";
}

// A box takes x2 + 1 and y2 + 1, so it covers both corners it is given.
TEST_F(SurfaceTest, BoxCoversBothCornerPixelsAndLeavesTheInsideAlone)
{
    surface.drawBox(10, 20, 30, 25);
    const QImage& result = drawn();
    EXPECT_EQ(inkBox(result), QRect(QPoint(10, 20), QPoint(30, 25)));
    EXPECT_TRUE(dark(result, 30, 25));
    EXPECT_TRUE(white(result, 20, 22)) << "a drawn box is hollow";
}

TEST_F(SurfaceTest, FilledBoxCoversTheSamePixelsSolidly)
{
    surface.setFill(output::SolidFill);
    surface.fillBox(10, 20, 30, 25);
    const QImage& result = drawn();
    EXPECT_EQ(inkBox(result), QRect(QPoint(10, 20), QPoint(30, 25)));
    for (int y = 20; y <= 25; ++y)
        for (int x = 10; x <= 30; ++x) ASSERT_TRUE(dark(result, x, y)) << x << "," << y;
}

TEST_F(SurfaceTest, WidePenIsCentredOnTheBoxOutline)
{
    surface.setPen(5);
    surface.drawBox(100, 100, 200, 150);
    const QImage& result = drawn();
    const QRect ink = inkBox(result);
    EXPECT_NEAR(ink.left(), 98, 1);
    EXPECT_NEAR(ink.right(), 202, 1);
    EXPECT_TRUE(dark(result, 100, 125) && dark(result, 102, 125) && dark(result, 98, 125));
    EXPECT_TRUE(white(result, 104, 125));
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    QPoint lastDrawn;
};

// Names the row in test output.
void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.name;
}

class LineEndTest : public SurfaceTest, public ::testing::WithParamInterface<LineCase> {};

// A line leaves out its end point, whichever way it runs, so lines that meet end to
// end do not paint the joint twice.
TEST_P(LineEndTest, EndPointIsLeftOut)
{
    const LineCase c = GetParam();
    surface.drawLine(c.x1, c.y1, c.x2, c.y2);
    const QImage& result = drawn();
    EXPECT_TRUE(dark(result, c.x1, c.y1)) << "start point missing";
    EXPECT_TRUE(dark(result, c.lastDrawn.x(), c.lastDrawn.y())) << "line stops too early";
    EXPECT_TRUE(white(result, c.x2, c.y2)) << "end point drawn";
}

INSTANTIATE_TEST_SUITE_P(Directions, LineEndTest,
                         ::testing::Values(LineCase{"Right", 10, 10, 20, 10, {19, 10}},
                                           LineCase{"Left", 20, 10, 10, 10, {11, 10}},
                                           LineCase{"Down", 10, 10, 10, 30, {10, 29}},
                                           LineCase{"Up", 10, 30, 10, 10, {10, 11}},
                                           LineCase{"Diagonal", 10, 10, 20, 20, {19, 19}},
                                           // one step: only the start pixel remains
                                           LineCase{"OneStep", 10, 10, 11, 10, {10, 10}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SurfaceTest, PenWidthIsInDevicePixels)
{
    surface.setPen(5);
    surface.drawLine(50, 100, 300, 100);
    const QImage& result = drawn();
    int covered = 0;
    for (int y = 90; y < 110; ++y) covered += dark(result, 150, y);
    EXPECT_EQ(covered, 5);
}

TEST_F(SurfaceTest, SetColorKeepsThePenWidth)
{
    surface.setPen(3);
    surface.setColor(output::Blue);
    surface.drawLine(50, 100, 300, 100);
    const QImage& result = drawn();
    EXPECT_EQ(result.pixel(150, 101), qRgb(0, 0, 255));
    EXPECT_EQ(result.pixel(150, 99), qRgb(0, 0, 255));
}

struct FillCase {
    const char* name;
    int fill;
    QRgb centre;   // the pixel in the middle of a red-pen box filled with this
    bool uniform;  // every inside pixel the same colour
};

// Names the row in test output.
void PrintTo(const FillCase& row, std::ostream* out)
{
    *out << row.name;
}

class FillTest : public SurfaceTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, InsideOfAFilledBox)
{
    const FillCase c = GetParam();
    surface.setColor(output::Green);
    surface.setFill(c.fill);
    surface.setColor(output::Red);  // the fill follows the colour current when drawing
    surface.fillBox(100, 100, 199, 199);
    const QImage& result = drawn();
    EXPECT_EQ(result.pixel(150, 150), c.centre);
    EXPECT_EQ(result.pixel(100, 150), qRgb(255, 0, 0)) << "outline not in the pen";
    bool uniform = true;
    for (int y = 101; y < 199; ++y)
        for (int x = 101; x < 199; ++x)
            uniform = uniform && result.pixel(x, y) == result.pixel(150, 150);
    EXPECT_EQ(uniform, c.uniform);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{"Solid", 0, qRgb(255, 0, 0), true},
                      // dense patterns mix the colour with white
                      FillCase{"Pattern", 18, qRgb(255, 0, 0), false},
                      FillCase{"StockWhite", 37, qRgb(255, 255, 255), true},
                      FillCase{"StockLightGrey", 38, qRgb(192, 192, 192), true},
                      // the black stock brush is black whatever the colour (the planner's arrows)
                      FillCase{"StockBlack", 41, qRgb(0, 0, 0), true},
                      FillCase{"Hollow", 42, qRgb(255, 255, 255), true},
                      // a hatch leaves its ground transparent
                      FillCase{"Cross", 47, qRgb(255, 255, 255), false},
                      FillCase{"AboveTheTables", 60, qRgb(255, 0, 0), true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SurfaceTest, PolygonIsFilledAndClosed)
{
    surface.setFill(output::FirstStockBrushFill + 4);
    const DevicePoint triangle[] = {{100, 100}, {200, 100}, {150, 180}};
    surface.drawPolygon(triangle);
    const QImage& result = drawn();
    EXPECT_TRUE(dark(result, 150, 130));
    EXPECT_TRUE(white(result, 110, 170));
    EXPECT_EQ(inkBox(result), QRect(QPoint(100, 100), QPoint(200, 180)));
}

TEST_F(SurfaceTest, JobEscapesAreIgnoredOnAnImage)
{
    surface.startDocument("MV1");
    surface.setFill(output::SolidFill);
    surface.fillBox(10, 10, 20, 20);
    surface.newFrame();
    surface.fillBox(30, 30, 40, 40);
    surface.endDocument();
    const QImage& result = drawn();
    EXPECT_TRUE(dark(result, 15, 15));
    EXPECT_TRUE(dark(result, 35, 35));
    EXPECT_EQ(surface.pageCount(), 0);
}

// Coordinates and heights computed from odd settings reach the surface unchecked.
TEST_F(SurfaceTest, AbsurdValuesDrawWithoutHarm)
{
    constexpr int Big = std::numeric_limits<int>::max(), Small = std::numeric_limits<int>::min();
    surface.setFont(serif(Big));
    surface.drawText(10, 10, "A");
    surface.setFont(serif(Small, 1234, -5));
    surface.drawText(10, 10, "A");
    surface.setPen(-3, 99);
    surface.setFill(-7);
    surface.drawLine(Small, Small, Big, Big);
    surface.drawBox(Small, 0, Big, 5);
    surface.fillBox(0, Small, 5, Big);
    const DevicePoint far[] = {{Small, Small}, {Big, 0}, {0, Big}};
    surface.drawPolygon(far);
    EXPECT_TRUE(surface.finish());
}

TEST(ImageTarget, CapsAreThoseOfA96DpiScreenAndThePictureIsSaved)
{
    output::qt::ImageTarget target(794, 1123);
    const output::DeviceCaps caps = target.surface().deviceCaps();
    EXPECT_DOUBLE_EQ(caps.horzRes, 794);
    EXPECT_DOUBLE_EQ(caps.vertRes, 1123);
    EXPECT_NEAR(caps.horzRes / caps.horzSizeMm, 96 / 25.4, 1e-9);
    EXPECT_NEAR(caps.vertRes / caps.vertSizeMm, 96 / 25.4, 1e-9);

    target.surface().drawBox(10, 10, 50, 50);
    QTemporaryDir dir;
    const std::string file = dir.filePath("seite.png").toStdString();
    ASSERT_TRUE(target.savePng(file));
    QImage saved(QString::fromStdString(file));
    ASSERT_EQ(saved.size(), QSize(794, 1123));
    EXPECT_TRUE(dark(saved, 50, 50));
    EXPECT_TRUE(white(saved, 51, 51));
    EXPECT_FALSE(target.savePng(dir.filePath("kein/ordner/seite.png").toStdString()));
}

}  // namespace
