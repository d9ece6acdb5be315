// The monthly calendar with pictures (layout 4) and the picture strip calendar
// (layout 5), drawn into recording surfaces at one device unit per tenth of a
// millimetre, so expected positions are the sheet's own coordinates.
#include "layouts/layouts.h"
#include "layouts/month_picture.h"
#include "layouts/print_command.h"

#include "document/calendar_document.h"
#include "support/fake_printer.h"
#include "support/print_log.h"
#include "support/bmp_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::FakePrinter;
using testing_support::findText;
using testing_support::Op;
using testing_support::PrintLog;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

using Page = std::vector<Recorded>;

// A day number of the monthly calendar's grid (the only texts 80 units high).
const Recorded* findDayNumber(const Page& page, std::string_view text)
{
    for (const Recorded& c : page)
        if (c.op == Op::Text && c.text == text && c.font.height == 80) return &c;
    return nullptr;
}

std::vector<Recorded> pictures(const Page& page)
{
    std::vector<Recorded> out;
    for (const Recorded& c : page)
        if (c.op == Op::Picture) out.push_back(c);
    return out;
}

class PictureLayoutsTest : public ::testing::Test {
protected:
    PictureLayoutsTest()
    {
        folder = fs::temp_directory_path() / ("kal-picture-layouts-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        doc.setSlot(document::CalendarYearTextSlot, "2026");
        doc.setSlot(document::HeadlineSlot, "Familie");
        doc.setSlot(document::BottomTextSlot, "Unten");
        testing_support::BmpSpec spec;
        spec.width = 18;
        spec.height = 13;
        testing_support::writeBytes(folder / "bild.BMP", testing_support::bmpBytes(spec));
        for (int month = 1; month <= 12; ++month) doc.setSlot(month, "bild");
        store.calendarFolder = folder;
    }
    ~PictureLayoutsTest() override { fs::remove_all(folder); }

    void useLayout(int layout)
    {
        doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    }

    std::vector<Page> print(int layout)
    {
        useLayout(layout);
        output::PrintRun run(doc, window, &printer, &log);
        run.rendererMemory = &store;
        EXPECT_TRUE(layouts::runPrintCommand(run));
        return printer.pages();
    }

    void preview(int layout)
    {
        useLayout(layout);
        output::PrintRun run(doc, window, nullptr, &log);
        run.rendererMemory = &store;
        layouts::drawPreview(run);
    }

    fs::path folder;
    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;
    PrintLog log;
    layouts::MonthPicture store;
};

// Which month a page shows (its month names), "cover" for the year page.
std::vector<std::string> pagePlan(const std::vector<Page>& pages)
{
    std::vector<std::string> plan;
    for (const Page& page : pages) {
        std::string names;
        for (const Recorded& c : page)
            for (std::string_view month : document::MonthName)
                if (c.op == Op::Text && c.text == month && c.font.weight == output::Bold)
                    names += (names.empty() ? "" : "+") + c.text;
        plan.push_back(names.empty() && findText(page, "2026") ? "cover" : names);
    }
    return plan;
}

std::vector<std::string> plan(std::initializer_list<const char*> first, int copies,
                              std::initializer_list<const char*> each)
{
    std::vector<std::string> out(first.begin(), first.end());
    for (int copy = 1; copy <= copies; ++copy) out.insert(out.end(), each.begin(), each.end());
    return out;
}

const std::initializer_list<const char*> MonthPages{"Januar",    "Februar", "März",     "April",
                                                    "Mai",       "Juni",    "Juli",     "August",
                                                    "September", "Oktober", "November", "Dezember"};
const std::initializer_list<const char*> StripSheets{"Januar+Februar",    "März+April",
                                                     "Mai+Juni",          "Juli+August",
                                                     "September+Oktober", "November+Dezember"};

TEST_F(PictureLayoutsTest, PageOrderOfPrintRunsWithOneAndTwoCopies)
{
    const struct {
        int layout;
        const char* copies;
        std::vector<std::string> expected;
    } cases[] = {
        {4, "1", plan({"cover"}, 1, MonthPages)},   // cover and twelve months
        {4, "2", plan({"cover"}, 2, MonthPages)},   // the second copy has no cover
        {5, "1", plan({"cover"}, 1, StripSheets)},  // cover sheet and six sheets of two
        {5, "2", plan({"cover"}, 2, StripSheets)},
    };
    for (const auto& c : cases) {
        printer.documents.clear();
        doc.pageCountText = c.copies;
        EXPECT_EQ(pagePlan(print(c.layout)), c.expected)
            << "layout " << c.layout << ", copies " << c.copies;
    }
    EXPECT_TRUE(log.alerts.empty());
}

TEST_F(PictureLayoutsTest, MonthlyCalendarPrintsOneSpoolerDocumentPerPage)
{
    print(4);
    EXPECT_GE(printer.documents.size(), 13u);
    for (std::size_t i = 0; i < printer.documents.size(); ++i)
        EXPECT_LE(printer.documents[i].frames(), 1) << "document " << i + 1;
    EXPECT_EQ(printer.printed().count(Op::NewFrame), 13);
}

TEST_F(PictureLayoutsTest, PreviewShowsJanuaryAloneWithItsPicture)
{
    for (int layout : {4, 5}) {
        window.calls.clear();
        preview(layout);
        EXPECT_EQ(window.count(Op::NewFrame), 0) << layout;
        EXPECT_EQ(pagePlan({window.calls}), std::vector<std::string>{"Januar"}) << layout;
        EXPECT_EQ(pictures(window.calls).size(), 1u) << layout;
    }
    EXPECT_TRUE(store.loaded);  // a preview keeps its picture
}

TEST_F(PictureLayoutsTest, PicturesFillTheirBoxesOnEveryMonth)
{
    const std::vector<Page> monthly = print(4);
    for (std::size_t page = 1; page < monthly.size(); ++page) {
        const auto drawn = pictures(monthly[page]);
        ASSERT_EQ(drawn.size(), 1u) << page;
        // 18 by 13 pixels fill the large box 1800 by 1300 with its left edge at 200.
        EXPECT_EQ((std::array{drawn[0].x1, drawn[0].y1, drawn[0].x2, drawn[0].y2}),
                  (std::array{200, 600, 1800, 1300}));
        EXPECT_EQ(drawn[0].text, (folder / "bild.BMP").string());  // the file found
    }
    EXPECT_FALSE(store.loaded);  // emptied by the printed pages
    printer.documents.clear();
    const std::vector<Page> strips = print(5);
    const auto sheet = pictures(strips[1]);
    ASSERT_EQ(sheet.size(), 2u);
    // The small box 650 by 550 centred on y 670: 650 by 469 (13/18 of 650), right strip +1050.
    EXPECT_EQ((std::array{sheet[0].x1, sheet[0].y1, sheet[0].x2, sheet[0].y2}),
              (std::array{200, 435, 650, 469}));
    EXPECT_EQ(sheet[1].x1, 1250);
}

TEST_F(PictureLayoutsTest, MissingPictureLeavesTheRestOfThePage)
{
    doc.setSlot(3, "fehlt");
    const std::vector<Page> pages = print(4);
    ASSERT_EQ(pages.size(), 13u);
    EXPECT_TRUE(pictures(pages[3]).empty());
    EXPECT_TRUE(findText(pages[3], "März"));
    EXPECT_TRUE(findText(pages[3], "31"));
    EXPECT_EQ(log.alerts, std::vector<std::string>{"fehlt.BMP konnte nicht gefunden werden!"});
}

TEST_F(PictureLayoutsTest, MonthGridPlacesDaysByWeekdayAndCountsWeeks)
{
    doc.setSlot(document::CalendarYearTextSlot, "1996");  // 1 January 1996 is a Monday
    doc.colourPrintSwitch = "an";
    const std::vector<Page> pages = print(4);
    const Page& january = pages[1];
    // Row 0 stays empty: day 1 in column 0 of row 1, right-aligned at 280 (font 80:
    // 40 units a character in the recording surface).
    const Recorded* first = findDayNumber(january, "1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x1, 240);
    EXPECT_EQ(first->y1, 2150);
    // The first Sunday sits in column 6, extra bold and red.
    const Recorded* sunday = findDayNumber(january, "7");
    ASSERT_TRUE(sunday);
    EXPECT_EQ(sunday->x1, 280 + 6 * 240 - 40);
    EXPECT_EQ(sunday->font.weight, output::ExtraBold);
    EXPECT_EQ(sunday->color, output::Red);
    // February's first Monday (5 February) opens week 6; the number stands at x 1890.
    const Page& february = pages[2];
    bool weekSix = false;
    for (const Recorded& c : february)
        if (c.op == Op::Text && c.text == "6" && c.font.weight == output::ExtraBold &&
            c.x1 == 1890) {
            weekSix = true;
            EXPECT_EQ(c.color, output::Black);
        }
    EXPECT_TRUE(weekSix);
}

TEST_F(PictureLayoutsTest, StripDrawsOnlyTheDaysOfTheMonth)
{
    doc.setSlot(document::CalendarYearTextSlot, "2025");  // not a leap year
    const std::vector<Page> pages = print(5);
    const Page& sheet = pages[1];  // January left, February right
    int rules = 0;
    for (const Recorded& c : sheet) rules += c.op == Op::Line && c.x1 == 1050 + 285;
    EXPECT_EQ(rules, 28);
    // Day 1 of February: number at x 200 of the right strip, y 55 + 920.
    bool found = false;
    for (const Recorded& c : sheet)
        found |= c.op == Op::Text && c.text == "1" && c.x1 == 1250 && c.y1 == 975;
    EXPECT_TRUE(found);
}

}  // namespace
