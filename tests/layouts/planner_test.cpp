// The A5 planner (layouts 8, 9, 10) drawn through the print job into recording surfaces at
// one device unit per tenth of a millimetre, so expected values are layout coordinates.
#include "layouts/layouts.h"

#include "core/biorhythm.h"
#include "document/calendar_document.h"
#include "support/fake_printer.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::findText;
using testing_support::Op;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

using Page = std::vector<Recorded>;

bool hasText(const Page& page, std::string_view text)
{
    return findText(page, text) != nullptr;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "März" is
// five bytes but gives 4, which is the length that matters wherever a text's width is worked out
// from its character count.
int codePoints(std::string_view text)
{
    return static_cast<int>(
        std::ranges::count_if(text, [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// Day numbers and weekday abbreviations are the only texts in the 5.6 mm font.
std::vector<Recorded> dayFontTexts(const Page& page)
{
    // The texts stay in the order they were drawn. Callers rely on this: each day puts its number
    // first and its abbreviation second, so day i sits at 2 * i and 2 * i + 1.
    std::vector<Recorded> out;
    for (const Recorded& c : page)
        if (c.op == Op::Text && c.font.height == 56) out.push_back(c);
    return out;
}

std::vector<int> dayNumbers(const Page& page)
{
    std::vector<int> out;
    // The abbreviations share the font, so a leading digit tells the numbers apart. The cast is
    // needed because a byte of an umlaut can be negative as a plain char, which std::isdigit must
    // not be given.
    for (const Recorded& c : dayFontTexts(page))
        if (std::isdigit(static_cast<unsigned char>(c.text[0]))) out.push_back(std::stoi(c.text));
    return out;
}

std::string weekLabel(const Page& page)
{
    // An empty result means that no week label was drawn, and kindOf uses exactly that to tell a
    // month overview from a day page.
    for (const Recorded& c : page)
        if (c.op == Op::Text && c.text.ends_with(". Woche")) return c.text;
    return {};
}

std::string monthOnPage(const Page& page)
{
    // The whole text has to equal a month name, so the single-letter initials along the edge of a
    // day page do not count as a month.
    for (const Recorded& c : page)
        if (c.op == Op::Text && std::ranges::count(document::MonthName, c.text) > 0) return c.text;
    return {};
}

// "C" cover, "O<month>" month overview, "D<month>" day page, "R" register page.
std::string kindOf(const Page& page)
{
    // The order of the tests decides the kind: the register title wins over everything else, then
    // a page without a month name is a cover, and only then does the week label separate day pages
    // from overviews. A day page without a single day number is therefore still "D", because its
    // header carries both month and week.
    if (hasText(page, "Adressenregister")) return "R";
    const std::string month = monthOnPage(page);
    if (month.empty()) return "C";
    const auto index =
        std::ranges::find(document::MonthName, month) - document::MonthName.begin() + 1;
    return (weekLabel(page).empty() ? "O" : "D") + std::to_string(index);
}

std::vector<std::string> kindsOf(const std::vector<Page>& pages)
{
    std::vector<std::string> out;
    for (const Page& p : pages) out.push_back(kindOf(p));
    return out;
}

// Day pages of a month as the planner's pages are meant to fall, counted with the
// standard library's calendar rather than the program's own date arithmetic.
int expectedDayPages(int layout, int year, int month)
{
    // Pages open at day numbers 1, 5, 9 and so on up to 29, which makes eight in any month,
    // February included.
    if (layout == 9) return 8;
    // One page per day number up to 31, even in months that are shorter.
    if (layout == 10) return 31;
    using namespace std::chrono;
    // The first page belongs to the 1st whatever its weekday, so the loop starts at the 2nd;
    // otherwise a month opening on a Monday would count that page twice. May 2024 starts on a
    // Wednesday and has later Mondays on the 6th, 13th, 20th and 27th, giving 5 pages.
    int pages = 1;
    const auto ym = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
    const unsigned last = unsigned{(ym / std::chrono::last).day()};
    for (unsigned d = 2; d <= last; ++d) pages += weekday{sys_days{ym / day{d}}} == Monday;
    return pages;
}

// Builds the page plan in the notation of kindOf: an optional cover, then for each month its
// overview followed by its day pages, and at the end 24 register pages however few months are
// chosen.
std::vector<std::string> expectedKinds(int layout, int year, int from, int to, bool cover)
{
    std::vector<std::string> out;
    if (cover) out.push_back("C");
    for (int m = from; m <= to; ++m) {
        out.push_back("O" + std::to_string(m));
        const int dayPages = expectedDayPages(layout, year, m);
        out.insert(out.end(), static_cast<std::size_t>(dayPages), "D" + std::to_string(m));
    }
    out.insert(out.end(), 24, "R");
    return out;
}

// Shared fixture: a planner document, a recording window for the preview and a fake printer for
// print runs. A test calls setUp first, adjusts the document if needed, and then calls print or
// preview to get the recorded drawing calls.
class Planner : public ::testing::Test {
protected:
    document::CalendarDocument doc{document::Edition::Planner};
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;

    // Called by each test itself, since the framework only runs a method spelled SetUp. It turns
    // colour and holiday printing on, so a test that wants either of them off has to change the
    // switch after this call.
    void setUp(int layout, int year)
    {
        doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
        doc.setSlot(document::CalendarYearTextSlot, std::to_string(year));
        doc.setSlot(document::HeadlineSlot, "Mein Jahr");
        doc.setSlot(document::BottomTextSlot, "Unten");
        doc.colourPrintSwitch = "an";
        doc.holidayPrintSwitch = "an";
    }

    // A print command; months 0 to 0 is what the print dialog passes.
    std::vector<Page> print(int monthFrom = 0, int monthTo = 0)
    {
        // With the default months the run covers the whole year and begins with a cover; with
        // months such as 5 to 6 it prints only those and leaves the cover out. The register pages
        // follow in both cases. An empty message stands for success, and a failing run shows its
        // message in the test output.
        output::PrintRun run(doc, window, &printer);
        run.printing = true;
        run.monthFrom = monthFrom;
        run.monthTo = monthTo;
        EXPECT_EQ(output::runPrintJob(run, layouts::renderPlanner).message(), "");
        return printer.pages();
    }

    Page preview()
    {
        // Without a printer the drawing goes to the window, so the result is whatever the window
        // has recorded so far. Pages are not separated here.
        output::PrintRun run(doc, window, nullptr);
        run.printing = false;
        EXPECT_TRUE(output::runPrintJob(run, layouts::renderPlanner));
        return window.calls;
    }
};

// The page total is written out as a number rather than computed, so that it checks expectedKinds
// as well as the planner.
struct FullRunCase {
    int layout;
    int year;
    int pages;
};

class PlannerFullRun : public Planner, public ::testing::WithParamInterface<FullRunCase> {};

// For layout 10 the total is 1 cover + 12 overviews + 12 * 31 day pages + 24 register pages = 409;
// for layout 9 the day pages are 12 * 8 = 96, which gives 133. Layout 8 in 2024 has 12 first pages
// and 53 - 3 = 50 further Mondays, which gives 99.
TEST_P(PlannerFullRun, PrintsCoverMonthsAndRegisterInOrder)
{
    const FullRunCase c = GetParam();
    setUp(c.layout, c.year);
    const std::vector<Page> pages = print();
    EXPECT_EQ(static_cast<int>(pages.size()), c.pages);
    EXPECT_EQ(kindsOf(pages), expectedKinds(c.layout, c.year, 1, 12, true));
}

// Layout 8 has 1 cover + 12 overviews + 24 register pages + 12 first day pages + one page
// per Monday that is not the 1st of its month.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlannerFullRun,
    ::testing::Values(FullRunCase{10, 2024, 409},  // every day number of every month
                      FullRunCase{9, 2023, 133},   // 8 pages per month, always
                      FullRunCase{8, 2024, 99},    // 53 Mondays, 3 months open on one
                      FullRunCase{8, 2023, 100}),  // 52 Mondays, only May opens on one
    [](const auto& row) {
        // Test names must be unique and may hold only letters and digits here. Layout 8 occurs
        // twice, so the year has to be part of the name.
        return "Layout" + std::to_string(row.param.layout) + "Year" +
               std::to_string(row.param.year);
    });

TEST_F(Planner, TwoCopiesRepeatTheWholePageSetWithItsOwnCoverAndWeekCount)
{
    setUp(9, 2024);
    doc.pageCountText = "2";
    const std::vector<Page> pages = print();
    // The checks below index far into the second copy, so a wrong page count must end the test
    // here.
    ASSERT_EQ(pages.size(), 2u * 133u);
    std::vector<std::string> twice = expectedKinds(9, 2024, 1, 12, true);
    const std::vector<std::string> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(kindsOf(pages), twice);
    // 1 January 2024 is a Monday: both copies count it as week 1.
    EXPECT_EQ(weekLabel(pages[2]), "1. Woche");
    // The second copy starts at index 133 with its cover, then comes the January overview, then
    // the first day page at 133 + 2. Had the week count run on from the first copy, this label
    // would be far above 1.
    EXPECT_EQ(weekLabel(pages[133 + 2]), "1. Woche");
    // The last December page starts on Sunday 29th, before the 53rd Monday.
    EXPECT_EQ(weekLabel(pages[133 - 25]), "52. Woche");
    // The last 24 pages of a copy are the register, so 25 back from its end is the last day page
    // of December.
    EXPECT_EQ(weekLabel(pages[2 * 133 - 25]), "52. Woche");
}

TEST_F(Planner, CoverCentresHeadlineAndYearOnTheTurnedPage)
{
    setUp(10, 2024);
    doc.headlineFontFace = "arial";
    doc.setSlot(document::HeadlineSlot, "Abc");  // 75 units wide: the half is cut to 37
    // Starting from month 0 keeps the cover while the run stays short; only the first page is
    // examined.
    const std::vector<Page> pages = print(0, 1);
    ASSERT_EQ(kindOf(pages[0]), "C");
    const Recorded* headline = findText(pages[0], "Abc");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->x1, 1550);
    EXPECT_EQ(headline->y1, 750 - 37);
    EXPECT_EQ(headline->font, (output::FontDescription{50, 2700, 2700, 700, "arial"}));
    const Recorded* year = findText(pages[0], "2024");
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->x1, 950);
    // The text runs along the sheet's y axis, so centring moves y and not x. A character is half
    // the font height wide: four digits at 250 / 2 make 500, and half of that is taken off the
    // middle at 750.
    EXPECT_EQ(year->y1, 750 - 250);
    EXPECT_EQ(year->font, (output::FontDescription{250, 2700, 2700, 800, "times new roman"}));
}

TEST_F(Planner, ChosenMonthsLeaveOutTheCoverAndStartTheWeekCountAgain)
{
    setUp(8, 2024);
    const std::vector<Page> pages = print(5, 6);
    EXPECT_EQ(kindsOf(pages), expectedKinds(8, 2024, 5, 6, false));
    // Without a cover, index 0 is the May overview and index 1 the first week page. The count goes
    // up with each Monday, so the days before the first one are in week 0, and the page opening on
    // Monday 6 May is week 1.
    EXPECT_EQ(weekLabel(pages[1]), "0. Woche");  // 1 May 2024 is a Wednesday
    EXPECT_EQ(weekLabel(pages[2]), "1. Woche");
}

// 1 May 2024 is a Wednesday (and a holiday): the first week page fills the Wednesday to
// Sunday blocks and leaves Monday and Tuesday empty.
TEST_F(Planner, WeekPageOfAMonthStartingOnWednesday)
{
    setUp(8, 2024);
    const std::vector<Page> pages = print(5, 5);
    ASSERT_EQ(kindOf(pages[1]), "D5");
    const std::vector<Recorded> first = dayFontTexts(pages[1]);
    struct Expected {
        const char* number;
        const char* abbreviation;
        int block;
    };
    // Blocks lie 240 apart, from Monday at 1850 downwards in x, so Wednesday is at 1850 - 2 * 240
    // = 1370 and Sunday at 1850 - 6 * 240 = 410.
    const std::vector<Expected> expected{
        {"1", "Mi", 1370}, {"2", "Do", 1130}, {"3", "Fr", 890}, {"4", "Sa", 650}, {"5", "So", 410}};
    ASSERT_EQ(first.size(), 2 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Recorded& number = first[2 * i];
        const Recorded& abbreviation = first[2 * i + 1];
        EXPECT_EQ(number.text, expected[i].number);
        // Both texts of a day stand 2 units below the block's own x.
        EXPECT_EQ(number.x1, expected[i].block - 2);
        // The number ends at y 1300, so its start depends on its length: one digit at 56 / 2 = 28
        // begins at 1272, two digits at 1244. The abbreviation has a fixed start at 200 instead.
        EXPECT_EQ(number.y1, 1300 - number.font.height / 2 * static_cast<int>(number.text.size()));
        EXPECT_EQ(abbreviation.text, expected[i].abbreviation);
        EXPECT_EQ(abbreviation.x1, expected[i].block - 2);
        EXPECT_EQ(abbreviation.y1, 200);
    }
    // The holiday and the Sunday are marked red and extra bold, a working day is not.
    EXPECT_EQ(first[0].color, output::Red);
    EXPECT_EQ(first[0].font.weight, 800);
    EXPECT_EQ(first[2].color, output::Black);
    EXPECT_EQ(first[2].font.weight, 400);
    EXPECT_EQ(first[8].color, output::Red);
    EXPECT_EQ(first[8].font.weight, 800);

    EXPECT_EQ(dayNumbers(pages[2]), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(dayFontTexts(pages[2])[0].x1, 1848);
    // The week that runs on into June is cut at the month end.
    EXPECT_EQ(dayNumbers(pages[5]), (std::vector<int>{27, 28, 29, 30, 31}));
    EXPECT_EQ(kindOf(pages[6]), "R");
}

// The day numbers expected on the eighth day page, which is the only page that differs between an
// ordinary year and a leap year.
struct FebruaryCase {
    int year;
    std::vector<int> lastPage;
};

class PlannerFebruary : public Planner, public ::testing::WithParamInterface<FebruaryCase> {};

// Four day numbers per page; day number 29 always opens an eighth page, which stays
// empty when the year has no 29 February.
TEST_P(PlannerFebruary, FourDayPagesGoByDayNumber)
{
    setUp(9, GetParam().year);
    const std::vector<Page> pages = print(2, 2);
    ASSERT_EQ(kindsOf(pages), expectedKinds(9, GetParam().year, 2, 2, false));
    for (int i = 0; i < 7; ++i) {
        // Index 0 is the overview, so page 1 + i starts at day 4 * i + 1: page 1 shows 1 to 4 and
        // page 7 shows 25 to 28.
        const int firstDay = 4 * i + 1;
        EXPECT_EQ(dayNumbers(pages[1 + i]),
                  (std::vector<int>{firstDay, firstDay + 1, firstDay + 2, firstDay + 3}));
    }
    const std::vector<Recorded> firstPage = dayFontTexts(pages[1]);
    // Here a block goes by its place on the page and not by its weekday. Four blocks lie 420 apart
    // from 1850, and the 2 unit offset gives 1848, 1428, 1008 and 588. The index moves by two
    // because each number is followed by its abbreviation.
    EXPECT_EQ(firstPage[0].x1, 1848);
    EXPECT_EQ(firstPage[2].x1, 1428);
    EXPECT_EQ(firstPage[4].x1, 1008);
    EXPECT_EQ(firstPage[6].x1, 588);
    const Page& last = pages[8];
    EXPECT_EQ(dayNumbers(last), GetParam().lastPage);
    // Even with no day to show, the page keeps its month header.
    EXPECT_TRUE(hasText(last, "Februar"));
}

INSTANTIATE_TEST_SUITE_P(Years, PlannerFebruary,
                         ::testing::Values(FebruaryCase{2023, {}}, FebruaryCase{2024, {29}}),
                         [](const auto& row) { return "Year" + std::to_string(row.param.year); });

struct PreviewCase {
    const char* name;
    int layout;
    int year;
    std::vector<int> days;
    int firstBlock;  // sheet x of day 1's block
    const char* week;
};

class PlannerPreview : public Planner, public ::testing::WithParamInterface<PreviewCase> {};

// A preview must draw one page into the window without starting a new frame or a printer document.
// Since the window mixes everything it receives, exactly one week label is the sign that no second
// day page was drawn over the first.
TEST_P(PlannerPreview, DrawsOnlyTheFirstDayPageOfJanuary)
{
    const PreviewCase c = GetParam();
    setUp(c.layout, c.year);
    const Page page = preview();
    EXPECT_EQ(window.count(Op::NewFrame), 0);
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_EQ(kindOf(page), "D1");
    EXPECT_EQ(
        std::ranges::count_if(page, [](const Recorded& r) { return r.text.ends_with("Woche"); }),
        1);
    EXPECT_EQ(dayNumbers(page), c.days);
    // In layout 8 the block follows the weekday: 1 January 2026 is a Thursday, so it is at 1850 -
    // 3 * 240 = 1130. Layouts 9 and 10 put day 1 in the first block at 1850 whatever the weekday.
    EXPECT_EQ(dayFontTexts(page)[0].x1, c.firstBlock - 2);
    EXPECT_EQ(weekLabel(page), c.week);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlannerPreview,
    ::testing::Values(
        PreviewCase{"WeekFromMonday", 8, 2024, {1, 2, 3, 4, 5, 6, 7}, 1850, "1. Woche"},
        PreviewCase{"WeekFromThursday", 8, 2026, {1, 2, 3, 4}, 1130, "0. Woche"},
        PreviewCase{"FourDays", 9, 2026, {1, 2, 3, 4}, 1850, "0. Woche"},
        PreviewCase{"OneDay", 10, 2026, {1}, 1850, "0. Woche"}),
    [](const auto& row) { return std::string(row.param.name); });

std::vector<Recorded> linesOf(const Page& page)
{
    std::vector<Recorded> out;
    for (const Recorded& c : page)
        if (c.op == Op::Line) out.push_back(c);
    return out;
}

// The full-length lines across the page from y = 200 to 1300, by sheet x.
std::vector<Recorded> fullLines(const Page& page)
{
    // Both ends must match exactly and in this direction, which leaves out the short page marks.
    // The result includes the header rule at x 1870 on day and register pages.
    std::vector<Recorded> out;
    for (const Recorded& c : linesOf(page))
        if (c.x1 == c.x2 && c.y1 == 200 && c.y2 == 1300) out.push_back(c);
    return out;
}

// Leaves out the header rule and keeps the lines with a 2 pixel pen. The set drops drawing order
// and repeated positions, so the number of lines has to be checked separately.
std::set<int> heavyRulingLines(const Page& page)
{
    std::set<int> out;
    for (const Recorded& c : fullLines(page))
        if (c.x1 != 1870 && c.penWidth == 2) out.insert(c.x1);
    return out;
}

// Looks for two lines that meet in the corner at (2100, 1485) and a short one at x 1050, half of
// 2100. The pen is a parameter because it varies: 1 on the day pages and overviews of layout 10, 2
// on register pages and the day pages of layouts 8 and 9. A missing mark ends only this helper,
// not the calling test.
void expectPageMarks(const Page& page, int pen)
{
    const std::vector<std::array<int, 4>> marks{
        {1900, 1485, 2100, 1485}, {2100, 1285, 2100, 1485}, {1050, 120, 1050, 150}};
    for (const auto& m : marks) {
        const auto found = std::ranges::find_if(page, [&](const Recorded& c) {
            return c.op == Op::Line && c.x1 == m[0] && c.y1 == m[1] && c.x2 == m[2] && c.y2 == m[3];
        });
        ASSERT_NE(found, page.end()) << m[0] << "," << m[1];
        EXPECT_EQ(found->penWidth, pen);
        EXPECT_EQ(found->color, output::Black);
    }
}

void expectHeaderRule(const Page& page)
{
    const auto rule = std::ranges::find_if(
        page, [](const Recorded& c) { return c.op == Op::Line && c.x1 == 1870; });
    ASSERT_NE(rule, page.end());
    EXPECT_EQ(rule->penWidth, 6);
    EXPECT_EQ(rule->y1, 200);
    EXPECT_EQ(rule->y2, 1300);
}

struct HeaderCase {
    int layout;
    // The heavy lines close the day blocks: 1850 - 240 = 1610 is the end of the first of seven,
    // and 1850 - 420 = 1430 the end of the first of four. Both series finish at 170. Layout 10 has
    // no heavy lines.
    std::set<int> heavy;  // sheet x of the 2-pixel ruling lines
    int markPen;
};

class PlannerHeader : public Planner, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(PlannerHeader, DayPageHeaderRulingMarksAndMonthMarker)
{
    const HeaderCase c = GetParam();
    setUp(c.layout, 2024);
    const std::vector<Page> pages = print(3, 3);
    const Page& page = pages[1];
    ASSERT_EQ(kindOf(page), "D3");

    const Recorded* month = findText(page, "März");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->x1, 1970);
    EXPECT_EQ(month->y1, 200);
    EXPECT_EQ(month->font.height, 100);
    EXPECT_EQ(month->font.weight, 700);
    // Only the printed months count: 1 March 2024 is a Friday.
    const Recorded* week = findText(page, "0. Woche");
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->x1, 1930);
    // Eight characters of 25 units end at y 1300, so the label starts at 1100.
    EXPECT_EQ(week->y1, 1300 - 8 * 25);

    EXPECT_EQ(fullLines(page).size(), 29u);  // 28 ruling lines and the header rule
    EXPECT_EQ(heavyRulingLines(page), c.heavy);
    expectPageMarks(page, c.markPen);
    expectHeaderRule(page);

    const std::vector<Recorded> markers = [&] {
        std::vector<Recorded> out;
        for (const Recorded& r : page)
            if (r.op == Op::Polygon) out.push_back(r);
        return out;
    }();
    ASSERT_EQ(markers.size(), 1u);
    // The triangle marks March in the row of month initials. Its x range runs from 1405 to 1455,
    // and 1455 is the x of the third initial, 1815 - 3 * 120.
    EXPECT_EQ(markers[0].points,
              (std::vector<output::DevicePoint>{{1430, 1460}, {1455, 1486}, {1405, 1486}}));
    EXPECT_EQ(markers[0].fill, 41);
    EXPECT_EQ(markers[0].color, output::Black);

    const char* initials = "JFMAMJJASOND";
    int k = 0;
    for (const Recorded& r : page) {
        // The week label uses the same height of 50, so the weight is needed to pick out the
        // initials alone.
        if (r.op != Op::Text || r.font.height != 50 || r.font.weight != 400) continue;
        // Stops at a thirteenth match, before the index runs past the twelve letters.
        ASSERT_LT(k, 12);
        EXPECT_EQ(r.text, std::string(1, initials[k]));
        ++k;
        // k has already been raised, so January is at 1815 - 120 = 1695 and December at 1815 -
        // 1440 = 375. In y each letter is 25 wide and ends at 1440.
        EXPECT_EQ(r.x1, 1815 - 120 * k);
        EXPECT_EQ(r.y1, 1440 - 25);
    }
    EXPECT_EQ(k, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlannerHeader,
    ::testing::Values(
        HeaderCase{8, {1610, 1370, 1130, 890, 650, 410, 170}, 2},  // seven 24 mm blocks
        HeaderCase{9, {1430, 1010, 590, 170}, 2},                  // four 42 mm blocks
        HeaderCase{10, {}, 1}),
    [](const auto& row) { return "Layout" + std::to_string(row.param.layout); });

TEST_F(Planner, RegisterPagesCarryLetterTabsAToWAndXZ)
{
    setUp(10, 2024);
    const std::vector<Page> pages = print(12, 12);
    // The register closes the run, so counting from the end finds it however many day pages come
    // before.
    const std::vector<Page> reg(pages.end() - 24, pages.end());
    std::string tabs;
    for (const Page& page : reg) {
        const Recorded* title = findText(page, "Adressenregister");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x1, 1930);
        EXPECT_EQ(title->y1, 200);
        // The tab is taken by its place in the drawing order, right after the first call on the
        // page. Drawing anything else earlier would break this check.
        const Recorded& tab = page[1];
        ASSERT_EQ(tab.op, Op::Text);
        EXPECT_EQ(tab.x1, 1970);
        // Tabs end at y 1300 with 50 units a character: "A" starts at 1250 and "X-Z" at 1150.
        EXPECT_EQ(tab.y1, 1300 - 50 * static_cast<int>(tab.text.size()));
        tabs += tab.text + " ";
        // Register pages have the ruling of the seven-block layout and the wider marks even in
        // layout 10, whose own day pages have neither.
        EXPECT_EQ(heavyRulingLines(page), (std::set<int>{1610, 1370, 1130, 890, 650, 410, 170}));
        expectPageMarks(page, 2);
        expectHeaderRule(page);
    }
    EXPECT_EQ(tabs, "A B C D E F G H I J K L M N O P Q R S T U V W X-Z ");
}

TEST_F(Planner, MonthOverviewListsDayInfoInColumnsWithNotesAndLegend)
{
    setUp(10, 2024);
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    // 24 entries in March: one more than a column holds.
    std::string info;
    // The entries are typed as "1.3 Eintrag 1", one to a line, while the overview lists the date
    // with a closing dot as "1.3.".
    for (int d = 1; d <= 24; ++d)
        info += std::to_string(d) + ".3 Eintrag " + std::to_string(d) + "\r\n";
    doc.setSlot(document::DayInfoTextSlot, info);
    const Page page = print(3, 3)[0];
    ASSERT_EQ(kindOf(page), "O3");

    const Recorded* name = findText(page, "März");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x1, 1800);
    // "März" counts as four characters of 50 units, not as its five bytes, so it is 200 wide and
    // starts 100 before the middle.
    EXPECT_EQ(name->y1, 750 - 4 * 50 / 2);
    EXPECT_EQ(name->color, output::Blue);
    const Recorded* motto = findText(page, document::MonthMotto[2]);
    ASSERT_NE(motto, nullptr);
    EXPECT_EQ(motto->x1, 1700);
    EXPECT_EQ(motto->font.height, 30);

    for (int d = 1; d <= 24; ++d) {
        const Recorded* date = findText(page, std::to_string(d) + ".3.");
        const Recorded* text = findText(page, "Eintrag " + std::to_string(d));
        ASSERT_NE(date, nullptr);
        ASSERT_NE(text, nullptr);
        // Entries go down in x by 40, so the 23rd is at 1500 - 22 * 40 = 620. The 24th starts
        // again at 1500 in the next column, 400 further along y. The entry's text begins 60 after
        // its date.
        const int x = d <= 23 ? 1500 - 40 * (d - 1) : 1500;
        const int y = d <= 23 ? 200 : 600;
        EXPECT_EQ(std::pair(date->x1, date->y1), std::pair(x, y)) << d;
        EXPECT_EQ(std::pair(text->x1, text->y1), std::pair(x, y + 60)) << d;
    }

    const Recorded* bottom = findText(page, "Unten");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(std::pair(bottom->x1, bottom->y1), std::pair(265, 200));
    // The legend parts follow one another along the line, 10 units per character.
    const std::vector<std::pair<std::string_view, output::Rgb>> legend{
        {document::BiorhythmCaption, output::Black},
        {document::BiorhythmBodyLabel, output::Red},
        {document::BiorhythmFeelingLabel, output::Green},
        {document::BiorhythmIntellectLabel, output::Blue},
        {document::BiorhythmSensitivityLabel, output::Magenta}};
    int y = 200;
    for (const auto& [text, colour] : legend) {
        const Recorded* part = findText(page, text);
        ASSERT_NE(part, nullptr) << text;
        EXPECT_EQ(std::pair(part->x1, part->y1), std::pair(240, y)) << text;
        EXPECT_EQ(part->color, colour) << text;
        // The next part starts where this one ends. The width goes by characters rather than
        // bytes, since an umlaut would otherwise push the expected position too far.
        y = part->y1 + part->font.height / 2 * codePoints(text);
    }

    std::vector<int> notes;
    for (const Recorded& line : fullLines(page)) {
        EXPECT_EQ(line.color, output::Green);
        EXPECT_EQ(line.penWidth, 1);
        notes.push_back(line.x1);
    }
    EXPECT_EQ(notes, (std::vector<int>{530, 470, 410, 350, 290}));
    expectPageMarks(page, 1);
}

TEST_F(Planner, WithoutColourPrintingEverythingIsBlackAndTheLegendIsOnePiece)
{
    setUp(10, 2024);
    doc.colourPrintSwitch = "aus";
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::DayInfoTextSlot, "2.12 Feier");
    const std::vector<Page> pages = print(12, 12);
    // With a single colour the legend needs no separate parts and is drawn as one text from the
    // point where the coloured version starts.
    const Recorded* legend = findText(pages[0], document::BiorhythmLegend);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(std::pair(legend->x1, legend->y1), std::pair(240, 200));
    // Covers each recorded call on each page, lines and markers included, and also the Sundays and
    // day-info texts that are coloured otherwise.
    for (const Page& page : pages)
        for (const Recorded& c : page) EXPECT_EQ(c.color, output::Black) << c.text;
    EXPECT_TRUE(hasText(pages[2], "Feier"));
}

// A day-info entry for a day the month does not have is listed, but no page shows it.
TEST_F(Planner, DayInfoForAMissingDateIsListedButNotShown)
{
    setUp(10, 2023);
    doc.setSlot(document::DayInfoTextSlot, "30.2 Gibt es nicht");
    const std::vector<Page> pages = print(2, 2);
    EXPECT_TRUE(hasText(pages[0], "30.2."));
    EXPECT_TRUE(hasText(pages[0], "Gibt es nicht"));
    // In layout 10 the overview is page 0, so page 30 belongs to day number 30. It is printed for
    // February too, with its header but without a day.
    const Page& day30 = pages[30];
    EXPECT_EQ(kindOf(day30), "D2");
    EXPECT_TRUE(dayNumbers(day30).empty());
    EXPECT_FALSE(hasText(day30, "Gibt es nicht"));
}

// One day of December 2024 with its switches and what should appear. When text is false, expected
// and colour are not looked at.
struct DayTextCase {
    const char* name;
    int day;               // December 2024
    const char* dayInfo;   // the document's day-info text
    const char* holidays;  // HolidayPrintSwitch
    bool text;             // a day text is drawn
    const char* expected;  // that text, or nullptr when it comes from the holiday calendar
    output::Rgb colour;
    output::Rgb numberColour;
};

class PlannerDayText : public Planner, public ::testing::WithParamInterface<DayTextCase> {};

TEST_P(PlannerDayText, OneTextPerDayInPriorityOrder)
{
    const DayTextCase c = GetParam();
    setUp(10, 2024);
    doc.holidayPrintSwitch = c.holidays;
    doc.setSlot(document::DayInfoTextSlot, c.dayInfo);
    const std::vector<Page> pages = print(12, 12);
    const Page& page = pages[static_cast<std::size_t>(c.day)];
    ASSERT_EQ(dayNumbers(page), std::vector<int>{c.day});
    std::vector<Recorded> texts;
    for (const Recorded& r : page)
        if (r.op == Op::Text && r.font.height == 22) texts.push_back(r);
    // Exactly one text may appear even if several apply: on 25 December an entry of the document
    // takes the place of the holiday's name.
    ASSERT_EQ(texts.size(), c.text ? 1u : 0u);
    if (c.text) {
        EXPECT_EQ(std::pair(texts[0].x1, texts[0].y1), std::pair(1845, 290));
        if (c.expected) {
            EXPECT_EQ(texts[0].text, c.expected);
        }
        EXPECT_EQ(texts[0].color, c.colour);
    }
    // The number's colour does not follow the text. The 25th stays red under a blue day-info text,
    // and Sunday the 1st is red with holidays off and no text at all.
    EXPECT_EQ(dayFontTexts(page)[0].color, c.numberColour);
}

INSTANTIATE_TEST_SUITE_P(
    Days, PlannerDayText,
    ::testing::Values(
        DayTextCase{"InfoBeforeHoliday", 25, "25.12 Familie", "an", true, "Familie",
                    output::DayInfoBlue, output::Red},
        DayTextCase{"Holiday", 25, "", "an", true, nullptr, output::Red, output::Red},
        DayTextCase{"Observance", 6, "", "an", true, "Nikolaus", output::Black, output::Black},
        DayTextCase{"HolidaysOff", 25, "", "aus", false, nullptr, output::Black, output::Black},
        DayTextCase{"InfoWithHolidaysOff", 6, "6.12 Feier", "aus", true, "Feier",
                    output::DayInfoBlue, output::Black},
        DayTextCase{"SundayIsAlwaysMarked", 1, "", "aus", false, nullptr, output::Black,
                    output::Red}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Planner, BiorhythmBarsBelowEachDay)
{
    setUp(8, 2024);
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "17");
    doc.setSlot(document::BirthdayMonthSlot, "8");
    doc.setSlot(document::BirthdayYearSlot, "1961");
    const Page page = print(1, 1)[1];
    // The expected lengths come from the program's own calculation, so this test checks how the
    // levels are drawn and not whether they are right.
    const std::array<int, 4> levels = core::biorhythmLevels(3, 1, 2024, doc.birthday());
    const int p = 1370;  // Wednesday 3 January
    const std::array<std::pair<int, output::Rgb>, 4> bars{{{1150, output::Red},
                                                           {1170, output::Green},
                                                           {1190, output::Blue},
                                                           {1210, output::Magenta}}};
    std::vector<Recorded> boxes;
    // Bars start 45 below the block's x, which singles out the four of this one day.
    for (const Recorded& r : page)
        if (r.op == Op::FilledBox && r.x1 == p - 45) boxes.push_back(r);
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The level is the bar's length in x. Levels and colours are matched by index, in the same
        // order as the legend: red, green, blue, magenta.
        EXPECT_EQ(boxes[i].x2, p - 45 + levels[i]);
        EXPECT_EQ(boxes[i].y1, bars[i].first);
        EXPECT_EQ(boxes[i].y2, bars[i].first + 6);
        EXPECT_EQ(boxes[i].color, bars[i].second);
        EXPECT_EQ(boxes[i].penWidth, 7);
        EXPECT_EQ(boxes[i].fill, 0);
    }
    int allBoxes = 0;
    for (const Recorded& r : page) allBoxes += r.op == Op::FilledBox;
    // The first week of January 2024 starts on a Monday and is full, so seven days have four bars
    // each.
    EXPECT_EQ(allBoxes, 7 * 4);
}

// In the preview at 100 % on an ordinary screen the outline is 7 * 0.787 pixels, cut to 5.
TEST_F(Planner, BiorhythmOutlineIsTruncatedToWholePixels)
{
    setUp(10, 2024);
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    // Must come before the preview, which draws into this window. The product is about 5.5, so
    // rounding would give 6 and only cutting off gives 5.
    window = RecordingSurface();  // 2480 pixels over 210 mm
    const Page page = preview();
    const auto box =
        std::ranges::find_if(page, [](const Recorded& r) { return r.op == Op::FilledBox; });
    ASSERT_NE(box, page.end());
    EXPECT_EQ(box->penWidth, 5);
}

}  // namespace
