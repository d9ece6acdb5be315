// The half-year wall calendar drawn into recording surfaces at one device unit per
// tenth of a millimetre, so the expected values are the sheet's own coordinates.
#include "layouts/layouts.h"

#include "core/biorhythm.h"
#include "document/calendar_document.h"
#include "support/fake_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::Op;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

// Each test gets a fresh fixture, so settings made on `doc` do not reach the next test. Within one
// test the drawings pile up in `window.calls`; a test that previews more than once therefore
// clears it first, or texts and strokes of an earlier drawing could be found again.
class WallCalendarTest : public ::testing::Test {
protected:
    // The dates, Mondays and holidays expected below are those of 1995, a year that starts on a
    // Sunday. A test for another year sets the year slot again before it draws.
    WallCalendarTest()
    {
        doc.setSlot(document::CalendarYearTextSlot, "1995");
        doc.setSlot(document::LayoutNumberTextSlot, "1");
        doc.setSlot(document::HeadlineSlot, "Jahr");
        doc.setSlot(document::BottomTextSlot, "Unten");
    }

    // One drawing of the preview with the sheet of the given half-year.
    void preview(int halfYear)
    {
        // With a null printer and `printing` left at its default, the run draws into `window`,
        // where the tests read the calls back.
        output::PrintRun run(doc, window, nullptr);
        run.halfYear = halfYear;
        // A failed ASSERT leaves only this helper; the calling test goes on and then checks
        // whatever was recorded.
        ASSERT_TRUE(output::runPrintJob(run, layouts::drawWallCalendarHalf));
    }

    // The print command: the front sheet, then the back sheet in the same run.
    void print()
    {
        output::PrintRun run(doc, window, &printer);
        run.printing = true;
        // Set once, before the loop: both sheets share the run, so the back sheet numbers its
        // weeks on from the front. Setting it to 0 for each half would start the back at 1 instead
        // of 27.
        run.weekCounter = 0;
        for (int half : {1, 2}) {
            run.halfYear = half;
            // Comparing the message instead of a plain success flag puts the error text into the
            // test's failure output.
            ASSERT_EQ(output::runPrintJob(run, layouts::drawWallCalendarHalf).message(), "");
        }
    }

    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;
};

// Texts of one day's row in month column `row` (1..6): number, weekday, day text and
// week number share the row's x and lie inside the column's band of page y.
std::vector<Recorded> textsOfDay(const std::vector<Recorded>& calls, int day, int row)
{
    // Days run from right to left across the page: day 1 stands at x 1588, day 24 at 553, day 31
    // at 238. The match on x is exact, so it alone picks out the day, and the band of y picks out
    // the month.
    const int x0 = 1633 - 45 * day;
    const double top = 200 + 428.3 * (row - 1);
    std::vector<Recorded> out;
    // The band is half open, so a text exactly on a month border counts for one month only.
    // Drawing order is kept, and the tests rely on it: index 0 is the number, 1 the weekday, 2 the
    // day text.
    for (const Recorded& c : calls)
        if (c.op == Op::Text && c.x1 == x0 && c.y1 >= top && c.y1 < top + 428.3) out.push_back(c);
    return out;
}

// Week numbers are the only texts set 22 high.
std::vector<Recorded> weekNumbers(const std::vector<Recorded>& calls)
{
    std::vector<Recorded> out;
    for (const Recorded& c : calls)
        if (c.op == Op::Text && c.font.height == 22) out.push_back(c);
    return out;
}

// What a page shows, call by call, without the state in force.
std::vector<std::string> outline(const std::vector<Recorded>& page)
{
    std::vector<std::string> out;
    // Pen, font and colour are left out, so two pages with equal outlines agree in operations,
    // coordinates and texts only.
    for (const Recorded& c : page)
        out.push_back(std::to_string(static_cast<int>(c.op)) + " " + std::to_string(c.x1) + " " +
                      std::to_string(c.y1) + " " + std::to_string(c.x2) + " " +
                      std::to_string(c.y2) + " " + c.text);
    return out;
}

// Compares by index from the first call on, so a stroke that is moved, added or left out fails
// here even if the finished picture looks the same. Calls after the grid are not looked at.
TEST_F(WallCalendarTest, GridIsDrawnFirstInItsOrder)
{
    preview(1);
    struct Stroke {
        Op op;
        int x1, y1, x2, y2, pen;
    };
    std::vector<Stroke> expected{{Op::Box, 200, 200, 1900, 2770, 5},
                                 {Op::Line, 1600, 200, 1600, 2770, 5},
                                 {Op::Line, 1678, 200, 1678, 2770, 5}};
    // Gives 30 thin lines, the last at x 1550, which split the strip from 200 to 1600 into 31 day
    // columns. Day 31 lies leftmost, between 200 and 245.
    for (int x = 245; x <= 1550; x += 45) expected.push_back({Op::Line, x, 200, x, 2770, 1});
    // Month separators at 200 + 428.3 i and number/text dividers at 428.3 i - 140.
    const int separators[] = {628, 1056, 1484, 1913, 2341, 2769};
    // Both tables hold truncated, not rounded, values: the third separator is 200 + 1284.9 =
    // 1484.9 and becomes 1484, the third divider is 1284.9 - 140 = 1144.9 and becomes 1144.
    const int dividers[] = {288, 716, 1144, 1573, 2001, 2429};
    // Separator and divider alternate month by month. The separators reach x 1678 and so cross the
    // strip beside the days, while the dividers end at 1600.
    for (int i = 0; i < 6; ++i) {
        expected.push_back({Op::Line, 200, separators[i], 1678, separators[i], 5});
        expected.push_back({Op::Line, 200, dividers[i], 1600, dividers[i], 1});
    }

    // Must stop the test when too few calls were recorded, because the loop below indexes
    // `window.calls` without a check of its own.
    ASSERT_GE(window.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Recorded& c = window.calls[i];
        const Stroke& e = expected[i];
        SCOPED_TRACE("stroke " + std::to_string(i));
        EXPECT_EQ(c.op, e.op);
        EXPECT_EQ((std::vector<int>{c.x1, c.y1, c.x2, c.y2}),
                  (std::vector<int>{e.x1, e.y1, e.x2, e.y2}));
        EXPECT_EQ(c.penWidth, e.pen);
        EXPECT_EQ(c.color, output::Black);
    }
}

TEST_F(WallCalendarTest, HeadlineMonthNamesAndBottomTextRunDownThePage)
{
    // A face other than the one expected for the month names and the bottom text shows that this
    // setting changes the headline alone.
    doc.headlineFontFace = "arial";
    struct Case {
        int half;
        const char* name;
        // Start of the name, so its centre less half its width. A character is half the font
        // height wide: "Januar" takes 6 * 31 = 186 and starts 93 before the centre of its month,
        // 200 + 214.15, cut to 414.
        int y;
    };
    // Centred by half the device width, the sum truncated: "Mai" is 93 wide.
    const Case cases[] = {{1, "Januar", 414 - 93},
                          {1, "Mai", 2080},
                          {1, "Juni", 2555 - 62},
                          {2, "Juli", 414 - 62},
                          {2, "Dezember", 2555 - 124}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.calls.clear();
        preview(c.half);
        const Recorded* month = window.findText(c.name);
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->x1, 1670);
        EXPECT_EQ(month->y1, c.y);
        EXPECT_EQ(month->font, (output::FontDescription{62, 2700, 2700, 700, "times new roman"}));

        const Recorded* headline = window.findText("Jahr");
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->x1, 1870);
        // 1485 is the middle of the grid, which runs from 200 to 2770; "Jahr" at height 140 is 4 *
        // 70 = 280 wide, half of it 140.
        EXPECT_EQ(headline->y1, 1485 - 140);
        EXPECT_EQ(headline->font, (output::FontDescription{140, 2700, 2700, 700, "arial"}));

        const Recorded* bottom = window.findText("Unten");
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ((std::vector<int>{bottom->x1, bottom->y1}), (std::vector<int>{190, 200}));
        EXPECT_EQ(bottom->font, (output::FontDescription{32, 2700, 2700, 400, "times new roman"}));
    }
}

TEST_F(WallCalendarTest, OnlyRealDatesGetARow)
{
    const std::vector<std::string> weekdays{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // 181 days from January to June 1995, 184 from July to December; February 29 to
    // 31 and the 31st of the 30-day months stay empty.
    for (auto [half, days] : {std::pair{1, 181}, std::pair{2, 184}}) {
        window.calls.clear();
        preview(half);
        const auto texts = window.texts();
        // Counts rows by their weekday, which stands once in each dated row. The whole text has to
        // match, so a longer text that merely contains "So" or "Mo" does not count.
        const auto rows = std::count_if(texts.begin(), texts.end(), [&](const Recorded& t) {
            return std::find(weekdays.begin(), weekdays.end(), t.text) != weekdays.end();
        });
        EXPECT_EQ(rows, days) << "half-year " << half;
    }
    // The window still holds the second half-year from the last pass, so month column 3 is
    // September.
    EXPECT_TRUE(textsOfDay(window.calls, 31, 3).empty());  // 31 September
}

TEST_F(WallCalendarTest, FourthAdventOnChristmasEve)
{
    doc.holidayPrintSwitch = "an";
    for (const char* colour : {"an", "aus"}) {
        SCOPED_TRACE(colour);
        doc.colourPrintSwitch = colour;
        window.calls.clear();
        preview(2);
        // Colour changes only the marking of number and weekday, from red to black; the bold
        // weight expected below is the same in both passes.
        const output::Rgb marked = doc.colourPrint() ? output::Red : output::Black;

        // 24 December 1995, a Sunday, row x0 = 553 in the sixth column.
        const auto texts = textsOfDay(window.calls, 24, 6);
        // Exactly three, because a Sunday carries no week number. On a Monday the number would be
        // found in the same row as well.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "24");
        EXPECT_EQ((std::vector<int>{texts[0].y1, texts[1].y1, texts[2].y1}),
                  (std::vector<int>{2380 - 32, 2386, 2446}));
        EXPECT_EQ(texts[1].text, "So");
        EXPECT_EQ(texts[2].text, "4. Adv. Hl. Abend");
        for (int i : {0, 1}) {
            EXPECT_EQ(texts[i].color, marked);
            EXPECT_EQ(texts[i].font.weight, 800);
        }
        EXPECT_EQ(texts[2].color, output::Black);
        EXPECT_EQ(texts[2].font.weight, 800);
        // The joined text for both occasions replaces the holiday's own name, which must not be
        // drawn a second time anywhere on the sheet.
        EXPECT_EQ(window.findText("Heiliger Abend"), nullptr);

        const auto lines = window.only(Op::Line);
        // x 515 is the border between day 24 and day 25. A thin grid line runs there too, but from
        // 200 to 2770; the y values of the sixth month column tell this thick stroke from it.
        const auto separator = std::find_if(lines.begin(), lines.end(), [](const Recorded& l) {
            return l.x1 == 515 && l.y1 == 2341 && l.x2 == 515 && l.y2 == 2769;
        });
        ASSERT_NE(separator, lines.end());
        EXPECT_EQ(separator->penWidth, 5);
        EXPECT_EQ(separator->color, output::Black);
    }
}

TEST_F(WallCalendarTest, OneTextPerDayInfoBeforeHolidayBeforeObservance)
{
    // This entry stays set for all cases but belongs to 6 January, so it competes with the holiday
    // there and leaves the October and December days alone.
    doc.setSlot(document::DayInfoTextSlot, "6.1 Geburtstag Oma");
    struct Case {
        const char* why;
        const char* colour;
        const char* holidays;
        int day, month;
        // 800 where the day is marked as a holiday, otherwise 400. The marking does not depend on
        // which text wins the slot: 6 January stays bold although the day info hides the holiday's
        // name.
        int numberWeight;
        output::Rgb numberColour;
        std::string text;  // empty: nothing in the text slot
        int textWeight;
        output::Rgb textColour;
    };
    const Case cases[] = {
        {"info hides Hl. Drei Koenige", "an", "an", 6, 1, 800, output::Red, "Geburtstag Oma", 400,
         output::DayInfoBlue},
        {"black without colour", "aus", "an", 6, 1, 800, output::Black, "Geburtstag Oma", 400,
         output::Black},
        {"unmarked with holidays off", "an", "aus", 6, 1, 400, output::Black, "Geburtstag Oma", 400,
         output::DayInfoBlue},
        {"holiday name bold black", "an", "an", 3, 10, 800, output::Red, "Tag d. Dt. Einheit", 800,
         output::Black},
        {"no holiday with holidays off", "an", "aus", 3, 10, 400, output::Black, "", 0,
         output::Black},
        {"observance never marks", "an", "an", 6, 12, 400, output::Black, "Nikolaus", 400,
         output::Black},
        {"no observance with holidays off", "an", "aus", 6, 12, 400, output::Black, "", 0,
         output::Black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.colourPrintSwitch = c.colour;
        doc.holidayPrintSwitch = c.holidays;
        window.calls.clear();
        preview(c.month <= 6 ? 1 : 2);
        // Turns the month into its column on the sheet: October is 10 - 6 = 4 on the back.
        const auto texts = textsOfDay(window.calls, c.day, c.month <= 6 ? c.month : c.month - 6);
        // Number and weekday, plus the day text if there is one. The count works because none of
        // the chosen days is a Monday, whose week number would add one more.
        ASSERT_EQ(texts.size(), c.text.empty() ? 2u : 3u);
        EXPECT_EQ(texts[0].text, std::to_string(c.day));
        EXPECT_EQ(texts[0].font.weight, c.numberWeight);
        EXPECT_EQ(texts[0].color, c.numberColour);
        // Without a day text there is no `texts[2]` to read.
        if (c.text.empty()) continue;
        EXPECT_EQ(texts[2].text, c.text);
        EXPECT_EQ(texts[2].font.weight, c.textWeight);
        EXPECT_EQ(texts[2].color, c.textColour);
    }
    EXPECT_EQ(window.findText("Hl. Drei Könige"), nullptr);
}

// Days before the first Monday carry no number. In 2002 the count thus starts on 7 January, at x
// 1633 - 315 = 1318, although the year began on the Tuesday before.
TEST_F(WallCalendarTest, WeekOneIsTheFirstMondayOfJanuary)
{
    // 1995 starts on a Sunday, 1996 on a Monday, 2002 on a Tuesday.
    for (auto [year, monday] : {std::pair{"1995", 2}, std::pair{"1996", 1}, std::pair{"2002", 7}}) {
        SCOPED_TRACE(year);
        doc.setSlot(document::CalendarYearTextSlot, year);
        window.calls.clear();
        preview(1);
        const auto weeks = weekNumbers(window.calls);
        ASSERT_FALSE(weeks.empty());
        EXPECT_EQ(weeks[0].text, "1");
        EXPECT_EQ(weeks[0].x1, 1633 - 45 * monday);
        EXPECT_EQ(weeks[0].y1, 620 - 11);  // ends at 428.3 + 191.7
        EXPECT_EQ(weeks[0].font.weight, 400);
    }
}

// Two copies of two sheets give four pages, 0 and 1 the front, 2 and 3 the back. The count has to
// start over for the second copy of a sheet, yet carry on from the front sheet to the back.
TEST_F(WallCalendarTest, BackSheetContinuesTheWeeksOfTheFront)
{
    doc.pageCountText = "2";
    print();
    const auto pages = printer.pages();
    ASSERT_EQ(pages.size(), 4u);
    // January to June 1995 have 26 Mondays; 3 July is the next one.
    for (int page : {0, 1}) {
        const auto weeks = weekNumbers(pages[page]);
        ASSERT_EQ(weeks.size(), 26u);
        EXPECT_EQ(weeks.front().text, "1");
        EXPECT_EQ(weeks.back().text, "26");
    }
    for (int page : {2, 3}) {
        const auto weeks = weekNumbers(pages[page]);
        ASSERT_FALSE(weeks.empty());
        EXPECT_EQ(weeks.front().text, "27");
        EXPECT_EQ(weeks.front().x1, 1633 - 45 * 3);
        EXPECT_EQ(weeks.back().text, "52");
    }
}

TEST_F(WallCalendarTest, BiorhythmBarsAndLegend)
{
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "3");
    doc.setSlot(document::BirthdayMonthSlot, "4");
    doc.setSlot(document::BirthdayYearSlot, "1950");
    // Taken from the same core function the program offers for the levels, so this test checks how
    // they are drawn and not how they are calculated.
    const auto levels = core::biorhythmLevels(6, 1, 1995, core::Birthday{3, 4, 1950});
    // The legend is 57 characters of 16 units and ends at 2775.
    struct Piece {
        const char* text;
        // Each piece starts where the one before ends, at 16 units per character: 19 characters
        // make 304, 9 make 144. Characters count, not bytes, so the umlaut in "Körper" is one.
        int y;
        output::Rgb colour;
    };
    const Piece pieces[] = {{"Biorhythmusbalken: ", 1863, output::Black},
                            {"Körper - ", 1863 + 304, output::Red},
                            {"Gefühl - ", 2167 + 144, output::Green},
                            {"Intellekt - ", 2311 + 144, output::Blue},
                            {"Feinsinn", 2455 + 192, output::Magenta}};

    for (const char* colour : {"an", "aus"}) {
        SCOPED_TRACE(colour);
        doc.colourPrintSwitch = colour;
        const bool inColour = doc.colourPrint();
        window.calls.clear();
        preview(1);

        // 6 January: bars from x = 1605 - 270 at y = 428.3 + 130.7 + 10 k.
        std::vector<Recorded> bars;
        // No grid line starts at x 1335, the nearest being the day border at 1325, so x finds the
        // bars of day 6 and the range of y keeps those of January.
        for (const Recorded& l : window.only(Op::Line))
            if (l.x1 == 1335 && l.y1 >= 559 && l.y1 <= 589) bars.push_back(l);
        ASSERT_EQ(bars.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(bars[k].y1, 559 + 10 * k);
            EXPECT_EQ(bars[k].y2, bars[k].y1);
            // The sum is truncated; a level of 28 would give a bar 20 units long that ends at
            // 1355.
            EXPECT_EQ(bars[k].x2, static_cast<int>(1335 + levels[k] / 1.4));
            EXPECT_EQ(bars[k].penWidth, 5);
            // Piece 0 is the legend's heading, so bar 0 goes with piece 1. This ties each bar to
            // the colour its name has in the legend.
            EXPECT_EQ(bars[k].color, inColour ? pieces[k + 1].colour : output::Black);
        }

        if (inColour) {
            for (const Piece& p : pieces) {
                const Recorded* t = window.findText(p.text);
                ASSERT_NE(t, nullptr) << p.text;
                EXPECT_EQ((std::vector<int>{t->x1, t->y1}), (std::vector<int>{190, p.y}));
                EXPECT_EQ(t->color, p.colour);
            }
        } else {
            // Without colour the legend is one single text, starting at the same place as the
            // first coloured piece.
            const Recorded* t = window.findText(document::BiorhythmLegend);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ((std::vector<int>{t->x1, t->y1}), (std::vector<int>{190, 1863}));
            EXPECT_EQ(t->color, output::Black);
        }
    }
}

TEST_F(WallCalendarTest, NoBiorhythmWithoutTheSwitch)
{
    doc.colourPrintSwitch = "an";
    preview(1);
    // A line starting at x 1335 can only be a bar of day 6, whichever month it lies in.
    for (const Recorded& l : window.only(Op::Line)) EXPECT_NE(l.x1, 1335) << l.y1;
    for (const Recorded& t : window.texts())
        EXPECT_EQ(t.text.find("Biorhythmus"), std::string::npos);
}

// Three copies of two sheets give six frames, sorted by sheet: pages 0 to 2 are the front, 3 to 5
// the back. The last two checks look at the neighbours where the front's last copy meets the
// back's first.
TEST_F(WallCalendarTest, EveryCopyIsASheetOfItsOwn)
{
    doc.pageCountText = "3";
    print();
    EXPECT_EQ(printer.printed().count(Op::NewFrame), 6);
    const auto pages = printer.pages();
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t i : {1u, 2u}) EXPECT_EQ(outline(pages[i]), outline(pages[0]));
    for (std::size_t i : {4u, 5u}) EXPECT_EQ(outline(pages[i]), outline(pages[3]));
    EXPECT_EQ(weekNumbers(pages[2]).back().text, "26");
    EXPECT_EQ(weekNumbers(pages[3]).front().text, "27");
}

}  // namespace
