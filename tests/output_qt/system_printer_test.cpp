// The system printer against a real print service: the private cupsd of
// scripts/cups-test-server.sh with its default queue "PDF". The server keeps every
// job's control and data file, so a test can read each job's name and the PDF that
// was sent.
#include "document/calendar_document.h"
#include "output/print_job.h"
#include "output/qt/system_printer.h"
#include "output/test_corner.h"
#include "pdf_tools.h"
#include "print_service_spool.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using output::DrawingSurface;
using output_qt_test::Job;
using output_qt_test::PrintServiceSpool;

// The test print service is named by its folder (KAL_CUPS_DIR); clients reach it through
// the socket in it. Set before main, so before the first call into the print system.
const bool cupsServerSet = [] {
    if (const char* dir = std::getenv("KAL_CUPS_DIR"))
        ::setenv("CUPS_SERVER", (std::string(dir) + "/cups.sock").c_str(), 1);
    return true;
}();

// Centre of the run of dark pixels crossing the line x = `fixed` (vertical scan) or
// y = `fixed` (horizontal scan), counted from the page's top or left edge; -1 if none.
double darkRunCentre(const output_qt_test::GreyPage& page, int fixed, bool alongX)
{
    const int limit = alongX ? page.width : page.height;
    int first = -1, last = -1;
    for (int i = 0; i < limit; ++i) {
        const bool dark = alongX ? page.dark(i, fixed) : page.dark(fixed, i);
        if (dark && first < 0) first = i;
        if (!dark && first >= 0) break;
        if (dark) last = i;
    }
    return first < 0 ? -1 : (first + last + 1) / 2.0;
}

class PrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("KAL_CUPS_DIR");
        if (dir == nullptr || !output::qt::SystemPrinter::defaultPrinterAvailable())
            GTEST_SKIP() << "no test print service: scripts/cups-test-server.sh could not start "
                            "one (it needs root and cupsd); KAL_CUPS_DIR and CUPS_SERVER name it";
        spool = PrintServiceSpool(fs::path(dir) / "spool");
        before = spool.jobIds();
    }

    void TearDown() override
    {
        if (queueRemoved) script("add-queue");
        if (queueChanged) script("use-queue PDF");
    }

    static void script(const std::string& command)
    {
        ASSERT_EQ(
            std::system((std::string(KAL_CUPS_SCRIPT) + " " + command + " >/dev/null").c_str()), 0)
            << command;
    }

    void removeQueue()
    {
        queueRemoved = true;
        script("remove-queue");
    }

    // The queue "Duplex", whose printer prints both sides, as the default printer.
    void useTwoSidedQueue()
    {
        queueChanged = true;
        script("use-queue Duplex");
    }

    std::vector<Job> newJobs(std::size_t count) const { return spool.jobsSince(before, count); }

    // One spooler document of `frames` pages, as the print job sends it.
    // Empty when it was delivered, otherwise why not.
    static std::string printDocument(output::qt::SystemPrinter& printer, const std::string& name,
                                     int frames)
    {
        output::OpenedDevice opened = printer.openPrinter();
        if (!opened.device) return opened.outcome.message();
        output::DrawingSurface* device = opened.device.get();
        device->startDocument(name);
        for (int page = 1; page <= frames; ++page) {
            device->drawText(500, 500, name + " Seite " + std::to_string(page));
            device->newFrame();
        }
        device->endDocument();
        return printer.finishDocument(*device).message();
    }

    PrintServiceSpool spool;
    std::set<int> before;
    bool queueRemoved = false;
    bool queueChanged = false;
};

TEST_F(PrintServiceTest, EachDocumentArrivesAsOneJobNamedAfterIt)
{
    output::qt::SystemPrinter printer;
    ASSERT_EQ(printDocument(printer, "MV1", 3), "");
    ASSERT_EQ(printDocument(printer, "MV25", 2), "");
    EXPECT_EQ(printer.description(), "Drucker PDF");

    const std::vector<Job> jobs = newJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].name, "MV1");
    EXPECT_EQ(jobs[1].name, "MV25");
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[0].data)->pages, 3);
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[1].data)->pages, 2);
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[0].data)->pageSize.substr(0, 13), "595 x 842 pts");
    EXPECT_NE(output_qt_test::pdfPageText(jobs[0].data, 3).find("MV1 Seite 3"), std::string::npos);
}

// The scales come from the queue's printable area (the whole sheet for this driver),
// so the test corner's 2 cm land 2 cm from the edges of that area.
TEST_F(PrintServiceTest, ScalesComeFromThePrintableArea)
{
    output::qt::SystemPrinter printer;
    output::OpenedDevice opened = printer.openPrinter();
    ASSERT_TRUE(opened.device) << opened.outcome.message();
    output::DrawingSurface* device = opened.device.get();
    const output::DeviceCaps caps = device->deviceCaps();
    EXPECT_NEAR(caps.horzSizeMm, 210, 0.5);
    EXPECT_NEAR(caps.vertSizeMm, 297, 0.5);
    const double dotsPerMm = caps.horzRes / caps.horzSizeMm;
    EXPECT_NEAR(dotsPerMm, caps.vertRes / caps.vertSizeMm, 0.05);
    // Whatever the queue's own resolution, the layouts see 300 dots per inch, so their
    // 1-pixel rules are as thick as on the PDF printer.
    EXPECT_NEAR(dotsPerMm, 300 / 25.4, 0.05);

    const int at2cm = static_cast<int>(200 * dotsPerMm / 10);
    device->startDocument("MV1");
    device->setPen(static_cast<int>(dotsPerMm / 2));  // half a millimetre, visible at any scale
    device->drawLine(at2cm, at2cm, at2cm + static_cast<int>(50 * dotsPerMm), at2cm);
    device->drawLine(at2cm, at2cm, at2cm, at2cm + static_cast<int>(50 * dotsPerMm));
    device->newFrame();
    device->endDocument();
    ASSERT_EQ(printer.finishDocument(*device).message(), "");

    const std::vector<Job> jobs = newJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const auto page = output_qt_test::renderPage(jobs[0].data, 1, 254);  // 10 pixels per mm
    ASSERT_TRUE(page);
    EXPECT_NEAR(darkRunCentre(*page, 400, true), 200, 1.5) << "vertical leg not 2 cm from the left";
    EXPECT_NEAR(darkRunCentre(*page, 400, false), 200, 1.5)
        << "horizontal leg not 2 cm from the top";
}

TEST_F(PrintServiceTest, DocumentWithoutPagesSendsNoJob)
{
    output::qt::SystemPrinter printer;
    ASSERT_EQ(printDocument(printer, "MV1", 0), "");
    ASSERT_EQ(printDocument(printer, "MV2", 1), "");
    const std::vector<Job> jobs = newJobs(1);
    ASSERT_EQ(jobs.size(), 1u) << "the empty document became a job";
    EXPECT_EQ(jobs[0].name, "MV2");
}

TEST_F(PrintServiceTest, QueueThatIsGoneCannotBeOpened)
{
    removeQueue();
    output::qt::SystemPrinter printer;
    const std::string problem = printer.openPrinter().outcome.message();
    EXPECT_NE(problem.find("kein Standarddrucker"), std::string::npos) << problem;
    EXPECT_TRUE(newJobs(0).empty());
}

TEST_F(PrintServiceTest, QueueThatGoesAwayDuringADocumentIsReported)
{
    output::qt::SystemPrinter printer;
    output::OpenedDevice opened = printer.openPrinter();
    ASSERT_TRUE(opened.device) << opened.outcome.message();
    output::DrawingSurface* device = opened.device.get();
    device->startDocument("MV1");
    device->drawText(500, 500, "Seite");
    device->newFrame();
    removeQueue();
    device->endDocument();
    const std::string problem = printer.finishDocument(*device).message();
    EXPECT_NE(problem.find("nicht mehr erreichbar"), std::string::npos) << problem;
    EXPECT_NE(problem.find("MV1"), std::string::npos);
}

// A print run whose renderer draws 30 labelled pages, through the print job's cuts.
void thirtyPages(output::PrintRun& run)
{
    for (int page = 1; page <= 30; ++page) {
        run.surface().drawText(500, 500, "Seite " + std::to_string(page));
        run.endPage();
    }
}

struct RunBench {
    document::CalendarDocument doc;
    testing_support::RecordingSurface window;
    output::qt::SystemPrinter printer;
    output::PrintRun run{doc, window, &printer};

    RunBench()
    {
        doc.setSlot(document::CalendarYearTextSlot, "2024");
        doc.setSlot(document::LayoutNumberTextSlot, "2");
        run.printing = true;
    }
};

// The first spooler document holds 24 pages, the next one starts at page 25.
TEST_F(PrintServiceTest, LongRunArrivesAsJobsOfItsSpoolerDocuments)
{
    RunBench bench;
    ASSERT_EQ(output::runPrintJob(bench.run, thirtyPages).message(), "");
    EXPECT_EQ(bench.run.documentsDelivered(), 2);

    const std::vector<Job> jobs = newJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].name, "MV1");
    EXPECT_EQ(jobs[1].name, "MV25");
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[0].data)->pages, 24);
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[1].data)->pages, 6);
    EXPECT_NE(output_qt_test::pdfPageText(jobs[1].data, 1).find("Seite 25"), std::string::npos);
}

// The test corner's point lands 2 cm from the top and left edges of the printable area.
TEST_F(PrintServiceTest, TestCornerLandsTwoCentimetresIn)
{
    RunBench bench;
    ASSERT_EQ(output::printTestCorner(bench.run).message(), "");
    const std::vector<Job> jobs = newJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[0].data)->pages, 1);
    const auto page = output_qt_test::renderPage(jobs[0].data, 1, 254);  // 10 pixels per mm
    ASSERT_TRUE(page);
    EXPECT_NEAR(darkRunCentre(*page, 300, true), 200, 1.5) << "vertical leg";
    EXPECT_NEAR(darkRunCentre(*page, 300, false), 200, 1.5) << "horizontal leg";
    EXPECT_NE(output_qt_test::pdfPageText(jobs[0].data, 1).find("Testecke 2 cm von oben"),
              std::string::npos);
}

TEST_F(PrintServiceTest, RunWithoutItsQueueFailsAndDeliversNothing)
{
    removeQueue();
    RunBench bench;
    const std::string problem = output::runPrintJob(bench.run, thirtyPages).message();
    EXPECT_EQ(bench.run.documentsDelivered(), 0);
    EXPECT_NE(problem.find("kein Standarddrucker"), std::string::npos) << problem;
    EXPECT_TRUE(newJobs(0).empty());
}

// The printer says whether the default queue prints both sides; asked for two sides, the
// job carries the "sides" attribute for a sheet turned about its long edge, and from the
// next run on the jobs are one-sided again.
TEST_F(PrintServiceTest, ATwoSidedQueueGetsTwoSidedJobsWhenAsked)
{
    output::qt::SystemPrinter printer;
    EXPECT_FALSE(printer.printsBothSides());
    useTwoSidedQueue();
    EXPECT_TRUE(printer.printsBothSides());
    printer.setSides(output::Sides::TwoSidedLongEdge);
    ASSERT_EQ(printDocument(printer, "MV1", 2), "");
    printer.startRun();
    ASSERT_EQ(printDocument(printer, "MV2", 1), "");

    const std::vector<Job> jobs = newJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].sides, "two-sided-long-edge");
    EXPECT_EQ(output_qt_test::pdfInfo(jobs[0].data)->pages, 2);
    EXPECT_NE(jobs[1].sides.find("one-sided"), std::string::npos) << jobs[1].sides;
}

// A queue that prints one side gets a one-sided job whatever the run asks for.
TEST_F(PrintServiceTest, AOneSidedQueueIgnoresTheAskForTwoSides)
{
    output::qt::SystemPrinter printer;
    printer.setSides(output::Sides::TwoSidedLongEdge);
    ASSERT_EQ(printDocument(printer, "MV1", 2), "");
    const std::vector<Job> jobs = newJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].sides.find("two-sided"), std::string::npos) << jobs[0].sides;
}

}  // namespace
