// The built-in PDF printer (one file per spooler document in a folder) and the single
// PDF of a whole run, read back with poppler's tools.
#include "output/qt/pdf_document.h"
#include "output/qt/pdf_folder_printer.h"
#include "output/qt/single_pdf_printer.h"
#include "pdf_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace {

std::vector<std::filesystem::path> listOf(std::span<const std::filesystem::path> files)
{
    return {files.begin(), files.end()};
}

namespace fs = std::filesystem;
using output::DrawingSurface;
using output::Printer;
using output_qt_test::pdfInfo;
using output_qt_test::pdfPageText;

// One document as the print job sends it: `frames` pages, each saying which it is.
// Empty when it was delivered, otherwise why not.
std::string printDocument(Printer& printer, const std::string& name, int frames)
{
    output::OpenedDevice opened = printer.openPrinter();
    if (!opened.device) return opened.outcome.message();
    output::DrawingSurface* device = opened.device.get();
    device->startDocument(name);
    for (int page = 1; page <= frames; ++page) {
        device->drawText(300, 300, name + " Seite " + std::to_string(page));
        device->newFrame();
    }
    device->endDocument();
    return printer.finishDocument(*device).message();
}

std::set<std::string> entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The clock of the file names: 5 January 2027, 14:03:09 UTC unless a test moves it.
using Clock = output::qt::PdfFolderPrinter::Clock;
const Clock::time_point FixedTime = Clock::from_time_t(1799157789);
Clock::time_point clockTime = FixedTime;
Clock::time_point testClock()
{
    return clockTime;
}

class PdfPrinterTest : public ::testing::Test {
protected:
    PdfPrinterTest()
    {
        // File names carry the local time; the tests read it in UTC.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        clockTime = FixedTime;
        base = fs::temp_directory_path() /
               ("kal-pdf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        folder = base / "Ausgabe" / "Druckausgabe";
    }
    ~PdfPrinterTest() override { fs::remove_all(base); }

    fs::path base;
    fs::path folder;
};

TEST_F(PdfPrinterTest, EveryDocumentBecomesAnA4FileNamedAfterItsRunAndItself)
{
    output::qt::PdfFolderPrinter printer(folder);
    printer.setClock(testClock);
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV1", 2), "");
    ASSERT_EQ(printDocument(printer, "MV25", 1), "");

    const fs::path first = folder / "2027-01-05_14-03-09_001_MV1.pdf";
    const fs::path second = folder / "2027-01-05_14-03-09_002_MV25.pdf";
    EXPECT_EQ(entries(folder), (std::set<std::string>{first.filename(), second.filename()}))
        << "no temporary file may stay";
    EXPECT_EQ(listOf(printer.writtenFiles()), (std::vector<fs::path>{first, second}));
    const auto info = pdfInfo(first);
    ASSERT_TRUE(info) << "pdfinfo cannot read the file";
    EXPECT_EQ(info->pages, 2);
    EXPECT_EQ(info->pageSize.substr(0, 13), "595 x 842 pts");
    EXPECT_EQ(info->title, "MV1");
    EXPECT_NE(pdfPageText(first, 2).find("MV1 Seite 2"), std::string::npos);
    EXPECT_EQ(pdfInfo(second)->pages, 1);
    EXPECT_EQ(printer.description(), "Ordner " + folder.string());
}

// Three runs of the wall calendar in the same second: each prints both sides as "MV1".
// Sorted by name, every run stays together, its sides in printing order, the later runs
// after the earlier; a counter after the time, never a later time, tells the runs apart.
TEST_F(PdfPrinterTest, FilesOfTwoSidedRunsSortInPrintingOrder)
{
    output::qt::PdfFolderPrinter printer(folder);
    printer.setClock(testClock);
    std::vector<fs::path> printed;
    for (int run = 1; run <= 3; ++run) {
        printer.startRun();
        for (const char* side : {"Vorderseite", "R\u00FCckseite"}) {
            auto device = printer.openPrinter().device;
            ASSERT_TRUE(device);
            device->startDocument("MV1");
            device->drawText(300, 300, "Lauf " + std::to_string(run) + " " + side);
            device->newFrame();
            device->endDocument();
            ASSERT_EQ(printer.finishDocument(*device).message(), "");
        }
        EXPECT_EQ(printer.runFiles().size(), 2u);
    }
    const std::vector<std::string> expected = {
        "2027-01-05_14-03-09_001_MV1.pdf",         "2027-01-05_14-03-09_002_MV1.pdf",
        "2027-01-05_14-03-09_Lauf002_001_MV1.pdf", "2027-01-05_14-03-09_Lauf002_002_MV1.pdf",
        "2027-01-05_14-03-09_Lauf003_001_MV1.pdf", "2027-01-05_14-03-09_Lauf003_002_MV1.pdf"};
    const std::set<std::string> names = entries(folder);
    const std::vector<std::string> sorted(names.begin(), names.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(pdfPageText(folder / expected[1], 1).find("Lauf 1 R\u00FCckseite"),
              std::string::npos);
    EXPECT_NE(pdfPageText(folder / expected[2], 1).find("Lauf 2 Vorderseite"), std::string::npos);
    EXPECT_EQ(printer.runFiles(),
              (std::vector<fs::path>{folder / expected[4], folder / expected[5]}));
    // The next second starts without a counter again.
    clockTime = FixedTime + std::chrono::seconds(1);
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV1", 1), "");
    EXPECT_EQ(printer.writtenFiles().back(), folder / "2027-01-05_14-03-10_001_MV1.pdf");
}

// A time that files in the folder already carry (earlier program runs) gets the next
// counter, so nothing is overwritten and the runs still sort apart.
TEST_F(PdfPrinterTest, EarlierOutputIsNeverOverwritten)
{
    fs::create_directories(folder);
    writeFile(folder / "2027-01-05_14-03-09_001_MV1.pdf", "vom letzten Lauf");
    writeFile(folder / "2027-01-05_14-03-09_Lauf002_007_MV0.pdf", "vom vorletzten Lauf");
    output::qt::PdfFolderPrinter printer(folder);
    printer.setClock(testClock);
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV1", 1), "");
    ASSERT_EQ(printDocument(printer, "MV1", 1), "");

    EXPECT_EQ(contents(folder / "2027-01-05_14-03-09_001_MV1.pdf"), "vom letzten Lauf");
    EXPECT_EQ(contents(folder / "2027-01-05_14-03-09_Lauf002_007_MV0.pdf"), "vom vorletzten Lauf");
    EXPECT_EQ(listOf(printer.writtenFiles()),
              (std::vector<fs::path>{folder / "2027-01-05_14-03-09_Lauf003_001_MV1.pdf",
                                     folder / "2027-01-05_14-03-09_Lauf003_002_MV1.pdf"}));
    EXPECT_EQ(pdfInfo(folder / "2027-01-05_14-03-09_Lauf003_002_MV1.pdf")->pages, 1);
}

// The time in a name is the run's own, also when the clock was set back meanwhile; a
// run of the printer whose files were removed still counts.
TEST_F(PdfPrinterTest, TheTimeIsTheRunsOwn)
{
    output::qt::PdfFolderPrinter printer(folder);
    printer.setClock(testClock);
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV1", 1), "");
    fs::remove(printer.writtenFiles().back());
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV1", 1), "");
    EXPECT_EQ(printer.writtenFiles().back(), folder / "2027-01-05_14-03-09_Lauf002_001_MV1.pdf");
    clockTime = FixedTime - std::chrono::hours(1);
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV0", 1), "");
    EXPECT_EQ(printer.writtenFiles().back(), folder / "2027-01-05_13-03-09_001_MV0.pdf");
}

// Two printers on one folder (two program runs at once): the name without counter goes to
// whichever document is finished first, the other run takes the next counter.
TEST_F(PdfPrinterTest, TwoPrintersOnOneFolderNeverShareAName)
{
    output::qt::PdfFolderPrinter first(folder), second(folder);
    first.setClock(testClock);
    second.setClock(testClock);
    first.startRun();
    second.startRun();
    auto a = first.openPrinter().device;
    auto b = second.openPrinter().device;
    ASSERT_TRUE(a && b);
    for (DrawingSurface* device : {a.get(), b.get()}) {
        device->startDocument("MV1");
        device->drawText(100, 100, "Text");
        device->newFrame();
        device->endDocument();
    }
    ASSERT_TRUE(second.finishDocument(*b));
    ASSERT_TRUE(first.finishDocument(*a));
    EXPECT_EQ(listOf(second.writtenFiles()),
              std::vector<fs::path>{folder / "2027-01-05_14-03-09_001_MV1.pdf"});
    EXPECT_EQ(listOf(first.writtenFiles()),
              std::vector<fs::path>{folder / "2027-01-05_14-03-09_Lauf002_001_MV1.pdf"});
}

TEST(DescribeFiles, ListsAFewAndSpansMany)
{
    const std::vector<fs::path> few = {"/a/x_001_MV1.pdf", "/a/x_002_MV1.pdf"};
    EXPECT_EQ(output::describeFiles(few), "x_001_MV1.pdf, x_002_MV1.pdf");
    const std::vector<fs::path> many = {"/a/1.pdf", "/a/2.pdf", "/a/3.pdf", "/a/4.pdf"};
    EXPECT_EQ(output::describeFiles(many), "4 Dateien von 1.pdf bis 4.pdf");
}

TEST_F(PdfPrinterTest, DocumentWithoutPagesWritesNoFile)
{
    output::qt::PdfFolderPrinter printer(folder);
    EXPECT_EQ(printDocument(printer, "MV1", 0), "");
    EXPECT_TRUE(printer.writtenFiles().empty());
    EXPECT_TRUE(entries(folder).empty());
}

TEST_F(PdfPrinterTest, AbandonedDocumentLeavesNothingBehind)
{
    output::qt::PdfFolderPrinter printer(folder);
    {
        auto device = printer.openPrinter().device;
        ASSERT_TRUE(device);
        device->startDocument("MV1");
        device->drawText(100, 100, "Text");
        device->newFrame();
    }
    EXPECT_TRUE(entries(folder).empty());
}

TEST_F(PdfPrinterTest, FolderThatCannotBeCreatedIsReportedInGerman)
{
    writeFile(base / "Datei", "kein Ordner");
    output::qt::PdfFolderPrinter printer(base / "Datei" / "Druckausgabe");
    const std::string problem = printer.openPrinter().outcome.message();
    EXPECT_NE(problem.find("kann nicht angelegt werden"), std::string::npos) << problem;
    EXPECT_NE(problem.find((base / "Datei" / "Druckausgabe").string()), std::string::npos);
}

TEST_F(PdfPrinterTest, DeviceIsA4At300DpiAndTwoCentimetresLandThere)
{
    output::qt::PdfFolderPrinter printer(folder);
    auto device = printer.openPrinter().device;
    ASSERT_TRUE(device);
    const output::DeviceCaps caps = device->deviceCaps();
    EXPECT_EQ(caps.horzSizeMm, 210);
    EXPECT_EQ(caps.vertSizeMm, 297);
    EXPECT_EQ(caps.horzRes, 2480);
    EXPECT_EQ(caps.vertRes, 3508);

    // The test corner's legs: 2 cm from the left and top edges of the sheet.
    printer.startRun();
    const int at2cm = static_cast<int>(200 * caps.horzRes / caps.horzSizeMm / 10);
    device->startDocument("MV1");
    device->drawLine(at2cm, at2cm, at2cm + 1000, at2cm);
    device->drawLine(at2cm, at2cm, at2cm, at2cm + 1000);
    device->newFrame();
    device->endDocument();
    ASSERT_TRUE(printer.finishDocument(*device));
    // 254 dots per inch: ten pixels to the millimetre.
    ASSERT_EQ(printer.writtenFiles().size(), 1u);
    const auto page = output_qt_test::renderPage(printer.writtenFiles()[0], 1, 254);
    ASSERT_TRUE(page);
    int left = -1, top = -1;
    for (int x = 0; x < page->width && left < 0; ++x)
        if (page->dark(x, 300)) left = x;
    for (int y = 0; y < page->height && top < 0; ++y)
        if (page->dark(300, y)) top = y;
    EXPECT_NEAR(left, 200, 1);
    EXPECT_NEAR(top, 200, 1);
}

// The layouts' hairlines: a 1-pixel pen is a 300th of an inch (0.085 mm) thick, four
// pixels of a 1200-dpi rendering; on a 600-dpi device it would be two.
TEST_F(PdfPrinterTest, OnePixelPenIsAThreeHundredthOfAnInch)
{
    output::qt::PdfFolderPrinter printer(folder);
    printer.startRun();
    auto device = printer.openPrinter().device;
    ASSERT_TRUE(device);
    device->startDocument("MV1");
    device->setPen(1);
    device->drawLine(200, 1000, 1000, 1000);
    device->newFrame();
    device->endDocument();
    ASSERT_TRUE(printer.finishDocument(*device));
    ASSERT_EQ(printer.writtenFiles().size(), 1u);

    // At 1200 dpi the line lies on rows 4000 to 4003; a window around it is enough.
    const auto area = output_qt_test::renderPage(printer.writtenFiles()[0], 1, 1200,
                                                 "-x 1500 -y 3980 -W 20 -H 40");
    ASSERT_TRUE(area);
    int darkRows = 0, firstDark = -1;
    for (int y = 0; y < area->height; ++y) {
        if (!area->dark(10, y)) continue;
        ++darkRows;
        if (firstDark < 0) firstDark = y;
    }
    EXPECT_NEAR(darkRows, 4, 1);
    EXPECT_NEAR(3980 + firstDark, 4000, 1) << "the line moved";
}

struct StemCase {
    const char* name;
    const char* document;
    const char* stem;
};

// Names the row in test output.
void PrintTo(const StemCase& row, std::ostream* out)
{
    *out << row.name;
}

class FileStemTest : public ::testing::TestWithParam<StemCase> {};

TEST_P(FileStemTest, DocumentNameToFileName)
{
    EXPECT_EQ(output::qt::fileStemFor(GetParam().document), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileStemTest,
    ::testing::Values(StemCase{"SpoolerName", "MV25", "MV25"},
                      // a name must not lead out of the folder or hide the file
                      StemCase{"ParentFolder", "../x", "_x"},
                      StemCase{"Separator", "a/b\\c", "a_b_c"}, StemCase{"Control", "a\nb", "a_b"},
                      StemCase{"Umlaut", "M\u00E4rz", "M\u00E4rz"},
                      StemCase{"Empty", "", "Dokument"}, StemCase{"OnlyDots", "..", "Dokument"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FileStem, LongNamesAreCutAtACharacterBoundary)
{
    std::string name(99, 'a');
    name += "\u00E4\u00E4";
    const std::string stem = output::qt::fileStemFor(name);
    EXPECT_EQ(stem, std::string(99, 'a'));
}

TEST_F(PdfPrinterTest, SingleFileHoldsEveryPageOfTheRunInOrder)
{
    fs::create_directories(folder);
    const fs::path file = folder / "kalender.pdf";
    writeFile(file, "alte Ausgabe");
    output::qt::SinglePdfPrinter printer(file);
    ASSERT_EQ(printDocument(printer, "MV1", 2), "");
    ASSERT_EQ(printDocument(printer, "MV3", 1), "");
    EXPECT_EQ(contents(file), "alte Ausgabe")
        << "the file is written only when the run is finished";

    ASSERT_EQ(printer.finish().message(), "");
    EXPECT_EQ(entries(folder), std::set<std::string>{"kalender.pdf"});
    const auto info = pdfInfo(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 3);
    EXPECT_EQ(info->pageSize.substr(0, 13), "595 x 842 pts");
    EXPECT_NE(pdfPageText(file, 2).find("MV1 Seite 2"), std::string::npos);
    EXPECT_NE(pdfPageText(file, 3).find("MV3 Seite 1"), std::string::npos);
    EXPECT_EQ(printer.pageCount(), 3);
    EXPECT_EQ(printer.openPrinter().device, nullptr) << "a finished file takes no more documents";
}

// A document that draws after its last frame keeps that page, and the next document
// does not draw onto it.
TEST_F(PdfPrinterTest, SingleFileStartsEveryDocumentOnANewPage)
{
    fs::create_directories(folder);
    const fs::path file = folder / "lauf.pdf";
    output::qt::SinglePdfPrinter printer(file);
    for (const char* name : {"MV1", "MV2"}) {
        auto device = printer.openPrinter().device;
        ASSERT_TRUE(device);
        device->startDocument(name);
        device->drawText(100, 100, name);
        device->endDocument();
        ASSERT_TRUE(printer.finishDocument(*device));
    }
    ASSERT_TRUE(printer.finish());
    EXPECT_EQ(pdfInfo(file)->pages, 2);
    EXPECT_EQ(pdfPageText(file, 2).find("MV1"), std::string::npos);
}

TEST_F(PdfPrinterTest, SingleFileWithoutPagesIsNotWrittenAndSaysSo)
{
    fs::create_directories(folder);
    const fs::path file = folder / "leer.pdf";
    writeFile(file, "alte Ausgabe");
    output::qt::SinglePdfPrinter printer(file);
    ASSERT_EQ(printDocument(printer, "MV1", 0), "");
    const std::string problem = printer.finish().message();
    EXPECT_NE(problem.find("keine Seite"), std::string::npos) << problem;
    EXPECT_EQ(contents(file), "alte Ausgabe");
    EXPECT_EQ(entries(folder), std::set<std::string>{"leer.pdf"});
}

TEST_F(PdfPrinterTest, SingleFileInAMissingFolderFails)
{
    output::qt::SinglePdfPrinter printer(base / "fehlt" / "kalender.pdf");
    const std::string problem = printer.openPrinter().outcome.message();
    EXPECT_NE(problem.find("existiert nicht"), std::string::npos) << problem;
    EXPECT_FALSE(printer.finish());
    EXPECT_FALSE(fs::exists(base / "fehlt"));
}

TEST_F(PdfPrinterTest, UnfinishedSingleFileLeavesNothingBehind)
{
    fs::create_directories(folder);
    {
        output::qt::SinglePdfPrinter printer(folder / "kalender.pdf");
        ASSERT_EQ(printDocument(printer, "MV1", 1), "");
    }
    EXPECT_TRUE(entries(folder).empty());
}

}  // namespace
