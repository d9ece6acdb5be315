// Month pictures from file to pixels: small pictures of every kind drawn through the
// picture store onto an image, each file pixel compared with what lands on the page;
// photos turned upright by their orientation tags; lossless files through the PDF writer
// without loss; and every file of the BMP conformance suite, which must be drawn or
// refused cleanly.
#include "layouts/month_picture.h"
#include "output/qt/pdf_document.h"
#include "output/qt/picture_decoder.h"
#include "output/qt/qpainter_surface.h"

#include "document/calendar_document.h"
#include "pdf_tools.h"
#include "support/bmp_builder.h"
#include "support/photo_tags.h"
#include "support/print_log.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using output::PictureOrientation;
using testing_support::bmpBytes;
using testing_support::BmpSpec;
using testing_support::writeBytes;

// 18 by 13 pixels: at a tenth of the layout scale each fills a 10 by 10 block of the
// large box, which begins at (20, 60).
constexpr int PictureWidth = 18;
constexpr int PictureHeight = 13;
constexpr int Block = 10;

QRgb paletteColour(std::uint32_t index)
{
    return qRgb(int(index * 37 % 256), int(255 - index * 11 % 256), int(index * 91 % 256));
}

std::uint32_t trueColour(int x, int y)
{
    return std::uint32_t(x * 14) << 16 | std::uint32_t(y * 19) << 8 | std::uint32_t(200 - x * 5);
}

// What the picture draws in block (x, y).
using Expected = QRgb (*)(int, int);

struct DrawnPicture {
    QImage page;
    std::vector<std::string> alerts;
};

// Loads and draws `name` as January's picture in a preview run at a tenth of the layout
// scale on a white 210 by 297 image.
DrawnPicture drawAsMonthPicture(const fs::path& file)
{
    document::CalendarDocument doc;
    doc.setSlot(document::FirstPicturePathSlot, file.string());
    QImage page(210, 297, QImage::Format_RGB32);
    page.fill(Qt::white);
    testing_support::PrintLog log;
    {
        output::qt::QPainterSurface surface(page, output::DeviceCaps{210, 297, 210, 297});
        output::PrintRun run(doc, surface, nullptr, &log);
        run.geometry.scaleX = 0.1;
        run.geometry.scaleY = 0.1;
        layouts::MonthPicture store;
        layouts::loadMonthPicture(run, store, 1);
        layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
        surface.finish();
    }
    return {page, log.alerts};
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The mean difference of two same-sized images, per channel, on white behind alpha.
double meanDifference(const QImage& a, const QImage& b)
{
    QImage ca(a.size(), QImage::Format_RGB32);
    QImage cb(b.size(), QImage::Format_RGB32);
    ca.fill(Qt::white);
    cb.fill(Qt::white);
    QPainter(&ca).drawImage(0, 0, a);
    QPainter(&cb).drawImage(0, 0, b);
    double sum = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x) sum += channelDistance(ca.pixel(x, y), cb.pixel(x, y));
    return sum / (ca.width() * ca.height());
}

class PictureRoundTrip : public ::testing::Test {
protected:
    PictureRoundTrip() { fs::create_directories(folder); }
    ~PictureRoundTrip() override { fs::remove_all(folder); }
    fs::path folder = fs::temp_directory_path() / ("kal-round-trip-" + std::to_string(::getpid()));
};

BmpSpec indexed(int bits, bool topDown = false, bool coreHeader = false)
{
    BmpSpec spec;
    spec.width = PictureWidth;
    spec.height = PictureHeight;
    spec.bits = bits;
    spec.topDown = topDown;
    spec.coreHeader = coreHeader;
    const std::uint32_t colours = 1u << std::min(bits, 8);
    for (std::uint32_t i = 0; i < colours; ++i) spec.palette.push_back(paletteColour(i) & 0xFFFFFF);
    spec.pixel = [colours](int x, int y) { return std::uint32_t(x * 3 + y * 5) % colours; };
    return spec;
}

QRgb expectedIndexed1(int x, int y)
{
    return paletteColour(std::uint32_t(x * 3 + y * 5) % 2);
}
QRgb expectedIndexed4(int x, int y)
{
    return paletteColour(std::uint32_t(x * 3 + y * 5) % 16);
}
QRgb expectedIndexed8(int x, int y)
{
    return paletteColour(std::uint32_t(x * 3 + y * 5) % 256);
}
QRgb expectedTrue(int x, int y)
{
    return 0xFF000000u | trueColour(x, y);
}

QImage trueColourImage()
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) image.setPixel(x, y, expectedTrue(x, y));
    return image;
}

std::vector<std::byte> encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    std::vector<std::byte> out(std::size_t(data.size()));
    std::memcpy(out.data(), data.constData(), out.size());
    return out;
}

TEST_F(PictureRoundTrip, EveryFilePixelLandsUprightInItsColours)
{
    BmpSpec truth;
    truth.width = PictureWidth;
    truth.height = PictureHeight;
    truth.pixel = trueColour;
    BmpSpec truthDown = truth;
    truthDown.topDown = true;
    // JPEG compares whole blocks of one colour: 180 by 130 pixels, 10 by 10 a block.
    const QImage big = trueColourImage().scaled(PictureWidth * Block, PictureHeight * Block);
    const struct {
        const char* name;
        std::vector<std::byte> bytes;
        Expected expected;
        int tolerance;
    } cases[] = {
        {"one.bmp", bmpBytes(indexed(1)), expectedIndexed1, 0},
        {"four.bmp", bmpBytes(indexed(4)), expectedIndexed4, 0},
        {"eight.bmp", bmpBytes(indexed(8)), expectedIndexed8, 0},
        {"eightdown.bmp", bmpBytes(indexed(8, true)), expectedIndexed8, 0},  // rows top-down
        {"eightcore.bmp", bmpBytes(indexed(8, false, true)), expectedIndexed8,
         0},  // 12-byte header
        {"true.bmp", bmpBytes(truth), expectedTrue, 0},
        {"truedown.bmp", bmpBytes(truthDown), expectedTrue, 0},
        {"true.png", encoded(trueColourImage(), "png"), expectedTrue, 0},
        {"true.jpg", encoded(big, "jpeg"), expectedTrue, 24},
    };
    for (const auto& c : cases) {
        writeBytes(folder / c.name, c.bytes);
        const DrawnPicture drawn = drawAsMonthPicture(folder / c.name);
        EXPECT_TRUE(drawn.alerts.empty())
            << c.name << ": " << (drawn.alerts.empty() ? "" : drawn.alerts[0]);
        int wrong = 0;
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x) {
                const QRgb got =
                    drawn.page.pixel(20 + x * Block + Block / 2, 60 + y * Block + Block / 2);
                if (channelDistance(got, c.expected(x, y)) > c.tolerance && ++wrong < 4)
                    ADD_FAILURE() << c.name << " pixel " << x << "," << y << ": " << std::hex << got
                                  << " instead of " << c.expected(x, y);
            }
        // Nothing outside the box's picture area.
        EXPECT_EQ(drawn.page.pixel(19, 100), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(drawn.page.pixel(100, 59), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(drawn.page.pixel(100, 60 + 130), qRgb(255, 255, 255)) << c.name;
    }
}

// Six blocks of clearly different colours, three across and two down, each `block`
// pixels square: a picture that looks different after every turn and mirror.
QRgb blockColour(int bx, int by)
{
    static const QRgb colours[2][3] = {
        {qRgb(230, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 230)},
        {qRgb(240, 220, 20), qRgb(220, 30, 220), qRgb(20, 220, 220)}};
    return colours[by][bx];
}

QImage uprightBlocks(int block)
{
    QImage image(3 * block, 2 * block, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, blockColour(x / block, y / block));
    return image;
}

// What a camera stores for `upright` when it writes `orientation` into the tag: the
// picture that, turned as the tag says, is `upright` again.
QImage storedFor(const QImage& upright, PictureOrientation orientation)
{
    const int w = upright.width();
    const int h = upright.height();
    const bool swaps = output::swapsSides(orientation);
    QImage stored(swaps ? h : w, swaps ? w : h, QImage::Format_RGB32);
    const int sw = stored.width();
    const int sh = stored.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x;
            int sy = y;
            switch (orientation) {
            case PictureOrientation::Upright: break;
            case PictureOrientation::MirrorAcross: sx = sw - 1 - x; break;
            case PictureOrientation::Turn180:
                sx = sw - 1 - x;
                sy = sh - 1 - y;
                break;
            case PictureOrientation::MirrorDown: sy = sh - 1 - y; break;
            case PictureOrientation::Transpose:
                sx = y;
                sy = x;
                break;
            case PictureOrientation::TurnRight:
                sx = y;
                sy = sh - 1 - x;
                break;
            case PictureOrientation::Transverse:
                sx = sw - 1 - y;
                sy = sh - 1 - x;
                break;
            case PictureOrientation::TurnLeft:
                sx = sw - 1 - y;
                sy = x;
                break;
            }
            stored.setPixel(sx, sy, upright.pixel(x, y));
        }
    return stored;
}

TEST_F(PictureRoundTrip, PhotosStandUprightWhateverTheirOrientationTag)
{
    // Small: drawn with its own pixels; large: shrunk while it is read (a JPEG at half
    // size by the library), both before the turn.
    for (const int block : {16, 160}) {
        for (int tag = 1; tag <= 8; ++tag) {
            const auto orientation = static_cast<PictureOrientation>(tag);
            SCOPED_TRACE("orientation " + std::to_string(tag) + ", blocks of " +
                         std::to_string(block));
            const QImage stored = storedFor(uprightBlocks(block), orientation);
            const fs::path file = folder / ("photo" + std::to_string(tag) + ".jpg");
            writeBytes(file, testing_support::withExifSegment(encoded(stored, "jpeg"),
                                                              testing_support::exifBlock(tag)));
            const DrawnPicture drawn = drawAsMonthPicture(file);
            ASSERT_TRUE(drawn.alerts.empty()) << drawn.alerts[0];
            // Upright, 3 by 2 blocks fill the box's width: 180 by 120 from (20, 65).
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 3; ++bx) {
                    const QRgb got = drawn.page.pixel(20 + 60 * bx + 30, 65 + 60 * by + 30);
                    EXPECT_LE(channelDistance(got, blockColour(bx, by)), 24)
                        << "block " << bx << "," << by << ": " << std::hex << got;
                }
            EXPECT_EQ(drawn.page.pixel(100, 62), qRgb(255, 255, 255));
            EXPECT_EQ(drawn.page.pixel(100, 187), qRgb(255, 255, 255));
        }
    }
}

TEST_F(PictureRoundTrip, PngOrientationChunkTurnsThePictureToo)
{
    const QImage stored = storedFor(uprightBlocks(16), PictureOrientation::TurnLeft);
    writeBytes(folder / "tagged.png", testing_support::withExifChunk(
                                          encoded(stored, "png"), testing_support::exifBlock(8)));
    const DrawnPicture drawn = drawAsMonthPicture(folder / "tagged.png");
    ASSERT_TRUE(drawn.alerts.empty());
    for (int by = 0; by < 2; ++by)
        for (int bx = 0; bx < 3; ++bx)
            EXPECT_EQ(drawn.page.pixel(20 + 60 * bx + 30, 65 + 60 * by + 30), blockColour(bx, by));
}

// The library writes a JPEG's rows straight into the image's pixels: the fourth byte must
// be opaque, as Format_RGB32 wants it, at the picture's own size (rows copied as they
// are) and shrunk, in colour and in grey.
TEST(PictureDecoder, JpegRowsArriveAsOpaquePixelsInTheirColours)
{
    const QImage colour = uprightBlocks(16);
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    for (const QImage* source : {&colour, &grey}) {
        for (const QSize target : {QSize(48, 32), QSize(24, 16)}) {
            SCOPED_TRACE(std::string(source == &grey ? "grey" : "colour") + " at " +
                         std::to_string(target.width()));
            const std::vector<std::byte> bytes = encoded(*source, "jpeg");
            const output::qt::DecodedPicture decoded = output::qt::decodePicture(
                {"photo.jpg", output::PictureFormat::Jpeg, bytes}, target);
            ASSERT_EQ(decoded.outcome, output::PictureOutcome::Drawn);
            ASSERT_EQ(decoded.image.size(), target);
            ASSERT_EQ(decoded.image.format(), QImage::Format_RGB32);
            int transparent = 0;
            for (int y = 0; y < target.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(decoded.image.constScanLine(y));
                for (int x = 0; x < target.width(); ++x) transparent += qAlpha(line[x]) != 255;
            }
            EXPECT_EQ(transparent, 0);
            const int block = target.width() / 3;
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 3; ++bx) {
                    const QRgb got =
                        decoded.image.pixel(block * bx + block / 2, block * by + block / 2);
                    const QRgb want = source->pixel(16 * bx + 8, 16 * by + 8);
                    EXPECT_LE(channelDistance(got, want), 24) << "block " << bx << "," << by;
                }
        }
    }
}

TEST(PictureDecoder, BigPicturesAreShrunkToTheirRectangleByArea)
{
    const QImage photo = trueColourImage().scaled(1800, 1300);
    for (const char* format : {"bmp", "jpeg", "png"}) {
        const std::vector<std::byte> bytes = encoded(photo, format);
        const auto kind = std::string(format) == "bmp"   ? output::PictureFormat::Bmp
                          : std::string(format) == "png" ? output::PictureFormat::Png
                                                         : output::PictureFormat::Jpeg;
        const output::qt::DecodedPicture decoded =
            output::qt::decodePicture({"photo", kind, bytes}, QSize(180, 130));
        ASSERT_EQ(decoded.outcome, output::PictureOutcome::Drawn) << format;
        EXPECT_EQ(decoded.image.size(), QSize(180, 130)) << format;
        // Each result pixel averages the 10 by 10 block of one colour it covers.
        EXPECT_LE(channelDistance(decoded.image.pixel(15, 25), expectedTrue(1, 2)), 3) << format;
    }
    // A small picture keeps its pixels; the painter stretches it.
    const output::qt::DecodedPicture small = output::qt::decodePicture(
        {"photo.bmp", output::PictureFormat::Bmp, encoded(photo, "bmp")}, QSize(4000, 3000));
    EXPECT_EQ(small.image.size(), QSize(1800, 1300));
    // Three pixels across into two: each takes two thirds of its own and one third of
    // the middle one; the same down, with rows stored bottom-up.
    BmpSpec strip;
    strip.width = 3;
    strip.height = 3;
    strip.pixel = [](int x, int y) { return std::uint32_t(x * 90) << 16 | std::uint32_t(y * 90); };
    const std::vector<std::byte> stripBytes = bmpBytes(strip);
    const output::qt::DecodedPicture shrunk = output::qt::decodePicture(
        {"strip.bmp", output::PictureFormat::Bmp, stripBytes}, QSize(2, 2));
    ASSERT_EQ(shrunk.image.size(), QSize(2, 2));
    EXPECT_EQ(shrunk.image.pixel(0, 0), qRgb(30, 0, 30));
    EXPECT_EQ(shrunk.image.pixel(1, 0), qRgb(150, 0, 30));
    EXPECT_EQ(shrunk.image.pixel(0, 1), qRgb(30, 0, 150));
    // Transparency weighs the colours it is averaged with: an opaque red pixel beside a
    // clear blue one gives half-clear red, not purple.
    QImage halfClear(2, 1, QImage::Format_ARGB32);
    halfClear.setPixel(0, 0, qRgba(255, 0, 0, 255));
    halfClear.setPixel(1, 0, qRgba(0, 0, 255, 0));
    const std::vector<std::byte> clearBytes = encoded(halfClear, "png");
    const output::qt::DecodedPicture clear = output::qt::decodePicture(
        {"clear.png", output::PictureFormat::Png, clearBytes}, QSize(1, 1));
    ASSERT_EQ(clear.image.size(), QSize(1, 1));
    EXPECT_EQ(qUnpremultiply(clear.image.pixel(0, 0)), qRgba(255, 0, 0, 128));
}

// The images of a PDF as poppler extracts them, with the encoding it names for each.
struct PdfImage {
    QImage image;
    std::string encoding;  // "image" (deflated), "jpeg", ...
};

std::vector<PdfImage> pdfImages(const fs::path& pdf, const fs::path& folder)
{
    using output_qt_test::commandOutput;
    using output_qt_test::shellQuoted;
    std::vector<PdfImage> images;
    const auto list = commandOutput("pdfimages -list " + shellQuoted(pdf.string()));
    if (!list || !commandOutput("pdfimages -png " + shellQuoted(pdf.string()) + " " +
                                shellQuoted((folder / "image").string())))
        return images;
    std::istringstream lines(*list);
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(lines, line);) ++skipped;  // the heads
    for (int n = 0; std::getline(lines, line); ++n) {
        std::istringstream fields(line);
        std::string page, num, type, width, height, color, comp, bpc, enc;
        fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc;
        if (type != "image") continue;
        char name[32];
        std::snprintf(name, sizeof name, "image-%03d.png", n);
        images.push_back({QImage(QString::fromStdString((folder / name).string())), enc});
    }
    return images;
}

TEST_F(PictureRoundTrip, LosslessFilesReachThePdfWithEveryPixelJpegStaysJpeg)
{
    const std::vector<std::byte> palette = bmpBytes(indexed(4));
    const std::vector<std::byte> png = encoded(trueColourImage(), "png");
    const QImage big = trueColourImage().scaled(PictureWidth * Block, PictureHeight * Block);
    const std::vector<std::byte> jpeg = encoded(big, "jpeg");
    const struct {
        const char* name;
        output::PictureFormat format;
        const std::vector<std::byte>& bytes;
        Expected expected;  // per pixel of the picture; nullptr: the JPEG
        const char* encoding;
    } cases[] = {
        {"clip-art.bmp", output::PictureFormat::Bmp, palette, expectedIndexed4, "image"},
        {"drawing.png", output::PictureFormat::Png, png, expectedTrue, "image"},
        {"photo.jpg", output::PictureFormat::Jpeg, jpeg, nullptr, "jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const fs::path pdf = fs::path(dir.path().toStdString()) / "bild.pdf";
        {
            QPdfWriter writer(QString::fromStdString(pdf.string()));
            writer.setResolution(300);
            output::qt::QPainterSurface surface(writer, output::qt::PdfPageCaps);
            // Larger than the picture: the PDF keeps the picture's own pixels.
            EXPECT_EQ(surface.drawPicture({c.name, c.format, c.bytes}, 100, 100, 1800, 1300),
                      output::PictureOutcome::Drawn);
            ASSERT_TRUE(surface.finish());
        }
        const std::vector<PdfImage> images = pdfImages(pdf, dir.path().toStdString());
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].encoding, c.encoding);
        const QImage& got = images[0].image;
        if (!c.expected) {
            // The JPEG written again at the PDF writer's quality stays close to the picture
            // it was decoded to (this one, with sharp edges between blocks of colour, is
            // a hard case for JPEG; 2 of 255 levels on average).
            const output::qt::DecodedPicture decoded =
                output::qt::decodePicture({c.name, c.format, c.bytes}, QSize(1800, 1300));
            ASSERT_EQ(got.size(), decoded.image.size());
            EXPECT_LT(meanDifference(got, decoded.image), 3.0);
            continue;
        }
        ASSERT_EQ(got.size(), QSize(PictureWidth, PictureHeight));
        int wrong = 0;
        for (int y = 0; y < PictureHeight; ++y)
            for (int x = 0; x < PictureWidth; ++x)
                wrong += (got.pixel(x, y) | 0xFF000000u) != (c.expected(x, y) | 0xFF000000u);
        EXPECT_EQ(wrong, 0);
    }
}

// The conformance suite lies beside the repository (../shared/testdata/bmpsuite) or where
// KAL_BMPSUITE_DIR says.
fs::path suiteFolder()
{
    if (const char* dir = std::getenv("KAL_BMPSUITE_DIR")) return dir;
    return fs::path(KAL_SOURCE_DIR) / ".." / "shared" / "testdata" / "bmpsuite";
}

struct SuiteFile {
    std::string file;
    char group = 0;
    std::string compression;
    std::string reference;
};

std::vector<SuiteFile> suiteIndex(const fs::path& folder)
{
    std::ifstream in(folder / "INDEX.tsv");
    std::vector<SuiteFile> files;
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() < 11 || fields[1].size() != 1) continue;
        files.push_back({fields[0], fields[1][0], fields[8], fields[10]});
    }
    return files;
}

std::vector<std::byte> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    std::memcpy(out.data(), chars.data(), chars.size());
    return out;
}

TEST(BmpSuite, EveryFileIsDrawnOrRefusedCleanly)
{
    const fs::path folder = suiteFolder();
    if (!fs::exists(folder / "INDEX.tsv"))
        GTEST_SKIP() << "BMP conformance suite not found at " << folder
                     << " (set KAL_BMPSUITE_DIR)";
    const std::vector<SuiteFile> files = suiteIndex(folder);
    ASSERT_GT(files.size(), 50u);
    for (const SuiteFile& f : files) {
        SCOPED_TRACE(f.file);
        const DrawnPicture drawn = drawAsMonthPicture(folder / f.file);
        // Files outside the three groups (an OS/2 bitmap array) must only do no harm.
        const bool compressed = !f.compression.empty() && f.compression != "0";
        if (compressed) {
            ASSERT_EQ(drawn.alerts.size(), 1u);
            EXPECT_NE(drawn.alerts[0].find("komprimierte Datei"), std::string::npos);
        }
        if (f.group == 'b') {
            EXPECT_EQ(drawn.alerts.size(), 1u);
        }
        // Unusual files may be refused; those drawn must look right too, among them the
        // palette picture with the older header whose table is shorter than 256 entries.
        if (f.file == "q/pal8os2sp.bmp") {
            EXPECT_TRUE(drawn.alerts.empty());
        }
        if (compressed || (f.group != 'g' && f.group != 'q')) continue;
        if (f.group == 'q' && !drawn.alerts.empty()) continue;
        // Its reference shows the colours of its embedded colour profile, which a
        // printout ignores as it ignores every file's profile.
        if (f.file == "q/rgb24prof2.bmp") continue;
        EXPECT_TRUE(drawn.alerts.empty()) << drawn.alerts.front();
        // Drawn at its own size, the picture looks like its reference rendering.
        const std::vector<std::byte> bytes = fileBytes(folder / f.file);
        const output::qt::DecodedPicture decoded = output::qt::decodePicture(
            {f.file, output::PictureFormat::Bmp, bytes}, QSize(10000, 10000));
        ASSERT_EQ(decoded.outcome, output::PictureOutcome::Drawn);
        const QImage reference(QString::fromStdString((folder / f.reference).string()));
        // The reference of a picture with non-square pixels shows it stretched; such a
        // picture is only required to decode. Some references widen 5-bit channels
        // differently: a small mean difference is allowed, far below what a picture
        // upside down or in wrong colours gives.
        if (decoded.image.size() != reference.size()) continue;
        EXPECT_LT(meanDifference(decoded.image, reference), 6.0);
    }
}

}  // namespace
