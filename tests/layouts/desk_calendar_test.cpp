// The desk calendar drawn into the recording surface. The window and printer
// capabilities give a scale of exactly 1 device unit per tenth of a millimetre, so the
// expected coordinates below are the layout coordinates, truncated.
#include "layouts/layouts.h"

#include "document/calendar_document.h"
#include "support/fake_printer.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::FakePrinter;
using testing_support::Op;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;

// One call as text; the font only for texts, the pen only for lines and boxes.
std::string describe(const Recorded& r)
{
    // Puts a call into one fixed form, so that expected and recorded calls can be compared and
    // printed in one step. Whatever is left out here, such as the pen of a text, is not compared
    // by tests that go through this function.
    std::ostringstream out;
    // The colour channels are cast to int so that a byte-sized channel would print as a number and
    // not as a character.
    out << static_cast<int>(r.op) << ' ' << r.x1 << ',' << r.y1 << ' ' << r.x2 << ',' << r.y2
        << " '" << r.text << "' rgb " << int(r.color.red) << '/' << int(r.color.green) << '/'
        << int(r.color.blue);
    if (r.op == Op::Text)
        out << " font " << r.font.faceName << ' ' << r.font.height << ' ' << r.font.weight << ' '
            << r.font.escapement << '/' << r.font.orientation;
    else
        out << " pen " << r.penWidth;
    return out.str();
}

// How a black line or box with the given pen is described.
std::string lineOrBox(Op op, int x1, int y1, int x2, int y2, int pen)
{
    // Every field starts at zero or empty, which makes the colour 0/0/0 and the text empty. A red
    // rule at the same place therefore does not match.
    Recorded r{};
    r.op = op;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.penWidth = pen;
    return describe(r);
}

std::vector<std::string> describeAll(const std::vector<Recorded>& calls)
{
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(describe(c));
    return out;
}

// Finds a text by its exact content and device position, because a text such as 15 stands in every
// month and can be a week number too. The pointer leads into calls, so that vector must stay alive
// and unchanged while it is used; null means the text was not drawn there.
const Recorded* textAt(const std::vector<Recorded>& calls, std::string_view text, int x, int y)
{
    for (const auto& c : calls)
        if (c.op == Op::Text && c.text == text && c.x1 == x && c.y1 == y) return &c;
    return nullptr;
}

// Everywhere `text` was drawn, for failure messages.
std::string placesOf(const std::vector<Recorded>& calls, std::string_view text)
{
    std::string out;
    for (const auto& c : calls)
        if (c.op == Op::Text && c.text == text) out += "\n  " + describe(c);
    return out.empty() ? "\n  (nowhere)" : out;
}

// Lower is January to June, upright, with later days at larger y. Upper is July to December,
// turned by half a circle, so its column 1 is the rightmost on the page and later days lie at
// smaller y.
enum class Half { Lower, Upper };

// Texts and lines that start inside month column `column` (1..6 of its half) in the
// rows of the days `firstDay` to 31. The rule under the row before belongs to that row.
std::vector<Recorded> drawnInRows(const std::vector<Recorded>& calls, Half half, int column,
                                  int firstDay)
{
    // Columns are 283.33 wide: column 1 runs from x 200 to 483.33 in the lower half and from
    // 1616.67 to 1900 in the upper. The right end is exclusive, so a call is not counted for two
    // neighbours.
    const double k = column;
    int left, right, top, bottom;
    if (half == Half::Lower) {
        left = int(283.33 * k - 83.33);
        right = int(283.33 * k + 200);
        // Starts one past the truncated edge, because the rule on that edge belongs to the row
        // above. A Sunday rule under day 30 lies at int(1845 + 29.838 * 30) = 2740, and the rows
        // from day 31 start at 2741.
        top = int(1845 + 29.838 * (firstDay - 1)) + 1;
        // Just past the frame, which ends at 2770; the bottom text and the legend start at 2775
        // and stay out.
        bottom = 2771;
    } else {
        left = int(1900 - 283.33 * k);
        right = int(2183.33 - 283.33 * k);
        top = int(1125 - 29.838 * 31);
        // The exclusive end does here what the + 1 does in the lower half: the rule that closes
        // day 1 lies at 1095, and the rows from day 2 take y from 200 to 1094.
        bottom = int(1125 - 29.838 * (firstDay - 1));
    }
    std::vector<Recorded> out;
    // Only the start point counts, so a rule across the whole sheet belongs to the column where it
    // begins. Boxes are not returned.
    for (const auto& c : calls)
        if ((c.op == Op::Text || c.op == Op::Line) && c.x1 >= left && c.x1 < right && c.y1 >= top &&
            c.y1 < bottom)
            out.push_back(c);
    return out;
}

// The texts of one day's row (in the rows from `day` on, not in those from `day + 1` on),
// in drawing order.
std::vector<Recorded> rowTexts(const std::vector<Recorded>& calls, Half half, int column, int day)
{
    // Each call is tested alone, as a list of one, against the rows from the next day on. The
    // texts of 15 January at y 2269 lie past 2263, where row 15 starts, but before 2293, where row
    // 16 starts, so they belong to day 15.
    std::vector<Recorded> out;
    for (const auto& c : drawnInRows(calls, half, column, day))
        if (c.op == Op::Text && drawnInRows({c}, half, column, day + 1).empty()) out.push_back(c);
    return out;
}

// Holds one document with a run for the preview and a run for the printer. Tests change the
// document between calls, and the next preview or print draws it as it is then.
class DeskCalendarTest : public ::testing::Test {
protected:
    // The starting year 2024 is a leap year that begins on a Monday. The biorhythm stays off until
    // a test calls biorhythmOn.
    DeskCalendarTest()
    {
        doc.setSlot(document::CalendarYearTextSlot, "2024");
        doc.setSlot(document::HeadlineSlot, "Kalender 2024");
        doc.setSlot(document::BottomTextSlot, "Unten");
    }

    void setYear(int year) { doc.setSlot(document::CalendarYearTextSlot, std::to_string(year)); }
    // The birthday is the first day of 2024, so no day of that year lies before it and each one
    // gets its bars.
    void biorhythmOn()
    {
        doc.setSlot(document::BiorhythmSwitchSlot, "an");
        doc.setSlot(document::BirthdayDaySlot, "1");
        doc.setSlot(document::BirthdayMonthSlot, "1");
        doc.setSlot(document::BirthdayYearSlot, "2024");
    }

    std::vector<Recorded> preview()
    {
        // Drops what earlier previews recorded, so the result holds this run alone. It is returned
        // as a copy and stays usable after the next preview.
        window.calls.clear();
        previewRun.printing = false;
        EXPECT_TRUE(output::runPrintJob(previewRun, layouts::renderDeskCalendar));
        return window.calls;
    }

    std::vector<std::vector<Recorded>> print(const std::string& copies)
    {
        doc.pageCountText = copies;
        printer.documents.clear();
        printRun.printing = true;
        // Comparing the message with an empty text, instead of only asking for success, puts the
        // reason for a failed job into the test output.
        EXPECT_EQ(output::runPrintJob(printRun, layouts::renderDeskCalendar).message(), "");
        printRun.printing = false;
        return printer.pages();
    }

    // Members are initialised in the order of declaration, and both runs are built from the
    // document, the window and, for printing, the printer, so those three have to stay above them.
    document::CalendarDocument doc;
    RecordingSurface window{UnitPreviewCaps};
    FakePrinter printer;
    output::PrintRun previewRun{doc, window, nullptr};
    output::PrintRun printRun{doc, window, &printer};
};

struct AnchorCase {
    const char* why;
    const char* text;
    // Compared with both the escapement and the orientation of the font, which have to agree.
    int rotation;
    int x, y;
};

// Upright texts subtract their width (or half of it) from the scaled anchor; turned
// texts run leftward from their anchor and add it.
TEST_F(DeskCalendarTest, TurnedUpperHalfAddsTheWidthWhereTheLowerHalfSubtractsIt)
{
    biorhythmOn();
    doc.setSlot(document::DayInfoTextSlot, "15.1 Namenstag\r\n15.7 Sommerfest");
    const auto calls = preview();
    // In these cases a character is half the font height wide: 13 characters at height 90 give
    // 585. The upright headline starts at 1050 - 292.5 = 757.5, truncated to 757, and the turned
    // one at 1050 + 292.5 = 1342.5, truncated to 1342. Day numbers follow the same pattern with
    // their full width of 20: 227.33 - 20 gives 207, and 1872.67 + 20 gives 1892.
    const AnchorCase cases[] = {
        {"headline centred on 1050, width 585", "Kalender 2024", output::Upright, 757, 1695},
        {"turned headline", "Kalender 2024", output::UpsideDown, 1342, 1275},
        {"January centred over column 1, width 108", "Januar", output::Upright, 287, 1801},
        {"July over the rightmost column of the turned half", "Juli", output::UpsideDown, 1794,
         1169},
        {"December over the leftmost column of the turned half", "Dezember", output::UpsideDown,
         413, 1169},
        {"15 January ends at 227.33", "15", output::Upright, 207, 2269},
        {"15 July, turned, ends at 1872.67", "15", output::UpsideDown, 1892, 700},
        {"weekday starts after the number", "Mo", output::Upright, 233, 2269},
        {"turned weekday", "Mo", output::UpsideDown, 1866, 700},
        {"day text", "Namenstag", output::Upright, 278, 2269},
        {"turned day text", "Sommerfest", output::UpsideDown, 1821, 700},
        {"week 3 on 15 January ends at 477.33", "3", output::Upright, 469, 2269},
        {"week 29 on 15 July, turned", "29", output::UpsideDown, 1638, 700},
        {"legend ends at the right frame edge, width 570",
         "Biorhythmusbalken: Körper - Gefühl - Intellekt - Feinsinn", output::Upright, 1330, 2775},
        {"turned legend ends at the left frame edge",
         "Biorhythmusbalken: Körper - Gefühl - Intellekt - Feinsinn", output::UpsideDown, 770, 195},
        {"bottom text at the left frame edge", "Unten", output::Upright, 200, 2775},
        {"turned bottom text at the right frame edge", "Unten", output::UpsideDown, 1900, 195},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Recorded* found = textAt(calls, c.text, c.x, c.y);
        // Has to be fatal because found is dereferenced next; the message lists where the text was
        // drawn instead.
        ASSERT_NE(found, nullptr) << c.text << " at " << c.x << ',' << c.y
                                  << "; drawn at:" << placesOf(calls, c.text);
        EXPECT_EQ(found->font.escapement, c.rotation);
        EXPECT_EQ(found->font.orientation, c.rotation);
    }
}

TEST_F(DeskCalendarTest, FontsOfTheSheet)
{
    // Two different face names are needed to tell the headline font from the text font; with equal
    // names a mix-up would pass.
    doc.headlineFontFace = "Kopf";
    doc.textFontFace = "Satz";
    doc.setSlot(document::DayInfoTextSlot, "15.1 Namenstag");
    const auto calls = preview();
    struct Case {
        const char* text;
        int x, y;
        const char* face;
        int height, weight;
    };
    // At a scale of 1 these heights are the layout heights. The week number is the only text here
    // with height 16, and other tests pick out week numbers by that height.
    const Case cases[] = {
        {"Kalender 2024", 757, 1695, "Kopf", 90, 700},
        {"Januar", 287, 1801, "Satz", 36, 700},
        {"15", 207, 2269, "Satz", 20, 400},
        {"Namenstag", 278, 2269, "Satz", 20, 400},
        {"3", 469, 2269, "Satz", 16, 400},
        {"Unten", 200, 2775, "Satz", 20, 400},
    };
    for (const auto& c : cases) {
        const Recorded* found = textAt(calls, c.text, c.x, c.y);
        ASSERT_NE(found, nullptr) << c.text << placesOf(calls, c.text);
        EXPECT_EQ(found->font.faceName, c.face) << c.text;
        EXPECT_EQ(found->font.height, c.height) << c.text;
        EXPECT_EQ(found->font.weight, c.weight) << c.text;
        EXPECT_EQ(found->color, output::Black) << c.text;
    }
}

// Frames and band rules first, then the row rules in pairs (lower, upper), then per
// column the two column rules and the two dividers.
TEST_F(DeskCalendarTest, GridIsDrawnFirstInItsOrder)
{
    const auto calls = preview();
    ASSERT_GT(calls.size(), 70u);
    // Whole descriptions are compared, so colour and pen are fixed along with the place: frames
    // and band rules have pen 4, row rules pen 1.
    const std::vector<std::string> expected = {
        lineOrBox(Op::Box, 200, 1685, 1900, 2770, 4),
        lineOrBox(Op::Box, 200, 200, 1900, 1285, 4),
        lineOrBox(Op::Line, 200, 1795, 1900, 1795, 4),
        lineOrBox(Op::Line, 200, 1175, 1900, 1175, 4),
        lineOrBox(Op::Line, 200, 1845, 1900, 1845, 4),
        lineOrBox(Op::Line, 200, 1125, 1900, 1125, 4),
        lineOrBox(Op::Line, 200, 1874, 1900, 1874, 1),  // 1845 + 29.838
        lineOrBox(Op::Line, 200, 1095, 1900, 1095, 1),  // 1125 - 29.838
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(describe(calls[i]), expected[i]) << "call " << i;
    // The divider is mirrored in the turned half: below it lies 63.33 from the left edge of the
    // column, 200 + 63.33 truncated to 263, and above it lies 63.33 from the right edge, 483.33 -
    // 63.33 = 420.
    const std::vector<std::string> firstColumn = {
        lineOrBox(Op::Line, 483, 1795, 483, 2769, 5),
        lineOrBox(Op::Line, 483, 1174, 483, 201, 5),
        lineOrBox(Op::Line, 263, 1845, 263, 2770, 1),
        lineOrBox(Op::Line, 420, 1125, 420, 200, 1),
    };
    // After the six frame and band calls and the 60 row rules.
    for (std::size_t i = 0; i < firstColumn.size(); ++i)
        EXPECT_EQ(describe(calls[66 + i]), firstColumn[i]) << "call " << 66 + i;
    // The last column rule lies on the right edge of the frames (200 + 6 * 283.33).
    EXPECT_EQ(calls[86].x1, 1899);
    // Each column takes four calls, so index 86 is 66 + 5 * 4, the first call of the sixth column.
    // Its x of 1899.98 is truncated to 1899.
    EXPECT_EQ(calls[86].penWidth, 5);
}

struct EmptyRowsCase {
    const char* why;
    int year;
    Half half;
    // Counted within the half, so September is column 3 of the upper one.
    int column;
    // The last day that exists in the month; its row must hold the number, and the rows after it
    // must hold nothing.
    int lastDay;
};

TEST_F(DeskCalendarTest, DaysTheMonthDoesNotHaveLeaveTheirRowsEmpty)
{
    biorhythmOn();
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "an";
    // Entries for days that do not exist must leave no trace. 29.2 is such a day in 2023 but a
    // real one in 2024, where row 29 is expected.
    doc.setSlot(document::DayInfoTextSlot,
                "29.2 Schalttag\r\n31.4 Nie\r\n31.6 Nie\r\n31.9 Nie\r\n31.11 Nie");
    // None of these columns begins at x 200, where the row rules across the sheet start;
    // drawnInRows would report those rules as something drawn in an empty row.
    const EmptyRowsCase cases[] = {
        {"February of a common year", 2023, Half::Lower, 2, 28},
        {"February of a leap year has row 29", 2024, Half::Lower, 2, 29},
        {"April", 2023, Half::Lower, 4, 30},
        {"June", 2023, Half::Lower, 6, 30},
        {"September, turned", 2023, Half::Upper, 3, 30},
        {"November, turned", 2023, Half::Upper, 5, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        setYear(c.year);
        const auto calls = preview();
        // Finding the number of the last day shows that the searched area covers the right month;
        // on a wrong area the emptiness check below could pass without meaning anything.
        const auto lastRow = drawnInRows(calls, c.half, c.column, c.lastDay);
        const std::string last = std::to_string(c.lastDay);
        EXPECT_TRUE(std::any_of(lastRow.begin(), lastRow.end(),
                                [&](const Recorded& r) { return r.text == last; }))
            << "day " << last << " is missing";
        for (const auto& r : drawnInRows(calls, c.half, c.column, c.lastDay + 1))
            ADD_FAILURE() << "drawn in an empty row: " << describe(r);
    }
}

// Week numbers: 2019 starts on a Tuesday, so 7 January carries week 1.
TEST_F(DeskCalendarTest, WeekNumbersStartAtTheFirstMondayAndRunOnIntoTheTurnedHalf)
{
    setYear(2019);
    const auto calls = preview();
    std::vector<std::string> weekNumbers;
    for (const auto& c : calls)
        if (c.op == Op::Text && c.font.height == 16) weekNumbers.push_back(c.text);
    // 2019 has 52 Mondays, from 7 January to 30 December, and each carries one number.
    ASSERT_EQ(weekNumbers.size(), 52u);
    // The numbers are compared in drawing order, so they must run on from month to month and may
    // not start again in July.
    for (std::size_t i = 0; i < weekNumbers.size(); ++i)
        EXPECT_EQ(weekNumbers[i], std::to_string(i + 1));
    EXPECT_NE(textAt(calls, "1", 469, 2030), nullptr)
        << "week 1 beside 7 January" << placesOf(calls, "1");
    // These six days lie before the first Monday. Their rows are searched by font height, so a
    // week number with any value would be found.
    for (int day = 1; day <= 6; ++day)
        for (const auto& r : rowTexts(calls, Half::Lower, 1, day))
            EXPECT_NE(r.font.height, 16) << "week number before the first Monday: " << describe(r);
    EXPECT_NE(textAt(calls, "25", 1877, 2538), nullptr) << "24 June" << placesOf(calls, "25");
    EXPECT_NE(textAt(calls, "26", 1638, 1118), nullptr) << "1 July" << placesOf(calls, "26");
    // The counter keeps the last number after the run, so it has to be set back before another
    // sheet is numbered.
    EXPECT_EQ(previewRun.weekCounter, 52);
}

TEST_F(DeskCalendarTest, EveryCopyIsTheSameSheetWithItsOwnFrame)
{
    biorhythmOn();
    doc.colourPrintSwitch = "an";  // the legend ends in magenta before the next sheet's grid
    doc.holidayPrintSwitch = "an";
    const auto sheets = print("3");
    ASSERT_EQ(printer.documents.size(), 1u);
    // Three copies are three pages of one print document, not three documents.
    EXPECT_EQ(printer.documents[0].frames(), 3);
    ASSERT_EQ(sheets.size(), 3u);
    // Comparing the sheets call by call shows anything carried over from the sheet before, such as
    // the week counter, a colour or a pen.
    EXPECT_EQ(describeAll(sheets[1]), describeAll(sheets[0]));
    EXPECT_EQ(describeAll(sheets[2]), describeAll(sheets[0]));
    // Every sheet numbers its weeks from 1 (1 January 2024 is a Monday).
    EXPECT_NE(textAt(sheets[2], "1", 469, 1851), nullptr) << placesOf(sheets[2], "1");
}

TEST_F(DeskCalendarTest, PreviewDrawsOneSheetAndEndsNoPage)
{
    // The number of copies matters for printing alone; the preview must ignore it.
    doc.pageCountText = "3";
    const auto calls = preview();
    int headlines = 0;
    // The condition gives 0 or 1, which is added directly.
    for (const auto& c : calls) headlines += c.op == Op::Text && c.text == "Kalender 2024";
    EXPECT_EQ(headlines, 2);  // once per half
    EXPECT_EQ(window.count(Op::NewFrame), 0);
}

struct DayCase {
    const char* why;
    int day, month;
    const char* colour;
    const char* holidays;
    // Holds for the weekday beside the number as well, and so does numberWeight.
    output::Rgb numberColour;
    int numberWeight;
    const char* dayText;  // empty: no day text in the row
    // Neither this nor textWeight is looked at when dayText is empty.
    output::Rgb textColour;
    int textWeight;
};

// 2022: 25 December is a Sunday and "Weihnachten", 3 October a Monday, 6 December a Tuesday.
TEST_F(DeskCalendarTest, DayInfoHidesHolidayAndMarkedDaysAreRedAndBold)
{
    setYear(2022);
    doc.setSlot(document::DayInfoTextSlot, "25.12 Familienfest\r\n5.7. Jahrestag");
    // The first two cases differ in the colour switch alone: without colour print the number turns
    // black but keeps weight 800, so a marked day can still be told apart. The cases for 3 October
    // and 6 December each change only the holiday switch.
    const DayCase cases[] = {
        {"day info on a Sunday holiday: red bold number, blue info, no holiday name", 25, 12, "an",
         "an", output::Red, 800, "Familienfest", output::DayInfoBlue, 400},
        {"the same without colour print", 25, 12, "aus", "an", output::Black, 800, "Familienfest",
         output::Black, 400},
        {"holiday on a Monday: name in the marked font, black", 3, 10, "an", "an", output::Red, 800,
         "Tag d. Dt. Einheit", output::Black, 800},
        {"holiday print off: neither marked nor named", 3, 10, "an", "aus", output::Black, 400, "",
         output::Black, 0},
        {"an observance never marks its day", 6, 12, "an", "an", output::Black, 400, "Nikolaus",
         output::Black, 400},
        {"holiday print off hides observances", 6, 12, "an", "aus", output::Black, 400, "",
         output::Black, 0},
        {"a Sunday without holiday", 2, 1, "an", "an", output::Red, 800, "", output::Black, 0},
        {"day infos are printed with holiday print off", 5, 7, "an", "aus", output::Black, 400,
         "Jahrestag", output::DayInfoBlue, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        doc.colourPrintSwitch = c.colour;
        doc.holidayPrintSwitch = c.holidays;
        const auto calls = preview();
        // The column is counted from the start of the half: December gives (12 - 1) % 6 + 1 = 6
        // and October gives 4, both in the upper half.
        const Half half = c.month <= 6 ? Half::Lower : Half::Upper;
        const auto row = rowTexts(calls, half, (c.month - 1) % 6 + 1, c.day);
        // Number and weekday are the first two texts of a row, and both are read by index below.
        ASSERT_GE(row.size(), 2u);
        EXPECT_EQ(row[0].text, std::to_string(c.day));
        for (int i : {0, 1}) {
            EXPECT_EQ(row[i].color, c.numberColour) << describe(row[i]);
            EXPECT_EQ(row[i].font.weight, c.numberWeight) << describe(row[i]);
        }
        std::vector<Recorded> dayTexts;  // after number and weekday, without the week number
        // A Monday such as 3 October also has its week number in the row, with height 16, whereas
        // day texts have height 20.
        for (std::size_t i = 2; i < row.size(); ++i)
            if (row[i].font.height == 20) dayTexts.push_back(row[i]);
        if (*c.dayText == '\0') {
            for (const auto& r : dayTexts) ADD_FAILURE() << "unexpected day text " << describe(r);
            continue;
        }
        // Exactly one text is allowed: a holiday name drawn beside the day info would make it two.
        ASSERT_EQ(dayTexts.size(), 1u);
        EXPECT_EQ(dayTexts[0].text, c.dayText);
        EXPECT_EQ(dayTexts[0].color, c.textColour);
        EXPECT_EQ(dayTexts[0].font.weight, c.textWeight);
    }
}

TEST_F(DeskCalendarTest, SundayRuleUnderTheRowAcrossTheColumn)
{
    setYear(2022);
    doc.colourPrintSwitch = "an";
    const auto calls = preview();
    // The heights are 1845 + 2 * 29.838 = 1904.68 and 1125 - 3 * 29.838 = 1035.49, both truncated.
    // An ordinary row rule lies at the same height, but it has pen 1 and crosses the whole sheet.
    const std::vector<std::string> rules = {
        // 2 January 2022: under row 2 of column 1, from 200 to 483.33.
        lineOrBox(Op::Line, 200, 1904, 483, 1904, 4),
        // 3 July 2022, turned: above row 3 of the rightmost page column, 1616.67 to 1900.
        lineOrBox(Op::Line, 1616, 1035, 1900, 1035, 4),
    };
    const auto drawn = describeAll(calls);
    for (const auto& rule : rules)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), rule), drawn.end()) << rule;
}

struct BarCase {
    const char* why;
    // The x of the first bar; the other three follow in steps of 8.
    int x, startY;
    int endY[4];
};

// Scale 1.5 vertically and the preview scrolled by one step (offset -30): the bar end
// is truncated once, after the length has been taken from the unrounded start.
TEST(DeskCalendarBars, LengthIsHalfTheLevelFromTheUnroundedStart)
{
    // Works without the fixture because its scale of 1 makes each bar length a whole number, and
    // then it makes no difference whether the start was truncated before or after.
    document::CalendarDocument doc;
    doc.setSlot(document::CalendarYearTextSlot, "2024");
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "1");
    doc.setSlot(document::BirthdayMonthSlot, "1");
    doc.setSlot(document::BirthdayYearSlot, "2024");
    doc.colourPrintSwitch = "an";
    RecordingSurface window{{210, 297, 3150, 6682.5}};
    output::PrintRun run{doc, window, nullptr};
    run.preview.scrollV = 1;
    ASSERT_TRUE(output::runPrintJob(run, layouts::renderDeskCalendar));
    // The expected y values all rest on this scale, so any other value ends the test here.
    ASSERT_DOUBLE_EQ(run.geometry.scaleY, 1.5);

    // Level 15 gives 15 / 2 = 7, and 7 * 1.5 = 10.5 device units. Taken from the truncated start,
    // the end would be 2771 - 10.5 = 2760.5 and so 2760; the expected 2761 comes out only if the
    // fraction of the start is still there.
    const BarCase cases[] = {
        // Birthday itself: every level 15, length 7 = 10.5 device units.
        {"1 January, levels 15 15 15 15", 433, 2771, {2761, 2761, 2761, 2761}},
        // 17 days of life: levels 0 5 13 19; a level 0 gives a bar of length 0.
        {"18 January, levels 0 5 13 19", 433, 3532, {3532, 3529, 3523, 3519}},
        // 19 days: levels 1 1 8 15; a level 1 gives length 0 as well.
        {"20 January, levels 1 1 8 15", 433, 3622, {3622, 3622, 3616, 3611}},
        // Turned half, 1 July (182 days): levels 7 14 13 0, bars grow downward.
        {"1 July, levels 7 14 13 0", 1670, 1624, {1629, 1635, 1633, 1624}},
    };
    const output::Rgb colours[] = {output::Red, output::Green, output::Blue, output::Magenta};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // An x of 433 stands for the lower half, where the bars follow each other to the right; in
        // the turned half they follow to the left.
        const int step = c.x == 433 ? 8 : -8;
        for (int k = 0; k < 4; ++k) {
            const int x = c.x + step * k;
            // A bar of length 0 is still recorded as a line with equal ends, so levels 0 and 1 are
            // found here too.
            const auto it =
                std::find_if(window.calls.begin(), window.calls.end(), [&](const Recorded& r) {
                    return r.op == Op::Line && r.x1 == x && r.x2 == x && r.y1 == c.startY;
                });
            ASSERT_NE(it, window.calls.end()) << "bar " << k << " at x " << x;
            EXPECT_EQ(it->y2, c.endY[k]) << "bar " << k;
            EXPECT_EQ(it->color, colours[k]) << "bar " << k;
            EXPECT_EQ(it->penWidth, 4) << "bar " << k;
        }
    }
}

TEST_F(DeskCalendarTest, BiorhythmOffDrawsNeitherBarsNorLegend)
{
    const auto without = preview();
    biorhythmOn();
    const auto with = preview();
    auto lines = [](const std::vector<Recorded>& calls) {
        return std::count_if(calls.begin(), calls.end(),
                             [](const Recorded& r) { return r.op == Op::Line; });
    };
    // Frame, row and column lines are the same in both previews and cancel out, which leaves 1464
    // bars, those of length 0 included.
    EXPECT_EQ(lines(with) - lines(without), 4 * 366);  // four bars for every day of 2024
    for (const auto& c : without) EXPECT_EQ(c.text.find("Biorhythmus"), std::string::npos);
}

TEST_F(DeskCalendarTest, ColouredLegendPiecesFollowEachOther)
{
    biorhythmOn();
    doc.colourPrintSwitch = "an";
    const auto calls = preview();
    struct Piece {
        const char* text;
        output::Rgb colour;
        // Each piece begins where the one before ends, trailing blank included. In the lower half
        // the widths are added, 1330 + 190 = 1520 and 1520 + 90 = 1610; in the turned half they
        // are subtracted, 770 - 190 = 580 and 580 - 90 = 490.
        int lowerX, upperX;
    };
    // Widths at font height 20: 190, 90, 90, 120 and 80 for the 570 of the whole legend.
    const Piece pieces[] = {
        {"Biorhythmusbalken: ", output::Black, 1330, 770},
        {"Körper - ", output::Red, 1520, 580},
        {"Gefühl - ", output::Green, 1610, 490},
        {"Intellekt - ", output::Blue, 1700, 400},
        {"Feinsinn", output::Magenta, 1820, 280},
    };
    for (const auto& p : pieces) {
        const Recorded* lower = textAt(calls, p.text, p.lowerX, 2775);
        const Recorded* upper = textAt(calls, p.text, p.upperX, 195);
        ASSERT_NE(lower, nullptr) << p.text << placesOf(calls, p.text);
        ASSERT_NE(upper, nullptr) << p.text << placesOf(calls, p.text);
        EXPECT_EQ(lower->color, p.colour) << p.text;
        EXPECT_EQ(upper->color, p.colour) << p.text;
        EXPECT_EQ(upper->font.escapement, output::UpsideDown) << p.text;
    }
    // With colour print on, the legend may exist in pieces only; the undivided text drawn as well
    // would lie over them.
    EXPECT_EQ(window.findText("Biorhythmusbalken: Körper - Gefühl - Intellekt - Feinsinn"),
              nullptr);
}

}  // namespace
