// The month picture store: names, alerts, measurements, palettes and the fit into the
// box, drawn into recording surfaces at one device unit per tenth of a millimetre.
#include "layouts/month_picture.h"

#include "document/calendar_document.h"
#include "support/bmp_builder.h"
#include "support/photo_tags.h"
#include "support/print_log.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layouts::PaletteEntry;
using testing_support::bmpBytes;
using testing_support::BmpSpec;
using testing_support::ByteVector;
using testing_support::Op;
using testing_support::PrintLog;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;
using testing_support::writeBytes;

// A picture of width by height pixels at `bits` per pixel, changed further by `change`.
template <typename Change>
BmpSpec bmp(int width, int height, int bits, Change change)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    // The change runs last, so it can override the size and depth just set as well as fields such
    // as declaredHeight, which make the header disagree with the rows.
    change(spec);
    return spec;
}

BmpSpec bmp(int width, int height, int bits = 24)
{
    return bmp(width, height, bits, [](BmpSpec&) {});
}

// Begins with a blank because the expected alert is the file name with this text appended. The
// bars belong to the expected string.
const std::string CompressedText =
    " ist eine komprimierte Datei,|welche von diesem Programm nicht unterstützt wird !|"
    "Verwandeln Sie die BMP - Datei mit Ihrem Zeichenprogramm|in eine unkomprimierte BMP - Datei!";

// Gives each test a scratch folder as the current directory, so pictures can be written and loaded
// by bare relative names. The document, window, log and store last for the whole test: a second
// load sees what the first one left in the store, and alerts pile up until a test clears them.
class MonthPictureTest : public ::testing::Test {
protected:
    MonthPictureTest()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the path, which works because the destructor deletes it
        // each time.
        folder = fs::temp_directory_path() / ("kal-month-picture-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        previous = fs::current_path();
        fs::current_path(folder);
        doc.setSlot(document::CalendarYearTextSlot, "2026");
    }
    // Runs after the test body. The loops in the tests clear log.alerts but not log.alertIcons, so
    // this check also covers alerts whose texts were already dropped.
    ~MonthPictureTest() override
    {
        // Every alert of the picture store shows the icon 1.
        for (document::AlertIcon icon : log.alertIcons)
            EXPECT_EQ(icon, document::AlertIcon::Exclamation);
        // The process must leave the folder before it is deleted; otherwise the next fixture would
        // ask for a current directory that no longer exists.
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // Loads January's picture named `name` in a preview run on `surface`.
    void load(const std::string& name, RecordingSurface& surface)
    {
        // Month 1 reads its name from the first picture slot, so the slot has to be filled before
        // the load.
        doc.setSlot(document::FirstPicturePathSlot, name);
        // The run ends with this function. Tests that also draw therefore build their own run and
        // keep it across both calls.
        output::PrintRun run(doc, surface, nullptr, &log);
        layouts::loadMonthPicture(run, store, 1);
    }
    void load(const std::string& name) { load(name, window); }

    fs::path folder;
    fs::path previous;
    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    PrintLog log;
    layouts::MonthPicture store;
};

TEST(PictureNames, BmpUnlessTheNameSaysPngOrJpeg)
{
    const struct {
        const char* given;
        const char* resolved;
    } cases[] = {
        {"Januar", "Januar.BMP"},  // no extension: ".BMP" appended
        {"bild.bmp", "bild.bmp"},  // any case, no second extension
        {"BILD.Bmp", "BILD.Bmp"},
        {"", ".BMP"},              // empty stays empty but for the extension
        {"foto.png", "foto.png"},  // PNG and JPEG names as they stand
        {"FOTO.JPG", "FOTO.JPG"},
        {"foto.Jpeg", "foto.Jpeg"},
        {"foto.png.txt", "foto.png.txt.BMP"},  // only the end of the name counts
        {"bmp", "bmp.BMP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layouts::resolvedPictureName(c.given), c.resolved) << c.given;
    EXPECT_EQ(layouts::pictureFormatOf("a.PNG"), output::PictureFormat::Png);
    EXPECT_EQ(layouts::pictureFormatOf("a.jpeg"), output::PictureFormat::Jpeg);
    // A format that is neither PNG nor JPEG falls back to Bmp.
    EXPECT_EQ(layouts::pictureFormatOf("a.gif"), output::PictureFormat::Bmp);
}

// The length is counted after the extension has been added. "x" becomes "x.BMP" with five
// characters and alerts, while an empty name becomes ".BMP" with four and stays silent, so an
// unset picture slot does not bother the user.
TEST_F(MonthPictureTest, MissingFilesAlertOnlyForNamesLongerThanFourCharacters)
{
    const struct {
        const char* name;
        const char* alert;  // nullptr: none
    } cases[] = {
        {"Januar", "Januar.BMP konnte nicht gefunden werden!"},
        {"weg.png", "weg.png konnte nicht gefunden werden!"},
        {"", nullptr},  // ".BMP": four characters
        {".bmp", nullptr},
        {"x", "x.BMP konnte nicht gefunden werden!"},
    };
    for (const auto& c : cases) {
        log.alerts.clear();
        load(c.name);
        // A silent case still loads nothing: the absence of an alert does not mean that there is a
        // picture.
        EXPECT_FALSE(store.loaded) << c.name;
        // Comparing the whole vector also proves that the alert came exactly once.
        if (c.alert)
            EXPECT_EQ(log.alerts, std::vector<std::string>{c.alert}) << c.name;
        else
            EXPECT_TRUE(log.alerts.empty()) << c.name;
    }
}

TEST_F(MonthPictureTest, RefusedFilesAlertNamingTheFileAndLoadNothing)
{
    const std::string damaged =
        " ist beschädigt oder kein lesbares Bild.|Die Seite erscheint ohne dieses Bild.";
    const std::string tooLarge =
        " ist zu groß für dieses Programm.|Die Seite erscheint ohne dieses Bild.";
    const BmpSpec rle = bmp(4, 2, 8, [](BmpSpec& s) {
        s.compression = 1;
        s.palette.assign(4, 0);
    });
    const BmpSpec bitfields = bmp(2, 2, 16, [](BmpSpec& s) { s.compression = 3; });
    // Four pixels of 24 bits make rows of 12 bytes, so 400 declared rows need 4800 bytes where the
    // file holds only 48.
    const BmpSpec claimsMore = bmp(4, 4, 24, [](BmpSpec& s) { s.declaredHeight = 400; });
    // The file header takes 14 bytes and the info header 40, so rows cannot start before byte 54;
    // 20 points into the header itself.
    const BmpSpec offsetInHeader = bmp(2, 2, 24, [](BmpSpec& s) { s.pixelOffset = 20; });
    const BmpSpec offsetPastEnd = bmp(2, 2, 24, [](BmpSpec& s) { s.pixelOffset = 5000; });
    // At 24 bits this claims rows of 90000 bytes and 2.7 billion bytes in all. The file lacks
    // those rows too, so getting the "too large" text instead of the "damaged" one shows that the
    // size limit is tested before the file length.
    const BmpSpec enormous = bmp(2, 2, 24, [](BmpSpec& s) {
        s.declaredWidth = 30000;
        s.declaredHeight = 30000;
    });
    const BmpSpec noWidth = bmp(2, 2, 24, [](BmpSpec& s) { s.declaredWidth = 0; });
    std::vector<std::byte> oddDepthBytes = bmpBytes(bmp(2, 2));
    // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header, then 14 into
    // the info header. 24 becomes 7, a depth BMP does not have, while the rest of the file stays
    // as built.
    oddDepthBytes[28] = std::byte{7};
    // A PNG header that claims 4294967295 pixels each way: the product overflowed once.
    std::vector<std::byte> hugePng(33, std::byte{0xFF});
    // Eight signature bytes, the chunk length 13 and the type IHDR. They replace the first 16 of
    // the 33 bytes; the 0xFF left behind them fills width and height, and also the depth and the
    // checksum, yet the size alone decides the alert.
    const unsigned char pngStart[] = {0x89, 'P', 'N', 'G', 13,  10,  26,  10,
                                      0,    0,   0,   13,  'I', 'H', 'D', 'R'};
    for (std::size_t i = 0; i < sizeof pngStart; ++i) hugePng[i] = std::byte{pngStart[i]};
    const struct {
        // The extension picks the reader, not the contents: a BMP under a .png name is refused as
        // a damaged PNG.
        const char* name;
        std::vector<std::byte> bytes;
        // The compression field lies at offset 30. The 20-byte and the empty file end before it
        // and still get the compression text, so that test comes ahead of the one for damage.
        std::string alert;
    } cases[] = {
        {"rle.bmp", bmpBytes(rle), CompressedText},              // run-length 8-bit
        {"bitfields.bmp", bmpBytes(bitfields), CompressedText},  // any non-zero compression
        {"short.bmp", std::vector<std::byte>(20, std::byte{'B'}), CompressedText},  // blanks
        {"empty.bmp", {}, CompressedText},
        {"claims.bmp", bmpBytes(claimsMore), damaged},  // rows beyond the end
        {"inheader.bmp", bmpBytes(offsetInHeader), damaged},
        {"pastend.bmp", bmpBytes(offsetPastEnd), damaged},
        {"nowidth.bmp", bmpBytes(noWidth), damaged},
        {"depth7.bmp", oddDepthBytes, damaged},
        {"huge.bmp", bmpBytes(enormous), tooLarge},  // refused before any pixel
        {"huge.png", hugePng, tooLarge},
        {"notpng.png", bmpBytes(BmpSpec{}), damaged},  // a BMP named .png
        {"notjpeg.jpg",
         {std::byte{0xFF}, std::byte{0xD8}, std::byte{0xFF}, std::byte{0xD9}},
         damaged},
    };
    for (const auto& c : cases) {
        writeBytes(c.name, c.bytes);
        log.alerts.clear();
        load(c.name);
        EXPECT_FALSE(store.loaded) << c.name;
        EXPECT_EQ(log.alerts, std::vector<std::string>{c.name + c.alert}) << c.name;
    }
}

// Width and height are expected as the viewer sees the picture, after the orientation is applied.
// Tags 5, 6 and 8 swap the sides, so 70 x 50 becomes 50 x 70; tag 3 turns by 180 degrees and keeps
// them. A top-down BMP stores a negative height, which must come out positive.
TEST_F(MonthPictureTest, MeasuresEveryHeaderFormUprightWithPositiveSizes)
{
    using testing_support::ByteOrder;
    using testing_support::exifBlock;
    using testing_support::jpegHeader;
    using testing_support::pngHeader;
    using testing_support::withExifChunk;
    using testing_support::withExifSegment;
    using O = output::PictureOrientation;
    ByteVector eXIfAfterData = pngHeader(300, 200);  // an eXIf chunk behind IEND counts for nothing
    // Were this tag read, the picture would measure 200 x 300 and turn right; the late.png case
    // expects 300 x 200, upright.
    testing_support::putPngChunk(eXIfAfterData, "eXIf", exifBlock(6));
    ByteVector oddTag = exifBlock(9);  // no orientation of the eight
    const struct {
        const char* name;
        ByteVector bytes;
        double width;
        double height;
        O orientation;
    } cases[] = {
        {"up.bmp", bmpBytes(bmp(30, 20)), 30, 20, O::Upright},
        {"down.bmp", bmpBytes(bmp(30, 20, 24, [](BmpSpec& s) { s.topDown = true; })), 30, 20,
         O::Upright},
        {"core.bmp",
         bmpBytes(bmp(31, 21, 8,
                      [](BmpSpec& s) {
                          // The core header has 16-bit sizes. Read as the longer header, 31 and 21
                          // would merge into a single width of 31 + 21 * 65536.
                          s.coreHeader = true;
                          s.palette = {0x102030, 0x405060};
                      })),
         31, 21, O::Upright},
        {"p.png", pngHeader(300, 200), 300, 200, O::Upright},
        {"j.JPEG", jpegHeader(70, 50), 70, 50, O::Upright},
        // A phone's portrait photo is stored on its side, with a quarter turn in its tag.
        {"phone.jpg", withExifSegment(jpegHeader(70, 50), exifBlock(6)), 50, 70, O::TurnRight},
        {"phone-mm.jpg", withExifSegment(jpegHeader(70, 50), exifBlock(8, ByteOrder::Motorola)), 50,
         70, O::TurnLeft},
        {"upside.jpg", withExifSegment(jpegHeader(70, 50), exifBlock(3)), 70, 50, O::Turn180},
        {"odd-tag.jpg", withExifSegment(jpegHeader(70, 50), oddTag), 70, 50, O::Upright},
        {"tagged.png", withExifChunk(pngHeader(300, 200), exifBlock(5)), 200, 300, O::Transpose},
        {"late.png", eXIfAfterData, 300, 200, O::Upright},
    };
    for (const auto& c : cases) {
        writeBytes(c.name, c.bytes);
        load(c.name);
        ASSERT_TRUE(store.loaded) << c.name;
        EXPECT_EQ(store.width, c.width) << c.name;
        EXPECT_EQ(store.height, c.height) << c.name;
        EXPECT_EQ(store.orientation, c.orientation) << c.name;
    }
    // The log is not cleared between these cases, so this one check covers all of them.
    EXPECT_TRUE(log.alerts.empty());
}

// The size comes from the first frame header, whatever the format allows before it:
// tables (a Huffman table shares the frame headers' marker range), comments holding
// marker-like bytes, fill bytes and markers without a length.
TEST_F(MonthPictureTest, JpegSizeComesFromTheFirstFrameHeaderWhateverPrecedesIt)
{
    using testing_support::putBytes;
    // The length 11 counts itself (2), the precision (1), height and width (2 each), the component
    // count (1) and one component (3). Height comes before width, high byte first: 300 is 1 * 256
    // + 44.
    const auto frame = [](unsigned marker, unsigned width, unsigned height) {
        ByteVector out;
        putBytes(out,
                 {0xFF, marker, 0, 11, 8, height >> 8, height, width >> 8, width, 1, 1, 0x11, 0});
        return out;
    };
    // A segment of `marker` whose contents look like a frame header of 1281 x 1.
    const auto segment = [](unsigned marker) {
        ByteVector out;
        // The length 9 covers its own two bytes and the seven that follow. A reader has to step
        // over the whole segment by that length; searching byte by byte for 0xFF 0xC0 would stop
        // inside it.
        putBytes(out, {0xFF, marker, 0, 9, 0xFF, 0xC0, 0, 1, 5, 1, 1});
        return out;
    };
    const auto jpeg = [](std::initializer_list<ByteVector> parts) {
        ByteVector out;
        putBytes(out, {0xFF, 0xD8});
        for (const ByteVector& part : parts) out.insert(out.end(), part.begin(), part.end());
        // A scan header ends the search for a size. With no parts given the scan follows the start
        // marker directly, which is the scan-first case.
        putBytes(out, {0xFF, 0xDA, 0, 2, 0xFF, 0xD9});
        return out;
    };
    // Together with the marker's own 0xFF this puts three of them in a row, which still introduce
    // one marker.
    const ByteVector fill{std::byte{0xFF}, std::byte{0xFF}};
    // Neither marker carries a length. Taking the two bytes after 0xD3 as one would give 0xFF01, a
    // jump of 65281 bytes past the end of the file.
    const ByteVector restartAndTem{std::byte{0xFF}, std::byte{0xD3}, std::byte{0xFF},
                                   std::byte{0x01}};
    // 0xC4, 0xC8 and 0xCC lie between 0xC0 and 0xCF like the frame headers but carry no picture
    // size, so a plain range test would measure the wrong segment. 0xC1 and 0xC2 are real frame
    // headers and count just as 0xC0 does.
    const struct {
        const char* name;
        ByteVector bytes;
        bool measured;
    } cases[] = {
        {"huffman-first.jpg", jpeg({segment(0xC4), frame(0xC0, 300, 200)}), true},
        {"arithmetic-first.jpg", jpeg({segment(0xCC), frame(0xC1, 300, 200)}), true},
        {"reserved-first.jpg", jpeg({segment(0xC8), frame(0xC2, 300, 200)}), true},
        {"comment-first.jpg", jpeg({segment(0xFE), segment(0xDB), frame(0xC0, 300, 200)}), true},
        {"fill-bytes.jpg", jpeg({fill, frame(0xC0, 300, 200)}), true},
        {"no-length.jpg", jpeg({restartAndTem, frame(0xC0, 300, 200)}), true},
        {"two-frames.jpg", jpeg({frame(0xC0, 300, 200), frame(0xC0, 10, 10)}), true},
        {"scan-first.jpg", jpeg({}), false},
        {"tables-only.jpg", jpeg({segment(0xC4), segment(0xDB)}), false},
    };
    for (const auto& c : cases) {
        writeBytes(c.name, c.bytes);
        log.alerts.clear();
        load(c.name);
        ASSERT_EQ(store.loaded, c.measured) << c.name;
        if (!c.measured) {
            EXPECT_EQ(log.alerts.size(), 1u) << c.name;
            // A refused file has no size to compare.
            continue;
        }
        EXPECT_EQ(store.width, 300) << c.name;
        EXPECT_EQ(store.height, 200) << c.name;
    }
}

// The width stays as stored and the height is multiplied by the ratio of the resolutions, down
// over across: 100 * 600 / 300 = 200. Without resolutions the pixels per millimetre serve instead:
// 5940 / 297 = 20 down against 2100 / 210 = 10 across, again a factor of 2.
TEST_F(MonthPictureTest, HeightFollowsTheDevicesLogicalResolutions)
{
    writeBytes("square.bmp", bmpBytes(bmp(100, 100)));
    const struct {
        const char* why;
        // Millimetres across and down, pixels across and down, then dots per inch across and down.
        // For the first case the pixel ratio would give about 100.02, which the exact comparison
        // below rejects.
        output::DeviceCaps caps;
        double height;
    } cases[] = {
        // An A4 page at 300 dots per inch: its pixels per millimetre differ by rounding
        // (3508/297 down, 2480/210 across), its resolutions do not.
        {"equal resolutions", {210, 297, 2480, 3508, 300, 300}, 100},
        {"twice as many dots down", {210, 297, 2480, 3508, 300, 600}, 200},
        {"no resolution given: pixels per millimetre", {210, 297, 2100, 5940}, 200},
    };
    for (const auto& c : cases) {
        // The correction is made while loading, so every device needs a load of its own; the
        // height in the store fits only the device it was loaded for.
        RecordingSurface device(c.caps);
        load("square.bmp", device);
        EXPECT_EQ(store.width, 100) << c.why;
        EXPECT_EQ(store.height, c.height) << c.why;
    }
}

// The order of search is the current folder before the calendar's folder, and within a folder the
// exact spelling before any other. Among inexact matches the sorted first wins: "januar" resolves
// to "januar.BMP", which neither file matches exactly, and capital J sorts before small j.
TEST_F(MonthPictureTest, NamesAreFoundInAnyCaseTheExactSpellingFirst)
{
    const struct {
        const char* why;
        // A trailing slash makes a folder instead of a file.
        std::vector<std::string> files;  // in the current folder, or under "kalender/"
        std::string name;
        std::string found;  // empty: nothing
    } cases[] = {
        {"appended .BMP, file in small letters", {"januar.bmp"}, "januar", "januar.bmp"},
        {"capital in the name, not in the file", {"januar.BMP"}, "Januar", "januar.BMP"},
        {"as written", {"januar.BMP"}, "januar", "januar.BMP"},
        {"two spellings, neither exact: the first sorted",
         {"januar.bmp", "Januar.BMP"},
         "januar",
         "Januar.BMP"},
        {"two spellings, one exact", {"JANUAR.BMP", "januar.bmp"}, "januar.bmp", "januar.bmp"},
        {"umlauts", {"MÄRZ.BMP"}, "märz", "MÄRZ.BMP"},
        {"photos from a camera card", {"DSC01234.JPG"}, "dsc01234.jpg", "DSC01234.JPG"},
        {"in a sub-folder", {"bilder/MAI.bmp"}, "bilder/mai.bmp", "bilder/MAI.bmp"},
        {"beside the calendar file", {"kalender/Juli.bmp"}, "juli", "kalender/Juli.bmp"},
        {"current folder first, in any case",
         {"juli.Bmp", "kalender/juli.BMP"},
         "juli",
         "juli.Bmp"},
        {"a folder of that name is no picture", {"april.bmp/"}, "April", ""},
        {"nothing like it", {"januar.bmp"}, "jan", ""},
        {"only the extension: as written only", {".bmp"}, "", ""},
    };
    for (const auto& c : cases) {
        // Files of the previous case could match the next name, so each case starts from an empty
        // tree.
        fs::remove_all(folder / "case");
        fs::create_directories(folder / "case/kalender");
        // Must be repeated in each round, because the removal above also took away the directory
        // the process was standing in.
        fs::current_path(folder / "case");
        for (const std::string& file : c.files) {
            const fs::path path(file);
            if (path.has_parent_path()) fs::create_directories(path.parent_path());
            if (file.back() != '/') writeBytes(path, bmpBytes(bmp(2, 2)));
        }
        const auto found =
            layouts::findPictureFile(layouts::resolvedPictureName(c.name), "kalender");
        // No match is turned into an empty string, so the cases can state it as an empty
        // expectation.
        EXPECT_EQ(found ? found->string() : "", c.found) << c.why;
    }
    fs::current_path(folder);
}

TEST_F(MonthPictureTest, ANameFoundInAnotherCaseLoadsTheAlertStaysForNone)
{
    writeBytes("FEBRUAR.BMP", bmpBytes(bmp(6, 4)));
    load("Februar");
    EXPECT_TRUE(store.loaded);
    // The store keeps the spelling found on disk, not the one asked for, while the alert below
    // quotes the name asked for with its extension.
    EXPECT_EQ(store.file, "FEBRUAR.BMP");
    EXPECT_EQ(store.width, 6);
    load("Maerz");
    // One entry in a log that was never cleared also proves that the first load was silent.
    EXPECT_EQ(log.alerts, std::vector<std::string>{"Maerz.BMP konnte nicht gefunden werden!"});
}

TEST_F(MonthPictureTest, PalettesOfEightBitPictures)
{
    BmpSpec spec = bmp(2, 1, 8);
    spec.palette.assign(256, 0);
    spec.palette[0] = 0x1E140A;  // red 30, green 20, blue 10 (file: 10, 20, 30, 0)
    writeBytes("all.bmp", bmpBytes(spec));
    // The table still holds 256 entries; the count in the header decides how many are taken.
    spec.coloursUsed = 16;
    writeBytes("sixteen.bmp", bmpBytes(spec));
    spec.coloursUsed = 300;  // more than a palette holds
    writeBytes("many.bmp", bmpBytes(spec));
    // The header claims 200 colours but only three follow. Their 12 bytes and one row padded to 4
    // make 16 bytes up to the end of the file, and 16 / 4 gives the expected four entries, the
    // last one made of row bytes.
    BmpSpec shortTable = bmp(2, 1, 8, [](BmpSpec& s) {
        s.coloursUsed = 200;
        s.palette.assign(3, 0x0000FF);
    });
    std::vector<std::byte> cut = bmpBytes(shortTable);  // table and rows hold 16 bytes
    writeBytes("cut.bmp", cut);
    // The older header: three-byte entries, only as many as lie in front of the rows.
    writeBytes("core.bmp", bmpBytes(bmp(2, 1, 8, [](BmpSpec& s) {
                   s.coreHeader = true;
                   // This header has no colour count, so the number comes from the gap before the
                   // rows: 756 bytes / 3 = 252 entries.
                   s.palette.assign(252, 0x1E140A);
               })));
    const struct {
        const char* name;
        std::size_t entries;
    } cases[] = {{"all.bmp", 256},
                 {"sixteen.bmp", 16},
                 {"many.bmp", 256},
                 {"cut.bmp", 4},
                 {"core.bmp", 252}};
    for (const auto& c : cases) {
        // A load without a palette leaves the old one in place, so a leftover could otherwise pass
        // for the result of this case.
        store.palette.reset();
        load(c.name);
        ASSERT_TRUE(store.palette) << c.name;
        EXPECT_EQ(store.palette->size(), c.entries) << c.name;
    }
    load("core.bmp");
    // Checking the last entry shows that the three-byte steps stay aligned through the whole
    // table.
    EXPECT_EQ(store.palette->back(), (PaletteEntry{30, 20, 10, 0}));
    load("all.bmp");
    EXPECT_EQ(store.palette->front(), (PaletteEntry{30, 20, 10, 0}));
    // A 24-bit picture brings no palette and leaves the last one in the store.
    writeBytes("true.bmp", bmpBytes(bmp(2, 2)));
    load("true.bmp");
    ASSERT_TRUE(store.palette);
    EXPECT_EQ(store.palette->size(), 256u);
}

// The picture is first scaled to the box width: 900 x 300 doubles to 1800 x 600 and is centred
// down the box. If that is too tall, the height decides: 1000 x 2600 would become 1800 x 4680, so
// it is halved to 500 x 1300 and centred across, at 200 + (1800 - 500) / 2 = 850.
TEST(PictureFit, WidthFirstThenHeightCentredInTheBox)
{
    const struct {
        const char* why;
        layouts::PictureBox box;
        // The scales stretch the box, not the picture's proportions. With scaleX 2 the box starts
        // at 400 and is 3600 wide; 1800 x 1300 keeps its size because of the height, and x is 400
        // + (3600 - 1800) / 2 = 1300.
        double width, height, scaleX, scaleY;
        // In the last case a width of 325.5 leaves a free width ending in .5; dropping that half
        // before halving gives x 362 instead of 362.25.
        layouts::PictureRect expected;
    } cases[] = {
        {"small picture enlarged to the box width",
         layouts::LargePictureBox,
         900,
         300,
         1,
         1,
         {200, 950, 1800, 600}},
        {"big picture reduced to the box width",
         layouts::LargePictureBox,
         3600,
         1000,
         1,
         1,
         {200, 1000, 1800, 500}},
        {"exactly as wide as the box: own size",
         layouts::LargePictureBox,
         1800,
         1000,
         1,
         1,
         {200, 750, 1800, 1000}},
        {"taller than the box: box height, centred across",
         layouts::LargePictureBox,
         1000,
         2600,
         1,
         1,
         {850, 600, 500, 1300}},
        {"unequal scales", layouts::LargePictureBox, 1800, 1300, 2, 1, {1300, 600, 1800, 1300}},
        {"the free width is truncated before it is halved",
         layouts::SmallPictureBox,
         651,
         1100,
         1,
         1,
         {362, 395, 325.5, 550}},
    };
    for (const auto& c : cases) {
        output::PageGeometry g;
        g.scaleX = c.scaleX;
        g.scaleY = c.scaleY;
        const layouts::PictureRect r = layouts::fitPictureInBox(c.width, c.height, c.box, g);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6) << c.why;
        EXPECT_NEAR(r.y, c.expected.y, 1e-6) << c.why;
        EXPECT_NEAR(r.width, c.expected.width, 1e-6) << c.why;
        EXPECT_NEAR(r.height, c.expected.height, 1e-6) << c.why;
    }
}

TEST_F(MonthPictureTest, PrintedPageEmptiesTheStorePreviewKeepsIt)
{
    writeBytes("pic.bmp", bmpBytes(bmp(18, 13)));
    doc.setSlot(document::FirstPicturePathSlot, "pic.bmp");
    // Loading and drawing share this run, and its printing flag is switched further down.
    output::PrintRun run(doc, window, nullptr, &log);
    layouts::loadMonthPicture(run, store, 1);
    layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
    layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
    EXPECT_EQ(window.count(Op::Picture), 2);  // the preview draws it again
    const auto pictures = window.only(Op::Picture);
    EXPECT_EQ(pictures[0].text, "pic.bmp");
    // 18 x 13 pixels grow by a factor of 100 and fill the box exactly. x2 and y2 hold the drawn
    // width and height, not the far corner.
    EXPECT_EQ(pictures[0].x2, 1800);
    EXPECT_EQ(pictures[0].y2, 1300);
    run.printing = true;
    layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
    EXPECT_FALSE(store.loaded);
    // The printed draw before this one emptied the store, so this call adds nothing: two preview
    // draws and one printed draw make the three counted below.
    layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
    EXPECT_EQ(window.count(Op::Picture), 3);
}

TEST_F(MonthPictureTest, WithoutSignatureLoadsSilentlyAndDrawsNothing)
{
    std::vector<std::byte> bytes = bmpBytes(bmp(4, 4));
    // Breaks the "BM" signature and leaves every other header field valid.
    bytes[0] = std::byte{'X'};
    writeBytes("nosig.bmp", bytes);
    doc.setSlot(document::FirstPicturePathSlot, "nosig.bmp");
    output::PrintRun run(doc, window, nullptr, &log);
    layouts::loadMonthPicture(run, store, 1);
    // A loaded store does not promise a drawing: the missing signature shows only when the picture
    // is drawn, and then without an alert.
    EXPECT_TRUE(store.loaded);
    layouts::drawPictureInBox(run, store, layouts::SmallPictureBox);
    EXPECT_EQ(window.count(Op::Picture), 0);
    EXPECT_TRUE(log.alerts.empty());
}

TEST_F(MonthPictureTest, AFileGoneSinceTheLoadDrawsNothingWithoutAWord)
{
    writeBytes("pic.bmp", bmpBytes(bmp(4, 4)));
    doc.setSlot(document::FirstPicturePathSlot, "pic.bmp");
    output::PrintRun run(doc, window, nullptr, &log);
    layouts::loadMonthPicture(run, store, 1);
    ASSERT_TRUE(store.loaded);
    // Removed between load and draw. The draw depends on the file still being there, as the
    // measurements in the store are not enough to paint it.
    fs::remove("pic.bmp");
    layouts::drawPictureInBox(run, store, layouts::LargePictureBox);
    EXPECT_EQ(window.count(Op::Picture), 0);
    EXPECT_TRUE(log.alerts.empty());
}

TEST_F(MonthPictureTest, RefusalOfTheDeviceIsReported)
{
    writeBytes("pic.bmp", bmpBytes(bmp(4, 4)));
    // The file itself is sound and loads without complaint, so the alert can only stem from the
    // surface's answer to the draw. Its text equals the one for files found damaged on loading.
    window.pictureOutcome = output::PictureOutcome::Unreadable;
    doc.setSlot(document::FirstPicturePathSlot, "pic.bmp");
    output::PrintRun run(doc, window, nullptr, &log);
    layouts::loadMonthPicture(run, store, 1);
    layouts::drawPictureInBox(run, store, layouts::SmallPictureBox);
    EXPECT_EQ(log.alerts, std::vector<std::string>{"pic.bmp ist beschädigt oder kein lesbares "
                                                   "Bild.|Die Seite erscheint ohne dieses Bild."});
}

TEST_F(MonthPictureTest, RelativeNamesAreAlsoFoundBesideTheCalendarFile)
{
    fs::create_directories("kalender/bilder");
    writeBytes("kalender/bilder/mai.bmp", bmpBytes(bmp(2, 2)));
    store.calendarFolder = "kalender";
    load("bilder/mai.bmp");
    EXPECT_TRUE(store.loaded);
    // The sizes 5 and 7 tell which of the two files was taken.
    writeBytes("bilder.BMP", bmpBytes(bmp(5, 5)));
    writeBytes("kalender/bilder.BMP", bmpBytes(bmp(7, 7)));
    load("bilder");  // the current folder comes first
    EXPECT_EQ(store.width, 5);
    // With no calendar folder the same name is looked up in the current folder alone and fails,
    // and the failed load also resets the loaded flag left by the one before.
    store.calendarFolder.clear();
    load("bilder/mai.bmp");
    EXPECT_FALSE(store.loaded);
}

}  // namespace
