// The print command over every layout that prints: what the status line says while and
// after the pages go out, and that a command which cannot deliver draws nothing and says
// why. Each layout runs as "Ok" in the print dialog runs it.
#include "layouts/print_command.h"

#include "document/calendar_document.h"
#include "support/fake_printer.h"
#include "support/print_log.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::Op;
using testing_support::PrintLog;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

// The layouts with a renderer; 8, 9 and 10 are those of the planner edition.
const std::vector<int> PrintingLayouts{1, 2, 3, 4, 5, 8, 9, 10};

class PrintCommand {
protected:
    // A document of the year 2024 for `layout`, in the edition that offers it.
    void useLayout(int layout)
    {
        doc = document::CalendarDocument(layout >= 8 ? document::Edition::Planner
                                                     : document::Edition::Calendar);
        doc.setSlot(document::CalendarYearTextSlot, "2024");
        doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
        doc.setSlot(document::HeadlineSlot, "Jahr");
    }

    // Runs the print command; counts how often the user is asked to turn the sheet.
    core::Outcome print()
    {
        output::PrintRun run(doc, window, &printer, &log);
        layouts::PrintCommandHooks hooks;
        hooks.turnSheet = [this] { ++sheetsTurned; };
        return layouts::runPrintCommand(run, hooks);
    }

    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;
    PrintLog log;
    int sheetsTurned = 0;
};

struct StatusCase {
    int layout;
    int runs;                   // print jobs of the command: the wall calendar's two sides
    int pages;                  // pages of each job, two copies of the year 2024
    std::vector<int> progress;  // the percentages reported while one page is drawn
};

class PrintCommandStatus : public PrintCommand, public ::testing::TestWithParam<StatusCase> {};

// Every page is announced as it begins, with the renderer's progress while it is drawn;
// the page count runs one ahead at the end, and the job closes with the pages printed.
std::vector<std::string> expectedStatuses(const StatusCase& c)
{
    std::vector<std::string> out;
    for (int run = 0; run < c.runs; ++run) {
        for (int page = 1; page <= c.pages; ++page) {
            const std::string begun = std::to_string(page) + ". Seite wird gedruckt ";
            out.push_back(begun);
            for (int percent : c.progress)
                out.push_back(begun + "- " + std::to_string(percent) + " %");
        }
        out.push_back(std::to_string(c.pages + 1) + ". Seite wird gedruckt ");
        out.push_back(std::to_string(c.pages) + " Seiten gedruckt");
    }
    return out;
}

TEST_P(PrintCommandStatus, AnnouncesEveryPageAndEndsWithThePagesPrinted)
{
    const StatusCase& c = GetParam();
    useLayout(c.layout);
    doc.pageCountText = "2";
    ASSERT_EQ(print().message(), "");
    EXPECT_EQ(log.statuses, expectedStatuses(c));
    EXPECT_EQ(static_cast<int>(printer.pages().size()), c.runs * c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintCommandStatus,
    ::testing::Values(
        // A sheet per copy and half-year; a step for each of the six months of the sheet.
        StatusCase{1, 2, 2, {8, 16, 24, 33, 41, 49}},
        // A sheet per copy; a step for each month column of the lower and the turned half.
        StatusCase{2, 1, 2, {16, 33, 49, 66, 83, 99, 16, 33, 49, 66, 83, 99}},
        // A sheet of five cards per copy; 1.66 % for each month of each card, cut off.
        StatusCase{3, 1, 2, {1,  3,  4,  6,  8,  9,  11, 13, 14, 16, 18, 19, 21, 23, 24,
                             26, 28, 29, 31, 33, 34, 36, 38, 39, 41, 43, 44, 46, 48, 49,
                             51, 53, 54, 56, 58, 59, 61, 63, 64, 66, 68, 69, 71, 73, 74,
                             76, 78, 79, 81, 82, 84, 86, 87, 89, 91, 92, 94, 96, 97, 99}},
        // The cover once, then twelve month pages per copy.
        StatusCase{4, 1, 25, {}},
        // The cover sheet once, then six sheets of two months per copy.
        StatusCase{5, 1, 13, {}},
        // Per copy: cover, 12 month overviews, 24 register pages and the day pages:
        // a week a page (62 in 2024), four days a page (8 a month), a day a page (31 a month).
        StatusCase{8, 1, 2 * 99, {}}, StatusCase{9, 1, 2 * 133, {}},
        StatusCase{10, 1, 2 * 409, {}}),
    [](const auto& row) { return "Layout" + std::to_string(row.param.layout); });

struct FailureCase {
    const char* name;
    const char* copies;
    bool reachable;
    int refuseDocument;
    const char* message;
    int openAttempts;
    std::size_t documents;  // spooler documents the printer received
};

class PrintCommandFailure : public PrintCommand,
                            public ::testing::TestWithParam<std::tuple<int, FailureCase>> {};

// A command that cannot deliver draws nothing more, says why in the status line (never
// "N Seiten gedruckt") and asks for no second sheet.
TEST_P(PrintCommandFailure, DrawsNothingMoreAndSaysWhy)
{
    const auto& [layout, c] = GetParam();
    useLayout(layout);
    doc.pageCountText = c.copies;
    printer.reachable = c.reachable;
    printer.refuseDocument = c.refuseDocument;
    EXPECT_EQ(print().message(), c.message);
    ASSERT_FALSE(log.statuses.empty());
    EXPECT_EQ(log.statuses.back(), c.message);
    for (const std::string& status : log.statuses)
        EXPECT_FALSE(status.ends_with("Seiten gedruckt")) << status;
    EXPECT_EQ(printer.openAttempts, c.openAttempts);
    EXPECT_EQ(printer.documents.size(), c.documents);
    EXPECT_EQ(sheetsTurned, 0);
    EXPECT_TRUE(window.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintCommandFailure,
    ::testing::Combine(
        ::testing::ValuesIn(PrintingLayouts),
        ::testing::Values(
            // No copies: refused before any spooler document is opened.
            FailureCase{"NoCopies", "0", true, 0,
                        "Die Anzahl der Exemplare „0“ ist keine Zahl von 1 bis 999; es wurde "
                        "nichts gedruckt.",
                        0, 0},
            FailureCase{"EmptyCount", "", true, 0,
                        "Die Anzahl der Exemplare „“ ist keine Zahl von 1 bis 999; es wurde "
                        "nichts gedruckt.",
                        0, 0},
            FailureCase{"NegativeCount", "-2", true, 0,
                        "Die Anzahl der Exemplare „-2“ ist keine Zahl von 1 bis 999; es wurde "
                        "nichts gedruckt.",
                        0, 0},
            // The printer is asked once; what the renderer draws goes nowhere.
            FailureCase{"PrinterUnreachable", "1", false, 0,
                        "Der Drucker \"Test\" antwortet nicht.", 1, 0},
            // The first document is lost: the rest is not sent as if the run were whole.
            FailureCase{"FirstDocumentRefused", "1", true, 1,
                        "Die Datei MV1.pdf konnte nicht geschrieben werden.", 1, 1})),
    [](const auto& row) {
        return "Layout" + std::to_string(std::get<0>(row.param)) + std::get<1>(row.param).name;
    });

// A page as it looks: each call with only the state that shows in it (a box shows no
// font), since a page printed after another one starts with that page's leftovers.
std::vector<testing_support::Recorded> looks(std::vector<testing_support::Recorded> page)
{
    for (testing_support::Recorded& c : page) {
        if (c.op != Op::Text) c.font = {};
        if (c.op == Op::Text) c.penWidth = 0;
        if (c.op != Op::FilledBox && c.op != Op::Polygon) c.fill = 0;
    }
    return page;
}

// What the print command gave a printer: its documents and how the hooks were called.
struct Printed {
    FakePrinter printer;
    PrintLog log;
    int sheetsTurned = 0;
    int lastRunsAnnounced = 0;
};

void printOn(Printed& p, const document::CalendarDocument& doc)
{
    RecordingSurface window{UnitPreviewCaps};
    output::PrintRun run(doc, window, &p.printer, &p.log);
    layouts::PrintCommandHooks hooks;
    hooks.turnSheet = [&p] { ++p.sheetsTurned; };
    hooks.beforeLastRun = [&p] { ++p.lastRunsAnnounced; };
    EXPECT_EQ(layouts::runPrintCommand(run, hooks).message(), "");
}

document::CalendarDocument calendarOf(int layout, const char* copies)
{
    document::CalendarDocument doc(document::Edition::Calendar);
    doc.setSlot(document::CalendarYearTextSlot, "2024");
    doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    doc.pageCountText = copies;
    return doc;
}

// On a printer that prints both sides the wall calendar is one two-sided job: per copy
// its front and then its back, exactly the sheets of the two one-sided runs, and nobody
// is asked to turn the sheets over.
TEST(PrintCommandSides, WallCalendarIsOneTwoSidedJobOfFrontsAndBacks)
{
    const document::CalendarDocument doc = calendarOf(1, "2");
    Printed oneSided;
    printOn(oneSided, doc);
    Printed twoSided;
    twoSided.printer.bothSides = true;
    printOn(twoSided, doc);

    const auto fronts = oneSided.printer.pages();  // two fronts, then two backs
    ASSERT_EQ(fronts.size(), 4u);
    EXPECT_EQ(oneSided.sheetsTurned, 1);
    ASSERT_EQ(twoSided.printer.documents.size(), 1u);
    EXPECT_EQ(twoSided.printer.documents[0].name(), "MV1");
    EXPECT_EQ(twoSided.printer.documents[0].sides, output::Sides::TwoSidedLongEdge);
    const auto sheets = twoSided.printer.pages();
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_TRUE(looks(sheets[0]) == looks(fronts[0]) && looks(sheets[1]) == looks(fronts[2]));
    EXPECT_TRUE(looks(sheets[2]) == looks(fronts[1]) && looks(sheets[3]) == looks(fronts[3]));
    EXPECT_EQ(twoSided.sheetsTurned, 0);
    EXPECT_EQ(twoSided.lastRunsAnnounced, 1);  // the program closes its preview there
    EXPECT_EQ(twoSided.log.statuses.back(), "4 Seiten gedruckt");
}

// Thirteen two-sided copies: the first document ends after the twelfth sheet's back.
TEST(PrintCommandSides, LongTwoSidedRunIsCutBetweenSheets)
{
    Printed p;
    p.printer.bothSides = true;
    printOn(p, calendarOf(1, "13"));
    ASSERT_EQ(p.printer.documents.size(), 2u);
    EXPECT_EQ(p.printer.documents[0].name(), "MV1");
    EXPECT_EQ(p.printer.documents[0].frames(), 24);
    EXPECT_EQ(p.printer.documents[1].name(), "MV25");
    EXPECT_EQ(p.printer.documents[1].frames(), 2);
}

// Every other layout prints as before, and asks the printer for nothing new.
TEST(PrintCommandSides, OtherLayoutsLeaveThePrintersSides)
{
    for (int layout : {2, 3, 4, 5}) {
        SCOPED_TRACE(layout);
        Printed p;
        p.printer.bothSides = true;
        printOn(p, calendarOf(layout, "1"));
        ASSERT_FALSE(p.printer.documents.empty());
        for (const auto& d : p.printer.documents) EXPECT_EQ(d.sides, output::Sides::OneSided);
    }
}

}  // namespace
