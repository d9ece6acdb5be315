// The pocket year cards drawn into recording surfaces at one device unit per tenth of
// a millimetre, so the expected values are the sheet's own coordinates.
#include "layouts/layouts.h"

#include "document/calendar_document.h"
#include "support/fake_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::Op;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

// Shared state for the pocket card tests: preview() draws into window and print() sends sheets to
// printer, both from the same doc. The window keeps its calls from one drawing to the next, so a
// test that draws repeatedly clears window.calls before each drawing.
class PocketCalendarTest : public ::testing::Test {
protected:
    PocketCalendarTest()
    {
        doc.setSlot(document::CalendarYearTextSlot, "1995");
        doc.setSlot(document::LayoutNumberTextSlot, "3");
        doc.setSlot(document::HeadlineSlot, "Jahr");
        doc.setSlot(document::BottomTextSlot, "Unten");
    }

    // One drawing of the preview; returns the geometry the renderer leaves behind.
    output::PageGeometry preview(int scrollH = 0, int scrollV = 0)
    {
        // The null printer makes this a preview run. Scroll values count steps, not pixels, and
        // have to be set before the job runs.
        output::PrintRun run(doc, window, nullptr);
        run.preview.scrollH = scrollH;
        run.preview.scrollV = scrollV;
        // A non-fatal check, because googletest's ASSERT macros return without a value and cannot
        // stand in a function that returns the geometry.
        EXPECT_TRUE(output::runPrintJob(run, layouts::renderPocketCalendar));
        return run.geometry;
    }

    // Returns void so that ASSERT can be used. A failed ASSERT leaves only this helper, so the
    // calling test goes on and meets its own checks of the pages.
    void print()
    {
        output::PrintRun run(doc, window, &printer);
        run.printing = true;
        ASSERT_EQ(output::runPrintJob(run, layouts::renderPocketCalendar).message(), "");
    }

    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;
};

// The day number d drawn in the block of `month` on the first card.
std::vector<Recorded> dayNumbers(const std::vector<Recorded>& calls, int day, int month)
{
    // Blocks are 140 wide, six to a row: October is (10 - 1) % 6 = 3, so its block begins at 550 +
    // 420 = 970.
    const int left = 550 + 140 * ((month - 1) % 6);
    // The first weekday row lies 40 below the block's upper edge (250 or 450). Seven rows 21 apart
    // put the last one 6 * 21 = 126 lower, which is the range accepted below. A result vector
    // rather than a single hit lets callers see a missing or doubled number.
    const int top = month <= 6 ? 290 : 490;
    std::vector<Recorded> out;
    for (const Recorded& c : calls)
        if (c.op == Op::Text && c.text == std::to_string(day) && c.font.height == 22 &&
            c.x1 > left && c.x1 < left + 140 && c.y1 >= top && c.y1 <= top + 126)
            out.push_back(c);
    return out;
}

// Weeks are columns and weekdays are rows, Monday on top. Columns end at block left + 19 + 23 *
// column and rows stand at top + 21 * weekday. 29 February 2000 is a Tuesday in column 4: 690 + 19
// + 92 = 801 and 290 + 21 = 311.
TEST_F(PocketCalendarTest, DaysStandInWeekdayRowsAndWeekColumns)
{
    struct Case {
        const char* why;
        const char* year;
        // The value end is the right edge of the number, since one and two digit days share that
        // edge and not their starting x.
        int day, month, end, y;
    };
    const Case cases[] = {
        {"January 1995 begins on a Sunday: alone in column 0", "1995", 1, 1, 569, 416},
        {"the Monday after it opens column 1", "1995", 2, 1, 592, 290},
        {"October 1995 begins on a Sunday, second row of months", "1995", 1, 10, 989, 616},
        {"and its first Monday", "1995", 2, 10, 1012, 490},
        {"31 days from a Saturday need six columns", "2000", 31, 1, 684, 290},
        {"its first Sunday stays in column 0", "2000", 2, 1, 569, 416},
        {"the last day of a leap February", "2000", 29, 2, 801, 311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.setSlot(document::CalendarYearTextSlot, c.year);
        // Without this the drawings of earlier cases would still be in the window, and a day could
        // be found more than once.
        window.calls.clear();
        preview();
        const auto found = dayNumbers(window.calls, c.day, c.month);
        ASSERT_EQ(found.size(), 1u);
        // Digits at height 22 are 11 wide on the recording surface, so the 31st ending at 684
        // starts at 684 - 22 = 662.
        EXPECT_EQ(found[0].x1, c.end - 11 * static_cast<int>(found[0].text.size()));
        EXPECT_EQ(found[0].y1, c.y);
        EXPECT_EQ(found[0].font, (output::FontDescription{22, 0, 0, 400, "times new roman"}));
    }
}

// Counts day numbers over the whole card. Testing the first character for a digit leaves out
// weekday initials and counts a two digit day once; the weight of 400 leaves out bold text. 2000
// is a leap year because it divides by 400.
TEST_F(PocketCalendarTest, EveryRealDateOnce)
{
    for (auto [year, days] : {std::pair{"1995", 365}, std::pair{"2000", 366}}) {
        doc.setSlot(document::CalendarYearTextSlot, year);
        window.calls.clear();
        preview();
        int numbers = 0;
        for (const Recorded& t : window.texts())
            numbers +=
                t.font.height == 22 && t.font.weight == 400 && t.text[0] >= '0' && t.text[0] <= '9';
        EXPECT_EQ(numbers, days) << year;
    }
}

// The cases fix the precedence of colours. Switching colour off gives black whatever the day is;
// otherwise a day info wins over Sunday red, and the holiday switch affects holidays but neither
// Sundays nor day infos. The infos are entered with the 15th before the 10th, so they need not be
// in date order.
TEST_F(PocketCalendarTest, SundaysHolidaysAndDayInfosStandOutInColourOnly)
{
    doc.setSlot(document::DayInfoTextSlot, "15.1 Taufe\r\n10.1 Geburtstag");
    struct Case {
        const char* why;
        int day;
        const char* colour;
        const char* holidays;
        output::Rgb expected;
    };
    const Case cases[] = {
        {"Sunday", 8, "an", "an", output::Red},
        {"Sunday without colour", 8, "aus", "an", output::Black},
        {"holiday", 6, "an", "an", output::Red},
        {"holiday not printed", 6, "an", "aus", output::Black},
        {"Sunday with a day info", 15, "an", "an", output::DayInfoBlue},
        {"day info with holidays off", 10, "an", "aus", output::DayInfoBlue},
        {"day info without colour", 10, "aus", "an", output::Black},
        {"ordinary Monday", 9, "an", "an", output::Black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both switches are set in each case, so none depends on what the previous one left in the
        // document.
        doc.colourPrintSwitch = c.colour;
        doc.holidayPrintSwitch = c.holidays;
        window.calls.clear();
        preview();
        const auto found = dayNumbers(window.calls, c.day, 1);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].color, c.expected);
        EXPECT_EQ(found[0].font.weight, 400);
    }
    EXPECT_EQ(window.findText("Taufe"), nullptr);  // day infos are never printed
}

// Text starts at centre minus width / 2 in integer arithmetic. "Unten" is 45 wide and starts at
// 970 - 22 = 948, where rounding up would give 947. The card's centre 970 is the middle of the
// frame from 550 to 1390; a month's centre is its block's left edge plus 70.
TEST_F(PocketCalendarTest, CardTextsAreCentredByTheTruncatedHalfWidth)
{
    preview();
    struct Case {
        const char* text;
        int x, y, height, weight;
    };
    const Case cases[] = {
        {"Jahr", 970 - 39, 206, 39, 700},       // 78 wide
        {"Unten", 970 - 22, 652, 18, 400},      // 45 wide
        {"Januar", 620 - 33, 253, 22, 700},     // 66 wide
        {"Mai", 620 + 560 - 16, 253, 22, 700},  // 33 wide
        {"Juli", 620 - 22, 453, 22, 700},       // second row of months
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Recorded* t = window.findText(c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((std::vector<int>{t->x1, t->y1}), (std::vector<int>{c.x, c.y}));
        EXPECT_EQ(t->font.height, c.height);
        EXPECT_EQ(t->font.weight, c.weight);
        EXPECT_EQ(t->font.escapement, 0);
    }
    std::vector<int> initialRows;
    std::string initials;
    // Weekday initials are recognised by position alone: 11 wide and ending at 544, just left of
    // the first block. They are gathered in drawing order, so the string and the rows below check
    // both rows of months, on the same heights as the day numbers.
    for (const Recorded& t : window.texts())
        if (t.x1 == 544 - 11) {
            initials += t.text;
            initialRows.push_back(t.y1);
        }
    EXPECT_EQ(initials, "MDMDFSSMDMDFSS");
    EXPECT_EQ(initialRows, (std::vector<int>{290, 311, 332, 353, 374, 395, 416, 490, 511, 532, 553,
                                             574, 595, 616}));
}

TEST_F(PocketCalendarTest, FrameCornerMarksAndMonthBlocks)
{
    preview();
    std::vector<Recorded> strokes;
    for (const Recorded& c : window.calls)
        if (c.op == Op::Line || c.op == Op::Box) strokes.push_back(c);
    // One frame, eight corner strokes, then a box and a heading line for each of twelve months.
    // Stopping here on a shorter list keeps the indexing below within bounds.
    ASSERT_GE(strokes.size(), 9u + 24u);

    struct Stroke {
        Op op;
        int x1, y1, x2, y2, pen;
    };
    // The order counts, as strokes are compared by index: frame, corner marks with legs 10 long,
    // then January and February. Heading lines lie 27 below the top of their block.
    const Stroke expected[] = {
        {Op::Box, 550, 250, 1390, 650, 4},   {Op::Line, 510, 210, 510, 200, 1},
        {Op::Line, 1430, 210, 1430, 200, 1}, {Op::Line, 510, 680, 510, 690, 1},
        {Op::Line, 1430, 680, 1430, 690, 1}, {Op::Line, 510, 200, 520, 200, 1},
        {Op::Line, 1430, 200, 1420, 200, 1}, {Op::Line, 510, 690, 520, 690, 1},
        {Op::Line, 1430, 690, 1420, 690, 1}, {Op::Box, 550, 250, 690, 450, 3},
        {Op::Line, 550, 277, 690, 277, 3},   {Op::Box, 690, 250, 830, 450, 3},
        {Op::Line, 690, 277, 830, 277, 3},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("stroke " + std::to_string(i));
        const Stroke& e = expected[i];
        EXPECT_EQ(strokes[i].op, e.op);
        EXPECT_EQ((std::vector<int>{strokes[i].x1, strokes[i].y1, strokes[i].x2, strokes[i].y2}),
                  (std::vector<int>{e.x1, e.y1, e.x2, e.y2}));
        EXPECT_EQ(strokes[i].penWidth, e.pen);
        EXPECT_EQ(strokes[i].penStyle, 0) << "solid";
    }
    // December: last block of the second row.
    const Recorded& december = strokes[strokes.size() - 2];
    // A month ends with its heading line, so December's box is the last stroke but one. Its left
    // edge is 550 + 5 * 140 = 1250.
    EXPECT_EQ((std::vector<int>{december.x1, december.y1, december.x2, december.y2}),
              (std::vector<int>{1250, 450, 1390, 650}));
}

TEST_F(PocketCalendarTest, FiveCardsASheetWhenPrintingOneInThePreview)
{
    preview();
    EXPECT_EQ(window.count(Op::NewFrame), 0);
    ASSERT_NE(window.findText("Jahr"), nullptr);
    EXPECT_EQ(window.texts().front().y1, 206);
    int previewHeadlines = 0;
    for (const Recorded& t : window.texts()) previewHeadlines += t.text == "Jahr";
    EXPECT_EQ(previewHeadlines, 1);

    // Copies are counted in sheets, not cards: two copies give two pages with five headlines
    // apiece. The last headline on a page is at 206 + 4 * 490 = 2166.
    doc.pageCountText = "2";
    print();
    const auto pages = printer.pages();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        std::vector<int> headlines;
        for (const Recorded& c : page)
            if (c.op == Op::Text && c.text == "Jahr") headlines.push_back(c.y1);
        // Every copy starts again at the top of the sheet, 49 mm from card to card.
        EXPECT_EQ(headlines, (std::vector<int>{206, 696, 1186, 1676, 2166}));
    }
}

// The check before printing cuts each card at its corner marks, 49 mm apart on the sheet.
TEST_F(PocketCalendarTest, EveryCardIsCutAtItsCornerMarks)
{
    // The copy count is left as the document has it by default, which gives a single sheet.
    print();
    const auto pages = printer.pages();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::vector<int>> trims;
    for (const Recorded& c : pages.front())
        if (c.op == Op::TrimArea) trims.push_back({c.x1, c.y1, c.x2, c.y2});
    // Neighbouring cards share a cutting line, the lower edge of one being the upper edge of the
    // next: 200 + 490 = 690. The first area joins the corner marks at 510, 200 and 1430, 690.
    EXPECT_EQ(trims, (std::vector<std::vector<int>>{{510, 200, 1430, 690},
                                                    {510, 690, 1430, 1180},
                                                    {510, 1180, 1430, 1670},
                                                    {510, 1670, 1430, 2160},
                                                    {510, 2160, 1430, 2650}}));
}

// The renderer moves the origin after drawing a card and does not move it back, so the returned
// geometry holds scrolling plus one card height.
TEST_F(PocketCalendarTest, OriginStaysShiftedAfterTheRun)
{
    // Scrolled by 2 and 3 steps of 30 pixels; one card moves the origin 490 down.
    const output::PageGeometry after = preview(2, 3);
    EXPECT_DOUBLE_EQ(after.offsetX, -60);
    EXPECT_DOUBLE_EQ(after.offsetY, -90 + 490);
    // The headline shows the scrolling of 90 but not the 490, because it is drawn before the
    // origin moves on.
    EXPECT_EQ(window.findText("Jahr")->y1, 206 - 90);
}

}  // namespace
