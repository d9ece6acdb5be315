// Runs morvanta and quendra as a user runs them, each in a fresh folder, and checks
// their output with a real PDF reader (poppler's pdfinfo and pdftotext).
#include "program_run_fixture.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <regex>
#include <vector>

namespace {

using app_test::Outcome;
using app_test::ProgramRun;
namespace fs = std::filesystem;

const std::string Morvanta = MORVANTA_PATH;
const std::string Quendra = QUENDRA_PATH;
const std::string Example = EXAMPLE_CALENDAR;
const std::string PictureExample = PICTURE_EXAMPLE;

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

// Without a file on the command line the calendar is "default.kal" of the current folder,
// and the holiday settings come from "kalender.par" there: here Neujahr is switched off
// and an own holiday on.
TEST_F(ProgramRun, CommandsFallBackToDefaultKalAndKalenderParInTheCurrentFolder)
{
    fs::copy_file(Example, m_dir / "default.kal");
    std::ofstream settings(m_dir / "kalender.par", std::ios::binary);
    for (int line = 1; line <= 200; ++line) {
        const char* text = line == 1 ? "nein" : line <= 19 ? "ja" : "";
        if (line == 41) text = "ja";
        if (line == 42) text = "Betriebsfest";
        if (line == 43) text = "15";
        if (line == 44) text = "6";
        settings << text << "\r\n";
    }
    settings.close();

    const Outcome listed = run(Morvanta + " --list");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("12.05.2027\tMi\t\t\tGeburtstag Paul\t"), std::string::npos);
    EXPECT_NE(listed.out.find("01.01.2027\tFr\t\t"), std::string::npos);
    EXPECT_EQ(listed.out.find("Neujahr"), std::string::npos);
    EXPECT_NE(listed.out.find("15.06.2027\tDi\tBetriebsfest\t"), std::string::npos);

    ASSERT_EQ(run(Morvanta + " --export wand.pdf").status, 0);
    EXPECT_NE(tool("pdftotext -raw wand.pdf -").find("Familienkalender"), std::string::npos);
}

// --state gives one run the holidays of a state for the run's year; "kalender.par" is
// neither read differently nor written.
TEST_F(ProgramRun, StateAppliesItsHolidaysToThatRunOnly)
{
    const Outcome plain = run(Morvanta + " --list --year 2027");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("01.11.2027\tMo\tAllerheiligen\t"), std::string::npos);
    EXPECT_NE(plain.out.find("31.10.2027\tSo\t\t"), std::string::npos);

    const Outcome thuringia = run(Morvanta + " --list --year 2027 --state th");
    ASSERT_EQ(thuringia.status, 0) << thuringia.err;
    EXPECT_NE(thuringia.out.find("01.11.2027\tMo\t\t"), std::string::npos);
    EXPECT_NE(thuringia.out.find("31.10.2027\tSo\tReformationstag\t"), std::string::npos);
    EXPECT_NE(
        thuringia.err.find("Hinweis zu --state TH: Weltkindertag (20.9.) wird nicht gedruckt"),
        std::string::npos)
        << thuringia.err;
    EXPECT_FALSE(fs::exists(m_dir / "kalender.par"));

    ASSERT_EQ(run(Morvanta + " --export nord.pdf --state NI '" + Example + "'").status, 0);
    ASSERT_EQ(run(Morvanta + " --export ohne.pdf '" + Example + "'").status, 0);
    EXPECT_NE(tool("pdftotext -raw nord.pdf -").find("Reformationstag"), std::string::npos);
    EXPECT_EQ(tool("pdftotext -raw ohne.pdf -").find("Reformationstag"), std::string::npos);

    const Outcome unknown = run(Morvanta + " --list --year 2027 --state XX");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("BW, BY, BE"), std::string::npos) << unknown.err;
}

TEST_F(ProgramRun, MissingOrDamagedCalendarFileIsReported)
{
    EXPECT_EQ(run(Morvanta + " --list nichtda.kal").status, 2);
    std::ofstream(m_dir / "kaputt.kal", std::ios::binary)
        << std::string("1.4\r\n25\r\n\0\0\x01", 10);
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
        const Outcome exported = run(Quendra + " --export " + file + " --year 2023 --layout " +
                                     std::to_string(layout) + " '" + Example + "'");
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

// "<run>_<number>_<spooler document>.pdf"; the run is its time, with a counter after it
// for a later run of the same second.
struct FileName {
    std::string run, number, document;
};

FileName split(const std::string& name)
{
    static const std::regex pattern(
        R"((\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(?:_Lauf\d{3})?)_(\d{3})_(MV\d+)\.pdf)");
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
    EXPECT_NE(first.err.find("Bitte die zweite Blattseite des Kalenders einlegen!"),
              std::string::npos);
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
    EXPECT_NE(first.err.find("Gedruckt in den Ordner " + (m_dir / "ausgabe").string() + ": " +
                             names[0] + ", " + names[1] + "\n"),
              std::string::npos)
        << first.err;
}

// A print run as root or from a service (no runtime folder, no UTF-8 locale) says only
// the program's own German lines; Qt's English remarks stay out.
TEST_F(ProgramRun, APrintSaysOnlyItsOwnLines)
{
    const Outcome printed = run(Morvanta + " --print --pdf-dir ausgabe '" + Example + "'",
                                "env -u XDG_RUNTIME_DIR LANG=C LC_ALL=C KAL_PRINTER=pdf");
    ASSERT_EQ(printed.status, 0) << printed.err;
    static const std::regex ownLine(R"(\d+\. Seite wird gedruckt .*|\d+ Seiten gedruckt|)"
                                    R"(Bitte die zweite Blattseite des Kalenders einlegen!|)"
                                    R"(Gedruckt in den Ordner .*)");
    std::istringstream lines(printed.err);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, ownLine)) << line;
}

// A long run's spooler documents sort in printing order, "MV100" after "MV75".
TEST_F(ProgramRun, LongRunSortsInPrintingOrder)
{
    ASSERT_EQ(
        run(Quendra + " --print --printer pdf --layout 9 --year 2023 '" + Example + "'").status, 0);
    const std::vector<std::string> names = pdfNames(m_dir / "Druckausgabe");
    std::vector<std::string> documents;
    std::vector<int> pages;
    for (const std::string& name : names) {
        documents.push_back(split(name).document);
        pages.push_back(pdfPages((m_dir / "Druckausgabe" / name).string()));
    }
    EXPECT_EQ(documents,
              (std::vector<std::string>{"MV1", "MV25", "MV50", "MV75", "MV100", "MV125"}));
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
    EXPECT_NE(
        tool("pdftotext ecke/" + names[0] + " -").find("Testecke 2 cm von oben und 2 cm von links"),
        std::string::npos);
}

TEST_F(ProgramRun, PreviewPictureAtEachZoom)
{
    int previousSize = 0;
    for (const std::string zoom : {"1", "2", "3"}) {
        const std::string file = "vorschau" + zoom + ".png";
        ASSERT_EQ(
            run(Morvanta + " --export " + file + " --zoom " + zoom + " '" + Example + "'").status,
            0);
        const auto size = static_cast<int>(fs::file_size(m_dir / file));
        EXPECT_GT(size, previousSize) << "zoom " << zoom;
        previousSize = size;
    }
}

// --page draws a page of the printed run: page 2 of the picture calendar is January, as
// the preview shows it; there is no page after the last.
TEST_F(ProgramRun, PreviewPictureOfAnyPage)
{
    const std::string calendar = " --layout 4 --year 2027 '" + Example + "'";
    ASSERT_EQ(run(Morvanta + " --export januar.png" + calendar).status, 0);
    ASSERT_EQ(run(Morvanta + " --export seite2.png --page 2" + calendar).status, 0);
    ASSERT_EQ(run(Morvanta + " --export seite13.png --page 13" + calendar).status, 0);
    EXPECT_EQ(read(m_dir / "seite2.png"), read(m_dir / "januar.png"));
    EXPECT_NE(read(m_dir / "seite13.png"), read(m_dir / "januar.png"));

    const Outcome beyond = run(Morvanta + " --export seite14.png --page 14" + calendar);
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("der Druck hat 13 Seiten"), std::string::npos) << beyond.err;
    EXPECT_FALSE(fs::exists(m_dir / "seite14.png"));
}

TEST_F(ProgramRun, SystemPrinterWithoutPrintServiceFailsPlainly)
{
    const Outcome printed = run(Morvanta + " --print --year 2027",
                                "CUPS_SERVER=/nonexistent/cups.sock KAL_PRINTER=system");
    EXPECT_NE(printed.status, 0);
    EXPECT_EQ(printed.err.find("Seiten gedruckt"), std::string::npos) << printed.err;
    EXPECT_NE(printed.err.find("drucker"), std::string::npos) << printed.err;
}

TEST_F(ProgramRun, UnknownPrinterChoiceIsNamedUnlessAnOptionChooses)
{
    const Outcome refused = run(Morvanta + " --test-corner", "KAL_PRINTER=Laserdrucker");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("\u201ELaserdrucker\u201C ist unbekannt"), std::string::npos)
        << refused.err;
    // The option is read instead of the variable, which then does not matter.
    const Outcome printed =
        run(Morvanta + " --test-corner --printer pdf", "KAL_PRINTER=Laserdrucker");
    EXPECT_EQ(printed.status, 0) << printed.err;
}

TEST_F(ProgramRun, HelpExplainsTheOptions)
{
    const Outcome help = run(Morvanta + " --help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--list", "--print", "--export", "--test-corner", "--zoom", "--pdf-dir"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run(Morvanta + " --gibtsnicht").status, 2);
}

// A run that delivers no page reports failure; it was "0 Seiten gedruckt", a blank
// picture and exit status 0. Layout 7 has no renderer.
TEST_F(ProgramRun, NothingDeliveredIsAFailure)
{
    struct Row {
        const char* command;
        const char* said;
        const char* notWritten;
    } rows[] = {
        {" --print --year 2027 --layout 2 --copies 0", "nichts gedruckt", "Druckausgabe"},
        {" --print --year 2027 --layout 2 --copies ''", "nichts gedruckt", "Druckausgabe"},
        {" --print --year 2027 --layout 7", "nichts gedruckt", "Druckausgabe"},
        {" --export leer.pdf --year 2027 --layout 7", "nichts gedruckt", "leer.pdf"},
        {" --export leer.png --year 2027 --layout 7", "keine Seite", "leer.png"},
    };
    for (const Row& row : rows) {
        const Outcome outcome = run(Morvanta + row.command);
        EXPECT_EQ(outcome.status, 1) << row.command << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(row.said), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("Gedruckt auf"), std::string::npos) << outcome.err;
        const fs::path notWritten = m_dir / row.notWritten;
        EXPECT_TRUE(!fs::exists(notWritten) ||
                    (fs::is_directory(notWritten) && fs::is_empty(notWritten)))
            << row.command;
    }
}

// The exports follow the saves' rule: a write-protected file stays as it is, a link is
// written through.
TEST_F(ProgramRun, ExportsKeepWriteProtectedFilesAndWriteThroughLinks)
{
    for (const char* name : {"geschuetzt.pdf", "geschuetzt.png"}) {
        std::ofstream(m_dir / name) << "alt";
        fs::permissions(m_dir / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const Outcome outcome = run(Morvanta + " --export " + name + " --year 2027 --layout 2");
        EXPECT_EQ(outcome.status, 1) << name;
        EXPECT_NE(outcome.err.find("schreibgeschützt"), std::string::npos) << outcome.err;
        EXPECT_EQ(read(m_dir / name), "alt");
    }
    fs::create_directory(m_dir / "ablage");
    fs::create_symlink("ablage/echt.pdf", m_dir / "link.pdf");
    ASSERT_EQ(run(Morvanta + " --export link.pdf --year 2027 --layout 2").status, 0);
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.pdf"));
    EXPECT_EQ(pdfPages("ablage/echt.pdf"), 1);
}

// Without a display the windows do not start: a German word, a pointer to --help and exit
// status 2, instead of Qt's English abort (134) or, offscreen, a wait that never ended.
TEST_F(ProgramRun, WithoutADisplayTheWindowsSayTheyNeedOne)
{
    for (const char* environment :
         {"env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=", "QT_QPA_PLATFORM=offscreen",
          "DISPLAY=:93 QT_QPA_PLATFORM=xcb"}) {
        for (const char* arguments : {" gut.kal", " -x"}) {
            const Outcome outcome = run("timeout 60 " + Morvanta + arguments, environment);
            EXPECT_EQ(outcome.status, 2) << environment << arguments << "\n" << outcome.err;
            EXPECT_NE(outcome.err.find("morvanta --help"), std::string::npos) << outcome.err;
        }
    }
}

// A "default.kal" that is no file is reported, not passed over for an empty year.
TEST_F(ProgramRun, ADefaultFileThatIsAFolderIsReported)
{
    fs::create_directory(m_dir / "default.kal");
    const Outcome listed = run(Morvanta + " --list --year 2027");
    EXPECT_EQ(listed.status, 2);
    EXPECT_NE(listed.err.find("default.kal"), std::string::npos) << listed.err;
}

// A disk that fills during a folder print: the files written before are named, so the
// user knows what was kept. The file size limit is set between the sizes of the first
// documents and the third, as measured by a full print.
TEST_F(ProgramRun, AFolderPrintThatRunsOutOfSpaceNamesTheFilesItKept)
{
    const std::string print = Quendra + " --print --year 2027 --layout 8";
    ASSERT_EQ(run(print + " --pdf-dir voll").status, 0);
    // The files are named "<time of the run>_<place in the run>_<document>.pdf".
    const auto size = [&](const std::string& document) {
        for (const fs::directory_entry& file : fs::directory_iterator(m_dir / "voll"))
            if (file.path().filename().string().ends_with("_" + document + ".pdf"))
                return file.file_size();
        ADD_FAILURE() << "no file of " << document;
        return std::uintmax_t{0};
    };
    const auto kept = std::max(size("MV1"), size("MV25"));
    const auto blocks = (kept + 511) / 512;
    if (blocks * 512 >= size("MV50")) GTEST_SKIP() << "the third document is not the largest";
    const Outcome outcome =
        run("trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; KAL_PRINTER=pdf " + print, "");
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    static const std::regex keptFiles(
        "behalten: [0-9_-]+_001_MV1\\.pdf, [0-9_-]+_002_MV25\\.pdf in");
    EXPECT_TRUE(std::regex_search(outcome.err, keptFiles)) << outcome.err;
}

}  // namespace

namespace {

TEST_F(ProgramRun, PictureLayoutsExportInBothEditionsWithTheirPictures)
{
    // The pictures lie beside the calendar file, not in the folder the program runs in.
    const struct {
        const std::string* program;
        int layout;
        int pages;
        int pictures;
    } cases[] = {
        {&Morvanta, 4, 13, 12}, {&Quendra, 4, 13, 12}, {&Morvanta, 5, 7, 12}, {&Quendra, 5, 7, 12}};
    for (const auto& c : cases) {
        const std::string file = "bilder" + std::to_string(c.layout) + ".pdf";
        const Outcome exported = run(*c.program + " --export " + file + " --layout " +
                                     std::to_string(c.layout) + " '" + PictureExample + "'");
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.err.find("Bild"), std::string::npos) << exported.err;
        EXPECT_EQ(pdfPages((m_dir / file).string()), c.pages)
            << *c.program << " layout " << c.layout;
        const std::string images = tool("pdfimages -list " + file);
        EXPECT_EQ(std::count(images.begin(), images.end(), '\n') - 2, c.pictures) << images;
    }
    const std::string text = tool("pdftotext -raw bilder4.pdf -");
    for (const char* expected : {"Bilderkalender 2027", "Januar", "Dezember", "Oma Hilde"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(ProgramRun, PictureCalendarPrintsOneDocumentPerPage)
{
    const Outcome printed = run(Morvanta + " --print --pdf-dir ausgabe '" + PictureExample + "'");
    ASSERT_EQ(printed.status, 0) << printed.err;
    // Thirteen files "<time>_001_MV1.pdf" to "<time>_013_MV13.pdf", one page each.
    std::vector<std::string> files;
    for (const fs::directory_entry& file : fs::directory_iterator(m_dir / "ausgabe"))
        files.push_back(file.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 13u);
    for (std::size_t page = 1; page <= files.size(); ++page) {
        EXPECT_TRUE(files[page - 1].ends_with("_MV" + std::to_string(page) + ".pdf"))
            << files[page - 1];
        EXPECT_EQ(pdfPages((m_dir / "ausgabe" / files[page - 1]).string()), 1) << page;
    }
}

TEST_F(ProgramRun, MissingPictureIsReportedAndThePageStillPrinted)
{
    std::ofstream(m_dir / "fehlend.kal", std::ios::binary) << [] {
        std::ifstream in(PictureExample, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string first = "januar.jpg";
        text.replace(text.find(first), first.size(), "Urlaubsfoto");
        return text;
    }();
    const Outcome exported = run(Morvanta + " --export fehlend.pdf fehlend.kal");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.err.find("Urlaubsfoto.BMP konnte nicht gefunden werden!"), std::string::npos)
        << exported.err;
    EXPECT_EQ(pdfPages((m_dir / "fehlend.pdf").string()), 13);
    const Outcome preview = run(Morvanta + " --export januar.png --layout 5 fehlend.kal");
    EXPECT_EQ(preview.status, 0) << preview.err;
    EXPECT_NE(preview.err.find("Urlaubsfoto.BMP konnte nicht gefunden werden!"), std::string::npos);
}

}  // namespace
