// Runs morvanta and quendra as a user runs them, each in a fresh folder, and checks
// their output with a real PDF reader (poppler's pdfinfo and pdftotext).
#include "program_run_fixture.h"

#include <algorithm>
#include <array>
#include <regex>
#include <vector>

namespace {

using app_test::Outcome;
using app_test::ProgramRun;
namespace fs = std::filesystem;

const std::string Morvanta = MORVANTA_PATH;
const std::string Quendra = QUENDRA_PATH;
const std::string Example = EXAMPLE_CALENDAR;

TEST_F(ProgramRun, ListingOfAYearInAnEmptyFolder)
{
    const Outcome listed = run(Morvanta + " --list --year 2027");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 365);
    EXPECT_NE(listed.out.find("28.03.2027\tSo\tOstersonntag\t"), std::string::npos);
    EXPECT_NE(listed.out.find("24.12.2027\tFr\t\tHeiliger Abend\t"), std::string::npos);
}

TEST_F(ProgramRun, ListingNamesDayInfoLinesThatMatchNoDate)
{
    const Outcome listed = run(Morvanta + " --list --year 2027 '" + Example + "'");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("12.05.2027\tMi\t\t\tGeburtstag Paul\t"), std::string::npos);
    EXPECT_NE(listed.out.find("03.01.2027\tSo\t\t\tGeburtstag Oma Hilde\t"), std::string::npos);
    EXPECT_EQ(listed.err, "");
}

TEST_F(ProgramRun, UnusableYearIsRefusedInGerman)
{
    for (const char* year : {"", "abc", "0", "12000"}) {
        const Outcome listed = run(Quendra + " --list --year '" + std::string(year) + "'");
        EXPECT_EQ(listed.status, 2) << year;
        EXPECT_NE(listed.err.find("Kalenderjahr"), std::string::npos) << listed.err;
    }
}

TEST_F(ProgramRun, MissingOrDamagedCalendarFileIsReported)
{
    EXPECT_EQ(run(Morvanta + " --list nichtda.kal").status, 2);
    std::ofstream(m_dir / "kaputt.kal", std::ios::binary) << std::string("1.4\r\n25\r\n\0\0\x01", 10);
    const Outcome damaged = run(Morvanta + " --export k.pdf kaputt.kal");
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find("kaputt.kal"), std::string::npos) << damaged.err;
    EXPECT_FALSE(fs::exists(m_dir / "k.pdf"));
}

// Pages of a whole print run per layout; the planners hold a year's pages.
TEST_F(ProgramRun, ExportWritesEveryPageOfTheRunIntoOnePdf)
{
    const std::array<std::pair<int, int>, 6> pagesOfLayout = {
        {{1, 2}, {2, 1}, {3, 1}, {8, 100}, {9, 133}, {10, 409}}};
    for (const auto& [layout, pages] : pagesOfLayout) {
        const std::string file = "layout" + std::to_string(layout) + ".pdf";
        const Outcome exported = run(Quendra + " --export " + file + " --year 2023 --layout "
                                     + std::to_string(layout) + " '" + Example + "'");
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(pdfPages((m_dir / file).string()), pages) << "layout " << layout;
    }
    EXPECT_NE(tool("pdfinfo layout1.pdf").find("595 x 842 pts (A4)"), std::string::npos);
}

TEST_F(ProgramRun, ExportedWallCalendarHasMonthsHolidaysAndInfos)
{
    ASSERT_EQ(run(Morvanta + " --export wand.pdf '" + Example + "'").status, 0);
    const std::string text = tool("pdftotext -raw wand.pdf -");
    for (const char* expected : {"Januar", "Juni", "Juli", "Dezember", "Familienkalender",
                                 "Neujahr", "Ostersonntag", "Advent", "Paul", "Biorhythmusbalken"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The PDF files of a folder in name order.
std::vector<std::string> pdfNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// "<run>_<number>_<spooler document>.pdf"
struct FileName {
    std::string run, number, document;
};

FileName split(const std::string& name)
{
    static const std::regex pattern(R"((\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)_(\d{3})_(MV\d+)\.pdf)");
    std::smatch m;
    if (!std::regex_match(name, m, pattern)) return {};
    return {m[1], m[2], m[3]};
}

// Two runs of the two-sided wall calendar into one folder: sorted by name, each run's
// front and back follow each other in printing order, and the runs are told apart.
TEST_F(ProgramRun, PrintWithTheBuiltInPrinterNamesFilesInPrintingOrderPerRun)
{
    const Outcome first = run(Morvanta + " --print --pdf-dir ausgabe '" + Example + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Bitte die zweite Blattseite des Kalenders einlegen!"), std::string::npos);
    ASSERT_EQ(run(Morvanta + " --print --pdf-dir ausgabe '" + Example + "'").status, 0);

    const std::vector<std::string> names = pdfNames(m_dir / "ausgabe");
    ASSERT_EQ(names.size(), 4u);
    std::vector<FileName> files;
    for (const std::string& name : names) files.push_back(split(name));
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].number, i % 2 == 0 ? "001" : "002") << names[i];
        EXPECT_EQ(files[i].document, "MV1") << names[i];  // each sheet counts from page 1
        EXPECT_EQ(pdfPages((m_dir / "ausgabe" / names[i]).string()), 1);
    }
    EXPECT_EQ(files[0].run, files[1].run);
    EXPECT_EQ(files[2].run, files[3].run);
    EXPECT_LT(files[1].run, files[2].run);
    EXPECT_NE(tool("pdftotext ausgabe/" + names[0] + " -").find("Januar"), std::string::npos);
    EXPECT_NE(tool("pdftotext ausgabe/" + names[1] + " -").find("Juli"), std::string::npos);
    // The last line says where the files went.
    EXPECT_NE(first.err.find("Gedruckt in den Ordner " + (m_dir / "ausgabe").string() + ": " + names[0]
                             + ", " + names[1] + "\n"),
              std::string::npos)
        << first.err;
}

// A long run's spooler documents sort in printing order, "MV100" after "MV75".
TEST_F(ProgramRun, LongRunSortsInPrintingOrder)
{
    ASSERT_EQ(run(Quendra + " --print --printer pdf --layout 9 --year 2023 '" + Example + "'").status, 0);
    const std::vector<std::string> names = pdfNames(m_dir / "Druckausgabe");
    std::vector<std::string> documents;
    std::vector<int> pages;
    for (const std::string& name : names) {
        documents.push_back(split(name).document);
        pages.push_back(pdfPages((m_dir / "Druckausgabe" / name).string()));
    }
    EXPECT_EQ(documents, (std::vector<std::string>{"MV1", "MV25", "MV50", "MV75", "MV100", "MV125"}));
    EXPECT_EQ(pages, (std::vector<int>{24, 25, 25, 25, 25, 9}));
}

TEST_F(ProgramRun, TestCornerIsOneOnePageDocument)
{
    ASSERT_EQ(run(Morvanta + " --test-corner --pdf-dir ecke").status, 0);
    const std::vector<std::string> names = pdfNames(m_dir / "ecke");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(split(names[0]).number, "001");
    EXPECT_EQ(split(names[0]).document, "MV0");
    EXPECT_EQ(pdfPages((m_dir / "ecke" / names[0]).string()), 1);
    EXPECT_NE(tool("pdftotext ecke/" + names[0] + " -").find("Testecke 2 cm von oben und 2 cm von links"),
              std::string::npos);
}

TEST_F(ProgramRun, PreviewPictureAtEachZoom)
{
    int previousSize = 0;
    for (const std::string zoom : {"1", "2", "3"}) {
        const std::string file = "vorschau" + zoom + ".png";
        ASSERT_EQ(run(Morvanta + " --export " + file + " --zoom " + zoom + " '" + Example + "'").status, 0);
        const auto size = static_cast<int>(fs::file_size(m_dir / file));
        EXPECT_GT(size, previousSize) << "zoom " << zoom;
        previousSize = size;
    }
}

TEST_F(ProgramRun, SystemPrinterWithoutPrintServiceFailsPlainly)
{
    const Outcome printed = run(Morvanta + " --print --year 2027",
                                "CUPS_SERVER=/nonexistent/cups.sock KAL_PRINTER=system");
    EXPECT_NE(printed.status, 0);
    EXPECT_EQ(printed.err.find("Seiten gedruckt"), std::string::npos) << printed.err;
    EXPECT_NE(printed.err.find("drucker"), std::string::npos) << printed.err;
}

TEST_F(ProgramRun, HelpExplainsTheOptions)
{
    const Outcome help = run(Morvanta + " --help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--list", "--print", "--export", "--test-corner", "--zoom", "--pdf-dir"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run(Morvanta + " --gibtsnicht").status, 2);
}

}  // namespace
