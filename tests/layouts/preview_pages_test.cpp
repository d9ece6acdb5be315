// The preview of any page of the printed run: each page looks as the printer gets it,
// the pages of one copy are counted in print order, and the ordinary preview stands for
// one of them.
#include "layouts/print_command.h"

#include "document/calendar_document.h"
#include "support/fake_printer.h"
#include "support/print_log.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::PrintLog;
using testing_support::Recorded;
using testing_support::RecordingSurface;

struct LayoutPages {
    int layout;
    int pages;              // of one copy in 2024, in print order
    int opening;            // the page the ordinary preview stands for
    bool openingAsPrinted;  // whether the ordinary preview draws that page as printed
};

// Where two drawings part: the first call that differs, or "" when they are equal.
std::string firstDifference(const std::vector<Recorded>& shown,
                            const std::vector<Recorded>& printed)
{
    if (shown == printed) return "";
    std::size_t i = 0;
    while (i < shown.size() && i < printed.size() && shown[i] == printed[i]) ++i;
    const auto describe = [](const std::vector<Recorded>& calls, std::size_t at) {
        if (at >= calls.size()) return std::string("(Ende)");
        const Recorded& c = calls[at];
        return "op " + std::to_string(static_cast<int>(c.op)) + " at " + std::to_string(c.x1) +
               "," + std::to_string(c.y1) + " '" + c.text + "' colour " +
               std::to_string(c.color.red) + "/" + std::to_string(c.color.green) + "/" +
               std::to_string(c.color.blue) + " pen " + std::to_string(c.penWidth) + " font " +
               std::to_string(c.font.height) + "/" + std::to_string(c.font.weight) + "/" +
               std::to_string(c.font.escapement) + " fill " + std::to_string(c.fill);
    };
    return "call " + std::to_string(i) + " of " + std::to_string(shown.size()) + "/" +
           std::to_string(printed.size()) + ": " + describe(shown, i) + " vs " +
           describe(printed, i);
}

class PreviewPages : public ::testing::TestWithParam<LayoutPages> {
protected:
    PreviewPages()
    {
        const int layout = GetParam().layout;
        doc = document::CalendarDocument(layout >= 8 ? document::Edition::Planner
                                                     : document::Edition::Calendar);
        doc.setSlot(document::CalendarYearTextSlot, "2024");
        doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
        doc.setSlot(document::HeadlineSlot, "Familie");
        doc.setSlot(document::DayInfoTextSlot, "3.1 Geburtstag Oma\r\n28.6 Hochzeitstag");
        doc.setSlot(document::BiorhythmSwitchSlot, "an");
        doc.setSlot(document::BirthdayDaySlot, "12");
        doc.setSlot(document::BirthdayMonthSlot, "5");
        doc.setSlot(document::BirthdayYearSlot, "1985");
        doc.colourPrintSwitch = "an";
        doc.holidayPrintSwitch = "an";
        doc.pageCountText = "2";  // the preview shows one copy
    }

    // One copy printed at one device unit per tenth of a millimetre, page by page.
    std::vector<std::vector<Recorded>> printedPages()
    {
        document::CalendarDocument oneCopy = doc;
        oneCopy.pageCountText = "1";
        FakePrinter printer(testing_support::UnitPrinterCaps);
        RecordingSurface unused;
        output::PrintRun run(oneCopy, unused, &printer);
        EXPECT_TRUE(layouts::runPrintCommand(run));
        return printer.pages();
    }

    // The window's drawing of `page` at the same scale.
    std::vector<Recorded> shownPage(int page, int& pages)
    {
        RecordingSurface window(testing_support::UnitPreviewCaps);
        output::PrintRun run(doc, window, nullptr, &log);
        const layouts::PreviewPage shown = layouts::drawPreviewPage(run, page);
        EXPECT_EQ(shown.outcome.message(), "");
        pages = shown.pages;
        return window.calls;
    }

    document::CalendarDocument doc;
    PrintLog log;
};

TEST_P(PreviewPages, EachPageLooksAsThePrinterGetsIt)
{
    const LayoutPages& c = GetParam();
    const auto printed = printedPages();
    ASSERT_EQ(static_cast<int>(printed.size()), c.pages);
    for (int page : {1, c.opening, c.pages / 2 + 1, c.pages}) {
        SCOPED_TRACE("page " + std::to_string(page));
        int pages = 0;
        const std::vector<Recorded> shown = shownPage(page, pages);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(firstDifference(shown, printed[static_cast<std::size_t>(page - 1)]), "");
    }
    // A page preview tells the print dialog nothing and asks for no second side.
    EXPECT_TRUE(log.statuses.empty());
}

TEST_P(PreviewPages, APageBeyondTheLastDrawsNothingAndIsCounted)
{
    for (int page : {0, GetParam().pages + 1}) {
        int pages = 0;
        EXPECT_TRUE(shownPage(page, pages).empty()) << page;
        EXPECT_EQ(pages, GetParam().pages);
    }
}

TEST_P(PreviewPages, TheOrdinaryPreviewStandsForItsPage)
{
    const LayoutPages& c = GetParam();
    EXPECT_EQ(layouts::previewPageOf(c.layout), c.opening);
    if (!c.openingAsPrinted) return;
    RecordingSurface window(testing_support::UnitPreviewCaps);
    output::PrintRun run(doc, window, nullptr);
    ASSERT_TRUE(layouts::drawPreview(run));
    int pages = 0;
    EXPECT_EQ(firstDifference(window.calls, shownPage(c.opening, pages)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PreviewPages,
    ::testing::Values(
        // The two sides of the sheet, the back numbering its weeks on from the front.
        LayoutPages{1, 2, 1, true}, LayoutPages{2, 1, 1, true},
        // The preview shows one card of the five on the printed sheet.
        LayoutPages{3, 1, 1, false},
        // The cover, then a page a month; the preview shows January.
        LayoutPages{4, 13, 2, true},
        // The cover sheet, then two months a sheet; the preview shows January's strip
        // without February's.
        LayoutPages{5, 7, 2, false},
        // The cover, then per month its month page and its day pages (a week, four days
        // or a day a page), then 24 register pages; the preview shows the first day page.
        LayoutPages{8, 99, 3, true}, LayoutPages{9, 133, 3, true}, LayoutPages{10, 409, 3, true}),
    [](const auto& row) { return "Layout" + std::to_string(row.param.layout); });

// A page preview raises the alerts of the page it shows only: February's missing
// picture on February's page, none of the other months'.
TEST(PreviewPage, RaisesTheAlertsOfThePageShownOnly)
{
    document::CalendarDocument doc(document::Edition::Calendar);
    doc.setSlot(document::CalendarYearTextSlot, "2024");
    doc.setSlot(document::LayoutNumberTextSlot, "4");
    for (int month = 1; month <= 12; ++month)
        doc.setSlot(document::FirstPicturePathSlot + month - 1,
                    "fehlt" + std::to_string(month) + ".bmp");
    RecordingSurface window(testing_support::UnitPreviewCaps);
    PrintLog log;
    output::PrintRun run(doc, window, nullptr, &log);
    ASSERT_TRUE(layouts::drawPreviewPage(run, 3).outcome);
    EXPECT_EQ(log.alerts, (std::vector<std::string>{"fehlt2.bmp konnte nicht gefunden werden!"}));
}

}  // namespace
