#include "output/print_job.h"

#include "document/calendar_document.h"
#include "print_job_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace output_testing;
using document::CalendarDocument;
using output::PrintRun;

// A screen of 4 pixels per millimetre for the preview.
constexpr output::DeviceCaps Screen{320, 240, 1280, 960};

const std::string YearMessage = "Bitte geben Sie ein Kalenderjahr zwischen 1 und 9999 ein.";

// One print command's world: a document for 2024 and layout 2, one copy, printing.
struct Bench {
    CalendarDocument doc;
    RecordingSurface window{Screen};
    FakePrinter printer{Printer300Dpi};
    PrintLog observer;
    PrintRun run{doc, window, &printer, &observer};

    Bench()
    {
        doc.setSlot(document::CalendarYearTextSlot, "2024");
        doc.setSlot(document::LayoutNumberTextSlot, "2");
        doc.pageCountText = "1";
        run.printing = true;
    }
    std::vector<std::string> documentNames() const
    {
        std::vector<std::string> names;
        for (const auto& d : printer.documents) names.push_back(d.name());
        return names;
    }
    int framesPrinted() const
    {
        int n = 0;
        for (const auto& d : printer.documents) n += d.frames();
        return n;
    }
    bool reportedSuccess() const
    {
        return std::any_of(observer.statuses.begin(), observer.statuses.end(),
                           [](const std::string& s) { return s.ends_with(" Seiten gedruckt"); });
    }
};

std::vector<std::string> pageLabels(int from, int to)
{
    std::vector<std::string> labels;
    for (int p = from; p <= to; ++p) labels.push_back(std::to_string(p));
    return labels;
}

TEST(PrintJob, SixtyPagesAreCutIntoThreeSpoolerDocuments)
{
    Bench b;
    ASSERT_TRUE(output::runPrintJob(b.run, renderPages<60>));

    // The count runs one page ahead of the drawing: 24 pages, then 25, then the rest.
    ASSERT_EQ(b.documentNames(), (std::vector<std::string>{"MV1", "MV25", "MV50"}));
    EXPECT_EQ(b.printer.documents[0].texts(), pageLabels(1, 24));
    EXPECT_EQ(b.printer.documents[1].texts(), pageLabels(25, 49));
    EXPECT_EQ(b.printer.documents[2].texts(), pageLabels(50, 60));
    EXPECT_EQ(b.printer.documents[0].frames(), 24);
    EXPECT_EQ(b.printer.documents[1].frames(), 25);
    EXPECT_EQ(b.printer.documents[2].frames(), 11);
    EXPECT_EQ(b.run.documentsDelivered(), 3);
    EXPECT_EQ(b.observer.statuses.back(), "60 Seiten gedruckt");
    EXPECT_EQ(b.run.pageCount(), 0);
    EXPECT_TRUE(b.run.outcome().ok());
    EXPECT_TRUE(b.window.calls.empty());
}

TEST(PrintJob, ARendererThatCutsEveryPageSendsEachPageAsItsOwnDocument)
{
    Bench b;
    ASSERT_TRUE(output::runPrintJob(b.run, {renderPages<12>, output::DocumentCut::EveryPage}));

    ASSERT_EQ(b.printer.documents.size(), 13u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto& d = b.printer.documents[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.name(), "MV" + std::to_string(i + 1));
        EXPECT_EQ(d.texts(), pageLabels(i + 1, i + 1));
        EXPECT_EQ(d.frames(), 1);
    }
    // The new page after the last one opens a document that stays empty.
    EXPECT_EQ(b.printer.documents[12].name(), "MV13");
    EXPECT_EQ(b.printer.documents[12].frames(), 0);
    EXPECT_EQ(b.observer.statuses.back(), "12 Seiten gedruckt");
}

TEST(PrintJob, ReportsEveryPageTheStatusWindowAndTheTotal)
{
    Bench b;
    ASSERT_TRUE(output::runPrintJob(b.run, renderPages<2>));
    const std::vector<std::string> expected{
        "1. Seite wird gedruckt ", "open",  "2. Seite wird gedruckt ",
        "3. Seite wird gedruckt ", "close", "2 Seiten gedruckt"};
    EXPECT_EQ(b.observer.log, expected);

    // At a cut the status window closes and opens again with the new document.
    Bench cut;
    ASSERT_TRUE(output::runPrintJob(cut.run, renderPages<24>));
    const std::vector<std::string> tail(cut.observer.log.end() - 6, cut.observer.log.end());
    const std::vector<std::string> expectedTail{
        "24. Seite wird gedruckt ", "close", "open",
        "25. Seite wird gedruckt ", "close", "24 Seiten gedruckt"};
    EXPECT_EQ(tail, expectedTail);
    EXPECT_EQ(cut.documentNames(), (std::vector<std::string>{"MV1", "MV25"}));
}

TEST(PrintJob, CopiesComeFromThePageCountText)
{
    struct Case {
        const char* text;
        int copies;
        const char* lastStatus;
    };
    const Case cases[] = {
        {"2.9", 2, "2 Seiten gedruckt"},  // fractions are cut off
        {" 3 Stück", 3,
         "3 Seiten gedruckt"},  // leading blanks and trailing words as the number reader allows
        {"999", 999, "999 Seiten gedruckt"},  // the most copies, not cut
        // an absurd count is held at the most copies one command makes, and that is said
        {"1e300", 999, "999 Seiten gedruckt. Es werden höchstens 999 Exemplare gedruckt."},
        {"1000", 999, "999 Seiten gedruckt. Es werden höchstens 999 Exemplare gedruckt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Bench b;
        b.doc.pageCountText = c.text;
        ASSERT_TRUE(output::runPrintJob(b.run, renderPages<1>));
        EXPECT_EQ(b.run.copies(), c.copies);
        EXPECT_EQ(b.framesPrinted(), c.copies);
        EXPECT_EQ(b.observer.statuses.back(), c.lastStatus);
    }
}

// A run that delivers no page has failed, whatever the reason: "0 Seiten gedruckt" and
// success were reported before. No empty spooler document goes to the printer.
TEST(PrintJob, ARunThatDeliversNoPageFails)
{
    const std::string noCopies = "keine Zahl von 1 bis 999; es wurde nichts gedruckt.";
    const std::string noPage = "Für dieses Layout gibt es keine Seite; es wurde nichts gedruckt.";
    struct Case {
        const char* name;
        const char* copies;
        output::LayoutRenderer renderer;
        std::string errorEnd;
        int openAttempts;
    };
    const Case cases[] = {
        {"empty count", "", renderPages<1>, noCopies, 0},
        {"zero copies", "0", renderPages<1>, noCopies, 0},
        {"negative count", "-3", renderPages<1>, noCopies, 0},
        {"no number", "abc", renderPages<1>, noCopies, 0},
        {"no renderer for the layout", "1", nullptr, noPage, 0},
        {"a renderer that draws no page", "1", renderPages<0>, "Es wurde keine Seite gedruckt.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.doc.pageCountText = c.copies;
        const std::string problem = output::runPrintJob(b.run, c.renderer).message();
        EXPECT_TRUE(problem.ends_with(c.errorEnd)) << problem;
        EXPECT_EQ(b.observer.statuses.back(), problem);
        EXPECT_FALSE(b.reportedSuccess());
        EXPECT_EQ(b.printer.openAttempts, c.openAttempts);
    }
    // The preview of a layout without a renderer says so as well (a PNG export was blank).
    Bench preview;
    preview.run.printing = false;
    EXPECT_EQ(output::runPrintJob(preview.run, nullptr).message(), noPage);
}

TEST(PrintJob, CustomFormatStretchesEveryDocumentButNotTheAlignment)
{
    Bench b;
    b.doc.setSlot(document::PageFormatChoiceSlot, "eigen");
    b.doc.setSlot(document::CustomPageWidthSlot, "105");
    b.doc.setSlot(document::CustomPageHeightSlot, "148.5");
    b.doc.horizontalAlignment = 35;
    ASSERT_TRUE(output::runPrintJob(b.run, renderPages<30>));
    ASSERT_EQ(b.printer.documents.size(), 2u);
    // 2000 * 1.18095 / 2 + 118.09 (10 mm at full scale) = 1299.05
    for (const auto& d : b.printer.documents) {
        for (const auto& c : d.calls()) {
            if (c.op == Op::Text) {
                EXPECT_EQ(c.x1, 1299) << d.name() << " page " << c.text;
            }
        }
    }
}

TEST(PrintJob, PreviewDrawsOneCopyOfTheWholeYearIntoTheWindow)
{
    Bench b;
    b.run.printing = false;
    b.run.preview.zoom = 2;
    b.run.preview.scrollH = 1;
    b.doc.pageCountText = "5";
    // neither alignment nor custom format reach the preview
    b.doc.horizontalAlignment = 40;
    b.doc.setSlot(document::PageFormatChoiceSlot, "eigen");
    b.doc.setSlot(document::CustomPageWidthSlot, "105");
    b.doc.setSlot(document::CustomPageHeightSlot, "148.5");
    b.doc.setSlot(document::BirthdayDaySlot, "12");
    b.doc.setSlot(document::BirthdayMonthSlot, "5");
    b.doc.setSlot(document::BirthdayYearSlot, "1980");
    // the wall calendar's week count runs on between the commands' runs
    b.run.weekCounter = 26;
    b.run.halfYear = 2;

    ASSERT_TRUE(output::runPrintJob(b.run, renderPages<3>));
    EXPECT_EQ(b.printer.openAttempts, 0);
    EXPECT_EQ(b.run.copies(), 1);
    EXPECT_EQ(b.run.monthFrom, 1);
    EXPECT_EQ(b.run.monthTo, 12);
    EXPECT_EQ(b.run.pageCount(), 0);
    EXPECT_EQ(b.run.year(), 2024);
    EXPECT_EQ(b.run.feasts().easterSunday, (core::CalendarDate{31, 3}));
    EXPECT_EQ(b.run.birthday().day, 12);
    EXPECT_EQ(b.run.birthday().year, 1980);
    EXPECT_EQ(b.run.weekCounter, 26);
    EXPECT_EQ(b.run.halfYear, 2);
    // 2000 * 4 * 2 / 15 - 30 = 1036.67
    const auto texts = b.window.texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const auto& t : texts) EXPECT_EQ(t.x1, 1036);
    EXPECT_EQ(b.observer.log, (std::vector<std::string>{"busy", "idle"}));
}

TEST(PrintJob, AFailedPrinterIsReportedAndNothingCountsAsPrinted)
{
    struct Case {
        const char* name;
        bool hasPrinter;
        bool reachable;
        int refuseDocument;
        std::string error;
        std::size_t documentsHandedBack;
    };
    const Case cases[] = {
        {"unreachable", true, false, 0, "Der Drucker \"Test\" antwortet nicht.", 0},
        // the first document is lost: the rest is not sent as if it were complete
        {"first document refused", true, true, 1,
         "Die Datei MV1.pdf konnte nicht geschrieben werden.", 1},
        {"no printer at all", false, true, 0, "Es ist kein Drucker eingerichtet.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.printer.reachable = c.reachable;
        b.printer.refuseDocument = c.refuseDocument;
        PrintRun run(b.doc, b.window, c.hasPrinter ? &b.printer : nullptr, &b.observer);
        run.printing = true;

        EXPECT_EQ(output::runPrintJob(run, renderPages<60>).message(), c.error);
        EXPECT_EQ(b.printer.openAttempts, c.hasPrinter ? 1 : 0);
        EXPECT_EQ(b.printer.documents.size(), c.documentsHandedBack);
        EXPECT_EQ(run.documentsDelivered(), 0);
        EXPECT_FALSE(b.reportedSuccess());
        EXPECT_EQ(b.observer.statuses.back(), c.error);
        EXPECT_EQ(run.pageCount(), 0);
        // the renderer's drawing went nowhere, not into the window
        EXPECT_TRUE(b.window.calls.empty());
        EXPECT_EQ(std::count(b.observer.log.begin(), b.observer.log.end(), "open"),
                  std::count(b.observer.log.begin(), b.observer.log.end(), "close"));
    }
}

TEST(PrintJob, ARunAfterAFailureStartsClean)
{
    Bench b;
    b.printer.reachable = false;
    ASSERT_FALSE(output::runPrintJob(b.run, renderPages<1>));
    b.printer.reachable = true;
    EXPECT_EQ(output::runPrintJob(b.run, renderPages<1>).message(), "");
    EXPECT_EQ(b.run.documentsDelivered(), 1);
    EXPECT_EQ(b.printer.documents[0].frames(), 1);
}

TEST(PrintJob, AnUnusableYearDrawsNothing)
{
    for (const char* year : {"", "0", "-5", "abc", "10000"}) {
        SCOPED_TRACE(year);
        for (bool printing : {true, false}) {
            Bench b;
            b.doc.setSlot(document::CalendarYearTextSlot, year);
            b.run.printing = printing;
            EXPECT_EQ(output::runPrintJob(b.run, renderPages<3>).message(), YearMessage);
            EXPECT_EQ(b.printer.openAttempts, 0);
            EXPECT_TRUE(b.window.calls.empty());
            EXPECT_FALSE(b.reportedSuccess());
        }
    }
}

// A page preview asks no printer and reports no status; of all the pages the renderer
// draws, one copy, only the page shown reaches the window, at the preview's scale.
TEST(PrintJob, PagePreviewDrawsOnlyThePageShown)
{
    struct Case {
        int shown;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, {"1"}},    // the first page: everything after it is passed over
        {25, {"25"}},  // the first page after a printer would cut into a new document
        {60, {"60"}},  // the last page
        {61, {}},      // no such page: only counted
        {0, {}},       // no page at all: only counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Bench b;
        b.doc.pageCountText = "3";  // the preview shows one copy
        b.doc.horizontalAlignment = 40;
        b.run.shownPage = c.shown;
        b.run.preview = {.zoom = 2, .scrollH = 1, .scrollV = 0};
        ASSERT_EQ(output::runPrintJob(b.run, renderPages<60>).message(), "");
        EXPECT_EQ(b.run.pagesOfLastRun(), 60);
        EXPECT_EQ(b.printer.openAttempts, 0);
        EXPECT_TRUE(b.observer.statuses.empty());
        EXPECT_EQ(b.observer.log, (std::vector<std::string>{"busy", "idle"}));
        std::vector<std::string> texts;
        for (const auto& t : b.window.texts()) {
            texts.push_back(t.text);
            EXPECT_EQ(t.x1, 1036);  // 2000 * 4 * 2 / 15 - 30, without the alignment
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(b.window.count(Op::NewFrame), 0);
    }
}

// Draws three pages; the colour, pen and font are chosen on the first page only, and
// every page raises an alert.
void chooseOnFirstPage(output::PrintRun& run)
{
    output::DrawingSurface& surface = run.surface();
    surface.setColor(output::Red);
    surface.setPen(3);
    surface.setFont({.height = 40, .weight = output::Bold, .faceName = "Arial"});
    for (int page = 1; page <= 3; ++page) {
        run.alert(document::AlertIcon::Exclamation, "Seite " + std::to_string(page));
        surface.drawText(0, 0, std::to_string(page));
        run.endPage();
    }
}

// The page shown starts with what the pages before it chose, as on the printer; where
// the printer would get a new document, it starts afresh.
TEST(PrintJob, PagePreviewStartsThePageWithThePrintersState)
{
    for (const output::DocumentCut cut :
         {output::DocumentCut::EveryTwentyFivePages, output::DocumentCut::EveryPage}) {
        Bench printed;
        ASSERT_TRUE(output::runPrintJob(printed.run, {chooseOnFirstPage, cut}));
        const auto printedPages = printed.printer.pages();
        ASSERT_EQ(printedPages.size(), 3u);

        Bench shown;
        shown.run.shownPage = 2;
        ASSERT_TRUE(output::runPrintJob(shown.run, {chooseOnFirstPage, cut}));
        const auto texts = shown.window.texts();
        ASSERT_EQ(texts.size(), 1u);
        const testing_support::Recorded& expected = printedPages[1].front();
        EXPECT_EQ(texts[0].color, expected.color);
        EXPECT_EQ(texts[0].penWidth, expected.penWidth);
        EXPECT_EQ(texts[0].font, expected.font);
        EXPECT_EQ(texts[0].color == output::Red, cut == output::DocumentCut::EveryTwentyFivePages);
        // The alerts of the pages passed over are not raised.
        EXPECT_EQ(shown.observer.alerts, (std::vector<std::string>{"Seite 2"}));
    }
}

// A two-sided run opens its documents two-sided and cuts them after 24 pages, so that
// no document ends between the front and the back of a sheet.
TEST(PrintJob, TwoSidedDocumentsAreCutAfterTwelveSheets)
{
    Bench b;
    b.printer.bothSides = true;
    b.run.sides = output::Sides::TwoSidedLongEdge;
    ASSERT_TRUE(
        output::runPrintJob(b.run, {renderPages<60>, output::DocumentCut::EveryTwentyFourPages}));
    ASSERT_EQ(b.documentNames(), (std::vector<std::string>{"MV1", "MV25", "MV49"}));
    EXPECT_EQ(b.printer.documents[0].texts(), pageLabels(1, 24));
    EXPECT_EQ(b.printer.documents[1].texts(), pageLabels(25, 48));
    EXPECT_EQ(b.printer.documents[2].texts(), pageLabels(49, 60));
    for (const auto& d : b.printer.documents) EXPECT_EQ(d.sides, output::Sides::TwoSidedLongEdge);
    EXPECT_TRUE(b.run.printerPrintsBothSides());
    EXPECT_EQ(b.observer.statuses.back(), "60 Seiten gedruckt");
}

}  // namespace
