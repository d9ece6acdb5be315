// The print command of both editions through a real print service: the private cupsd of
// scripts/cups-test-server.sh with its default queue "PDF", which keeps every job it
// receives. Each spooler document of a run must arrive as one job named after it.
#include "program_run_fixture.h"
#include "output_qt/print_service_spool.h"

#include <set>

namespace {

using app_test::Outcome;
namespace fs = std::filesystem;
using output_qt_test::Job;
using output_qt_test::PrintServiceSpool;

const std::string Morvanta = MORVANTA_PATH;
const std::string Quendra = QUENDRA_PATH;
const std::string Example = EXAMPLE_CALENDAR;

class PrintServiceRun : public app_test::ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        const char* dir = std::getenv("KAL_CUPS_DIR");
        if (dir == nullptr || !fs::exists(fs::path(dir) / "cups.sock"))
            GTEST_SKIP() << "no test print service: scripts/cups-test-server.sh could not start "
                            "one (it needs root and cupsd)";
        m_cups = dir;
        m_spool = PrintServiceSpool(m_cups / "spool");
        m_before = m_spool.jobIds();
    }
    void TearDown() override
    {
        if (m_queueRemoved)
            std::system((std::string(KAL_CUPS_SCRIPT) + " add-queue >/dev/null").c_str());
        if (m_queueChanged)
            std::system((std::string(KAL_CUPS_SCRIPT) + " use-queue PDF >/dev/null").c_str());
        ProgramRun::TearDown();
    }

    Outcome print(const std::string& command)
    {
        return run(command,
                   "CUPS_SERVER='" + (m_cups / "cups.sock").string() + "' KAL_PRINTER=system");
    }
    std::vector<Job> jobs(std::size_t count) const { return m_spool.jobsSince(m_before, count); }
    static int pages(const Job& job) { return output_qt_test::pdfInfo(job.data)->pages; }

    fs::path m_cups;
    PrintServiceSpool m_spool;
    std::set<int> m_before;
    bool m_queueRemoved = false;
    bool m_queueChanged = false;
};

const std::string SecondSide = "Bitte die zweite Blattseite des Kalenders einlegen!";

TEST_F(PrintServiceRun, WallCalendarArrivesAsTwoJobsOneSheetEach)
{
    const Outcome printed = print(Morvanta + " --print '" + Example + "'");
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::vector<Job> arrived = jobs(2);
    ASSERT_EQ(arrived.size(), 2u);
    for (const Job& job : arrived) {
        EXPECT_EQ(job.name, "MV1");  // each sheet is a run of its own, counted from page 1
        EXPECT_EQ(pages(job), 1);
        EXPECT_EQ(job.sides.find("two-sided"), std::string::npos) << job.sides;
    }
    EXPECT_NE(output_qt_test::pdfPageText(arrived[1].data, 1).find("Dezember"), std::string::npos);
    // The queue prints one side: the user is asked to turn the sheet between the jobs.
    EXPECT_NE(printed.err.find(SecondSide), std::string::npos) << printed.err;
}

// A queue that prints both sides gets the wall calendar as one job of front and back,
// bound at the long edge, and nobody is asked to turn the sheet.
TEST_F(PrintServiceRun, WallCalendarOnATwoSidedQueueIsOneTwoSidedJob)
{
    m_queueChanged = true;
    ASSERT_EQ(std::system((std::string(KAL_CUPS_SCRIPT) + " use-queue Duplex >/dev/null").c_str()),
              0);
    const Outcome printed = print(Morvanta + " --print '" + Example + "'");
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::vector<Job> arrived = jobs(1);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].name, "MV1");
    EXPECT_EQ(arrived[0].sides, "two-sided-long-edge");
    ASSERT_EQ(pages(arrived[0]), 2);
    EXPECT_NE(output_qt_test::pdfPageText(arrived[0].data, 1).find("Juni"), std::string::npos);
    EXPECT_NE(output_qt_test::pdfPageText(arrived[0].data, 2).find("Dezember"), std::string::npos);
    EXPECT_EQ(printed.err.find(SecondSide), std::string::npos) << printed.err;
}

TEST_F(PrintServiceRun, LongRunIsCutIntoJobsOf24ThenEach25Pages)
{
    const Outcome printed = print(Quendra + " --print --layout 9 --year 2023 '" + Example + "'");
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::vector<Job> arrived = jobs(6);
    ASSERT_EQ(arrived.size(), 6u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"MV1", 24}, {"MV25", 25}, {"MV50", 25}, {"MV75", 25}, {"MV100", 25}, {"MV125", 9}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(arrived[i].name, expected[i].first);
        EXPECT_EQ(pages(arrived[i]), expected[i].second) << expected[i].first;
    }
}

TEST_F(PrintServiceRun, TestCornerIsOneOnePageJob)
{
    const Outcome printed = print(Morvanta + " --test-corner");
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::vector<Job> arrived = jobs(1);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].name, "MV0");
    EXPECT_EQ(pages(arrived[0]), 1);
}

TEST_F(PrintServiceRun, WithoutTheDefaultQueueNothingIsReportedAsPrinted)
{
    m_queueRemoved = true;
    ASSERT_EQ(std::system((std::string(KAL_CUPS_SCRIPT) + " remove-queue >/dev/null").c_str()), 0);
    const Outcome printed = print(Morvanta + " --print '" + Example + "'");
    EXPECT_NE(printed.status, 0);
    EXPECT_EQ(printed.err.find("Seiten gedruckt"), std::string::npos) << printed.err;
    EXPECT_NE(printed.err.find("drucker"), std::string::npos) << printed.err;
    EXPECT_TRUE(jobs(0).empty());
}

}  // namespace
