// Month pictures from file to pixels: small pictures of every kind drawn through the
// picture store onto an image, each file pixel compared with what lands on the page;
// and every file of the BMP conformance suite, which must be drawn or refused cleanly.
#include "layouts/month_picture.h"
#include "output/qt/picture_decoder.h"
#include "output/qt/qpainter_surface.h"

#include "document/calendar_document.h"
#include "support/bmp_builder.h"
#include "support/print_log.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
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

TEST(PictureDecoder, BigPicturesAreScaledDownToTheirRectangle)
{
    const QImage photo = trueColourImage().scaled(1800, 1300);
    const std::vector<std::byte> bytes = encoded(photo, "bmp");
    for (const auto format : {output::PictureFormat::Bmp}) {
        const output::qt::DecodedPicture decoded =
            output::qt::decodePicture({"photo.bmp", format, bytes}, QSize(180, 130));
        ASSERT_EQ(decoded.outcome, output::PictureOutcome::Drawn);
        EXPECT_EQ(decoded.image.size(), QSize(180, 130));
    }
    // A small picture keeps its pixels; the painter stretches it.
    const output::qt::DecodedPicture small = output::qt::decodePicture(
        {"photo.bmp", output::PictureFormat::Bmp, bytes}, QSize(4000, 3000));
    EXPECT_EQ(small.image.size(), QSize(1800, 1300));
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
        if (f.group != 'g' || compressed) continue;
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
