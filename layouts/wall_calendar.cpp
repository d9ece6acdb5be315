// Layout 1: the half-year wall calendar. Six months per A4 sheet, one month per band of
// page y, one day per band of page x; every text runs down the page, so the sheet is
// read in landscape after a quarter turn counter-clockwise.
#include "layouts/layouts.h"
#include "layouts/layout_canvas.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace layouts {

namespace {

using output::Rgb;

// A month column is 428.3 tenths of a millimetre wide (page y), a day row 45 (page x).
constexpr double ColumnWidth = 428.3;
constexpr double RowHeight = 45;

// Every text of this layout runs down the page.
void textFont(const LayoutCanvas& c, double height, int weight)
{
    c.font(Face::Text, height, weight, output::RunningDown);
}

// Text centred on page y `middle`: half the width is subtracted from the device value and
// the sum truncated toward zero like every other coordinate.
void textCentredOn(const LayoutCanvas& c, double x, double middle, std::string_view text)
{
    const double anchor = c.y(middle) - c.surface.textWidth(text) * 0.5;
    c.surface.drawText(c.x(x), output::deviceUnits(anchor), text);
}

int firstMonthOf(const output::PrintRun& run)
{
    return run.halfYear == 2 ? 7 : 1;
}

void drawGrid(const LayoutCanvas& c)
{
    c.surface.setColor(output::Black);
    c.surface.setPen(5);
    c.box(200, 200, 1900, 2770);
    c.line(1600, 200, 1600, 2770);
    c.line(1678, 200, 1678, 2770);
    c.surface.setPen(1);
    for (int i = 1; i <= 30; ++i) c.line(200 + RowHeight * i, 200, 200 + RowHeight * i, 2770);
    for (int i = 1; i <= 6; ++i) {
        c.surface.setPen(5);
        c.line(200, 200 + ColumnWidth * i, 1678, 200 + ColumnWidth * i);
        // Separates the day number and weekday of column i from its text area.
        c.surface.setPen(1);
        c.line(200, ColumnWidth * i - 140, 1600, ColumnWidth * i - 140);
    }
}

void drawHeadings(const LayoutCanvas& c)
{
    c.font(Face::Headline, 140, output::Bold, output::RunningDown);
    textCentredOn(c, 1870, 1485, c.doc.headline());
    c.surface.setColor(output::Black);
    textFont(c, 62, output::Bold);
    const int firstMonth = firstMonthOf(c.run);
    for (int i = 1; i <= 6; ++i)
        textCentredOn(c, 1670, ColumnWidth * i - 14.2, document::MonthName[firstMonth + i - 2]);
}

void drawBiorhythmBars(const LayoutCanvas& c, int row, int day, int month)
{
    static constexpr std::array<Rgb, 4> Colours{output::Red, output::Green, output::Blue,
                                                output::Magenta};
    const std::array<int, 4> levels = c.run.biorhythm(day, month);
    c.surface.setPen(5);
    const double base = 1605 - RowHeight * day;
    for (int k = 0; k < 4; ++k) {
        c.colour(Colours[k]);
        const double barY = ColumnWidth * row + 130.7 + 10 * k;
        c.line(base, barY, base + levels[k] / 1.4, barY);
    }
}

// Exactly one text per day: a day info hides the holiday and observance names.
void drawDayText(const LayoutCanvas& c, double x0, double textY, const DayTexts& texts,
                 int markedWeight)
{
    c.surface.setColor(output::Black);
    if (!texts.info.empty()) {
        c.colour(output::DayInfoBlue);
        textFont(c, 32, output::Normal);
        c.text(x0, textY, texts.info);
        c.surface.setColor(output::Black);
    } else if (c.doc.holidayPrint() && !texts.holiday.empty()) {
        textFont(c, 32, markedWeight);
        c.text(x0, textY, texts.holiday);
    } else if (c.doc.holidayPrint() && !texts.observance.empty()) {
        textFont(c, 32, output::Normal);
        c.text(x0, textY, texts.observance);
    }
}

// Sunday closes its week with a rule under its row, Monday opens the next week number.
void drawWeekMark(const LayoutCanvas& c, int row, int day, const core::WeekdayResult& weekday,
                  double x0)
{
    if (weekday.is(core::Sunday)) {
        // The pen is still the solid black width 5 of the day loop.
        const double ruleX = 200 + RowHeight * (31 - day);
        c.line(ruleX, 200 + ColumnWidth * (row - 1), ruleX, 200 + ColumnWidth * row);
    } else if (weekday.is(core::Monday)) {
        textFont(c, 22, output::Normal);
        ++c.run.weekCounter;
        c.textEndingAtY(x0, ColumnWidth * row + 191.7, std::to_string(c.run.weekCounter));
    }
}

void drawDay(const LayoutCanvas& c, int row, int month, int day)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, c.run.year());
    if (!weekday.valid) return;
    const DayTexts texts = c.dayTexts(day, month);
    if (c.doc.biorhythm()) drawBiorhythmBars(c, row, day, month);

    c.surface.setColor(output::Black);
    const bool marked =
        weekday.is(core::Sunday) || (c.doc.holidayPrint() && !texts.holiday.empty());
    const int weight = marked ? output::ExtraBold : output::Normal;
    if (marked) c.colour(output::Red);
    textFont(c, 32, weight);

    const double x0 = 1633 - RowHeight * day;  // text position of the day's row
    c.textEndingAtY(x0, ColumnWidth * row - 189.3, std::to_string(day));
    c.text(x0, ColumnWidth * row - 183.3, weekday.abbreviation);
    drawDayText(c, x0, ColumnWidth * row - 123.3, texts, weight);
    drawWeekMark(c, row, day, weekday, x0);
}

void drawDays(const LayoutCanvas& c)
{
    c.surface.setColor(output::Black);
    c.surface.setPen(5);
    const int firstMonth = firstMonthOf(c.run);
    for (int row = 1; row <= 6; ++row) {
        for (int day = 1; day <= 31; ++day) drawDay(c, row, firstMonth + row - 1, day);
        // The same values 8 to 49 for both half-years.
        c.run.progress = std::floor(row * 8.33);
        c.run.setStatus(std::to_string(c.run.pageCount()) + ". Seite wird gedruckt - " +
                        std::to_string(static_cast<int>(c.run.progress)) + " %");
    }
}

void drawFoot(const LayoutCanvas& c)
{
    textFont(c, 32, output::Normal);
    c.surface.setColor(output::Black);
    c.text(190, 200, c.doc.bottomText());
    if (!c.doc.biorhythm()) return;

    // The legend ends at page y 2775, as one piece or as its coloured parts.
    if (!c.doc.colourPrint()) {
        c.textEndingAtY(190, 2775, document::BiorhythmLegend);
        return;
    }
    c.piecesDown(190, c.y(2775) - c.surface.textWidth(document::BiorhythmLegend),
                 BiorhythmLegendPieces);
}

void drawSheet(output::PrintRun& run)
{
    const LayoutCanvas c(run);
    drawGrid(c);
    drawHeadings(c);
    drawDays(c);
    drawFoot(c);
}

}  // namespace

void drawWallCalendarHalf(output::PrintRun& run)
{
    run.setBusy(true);
    // The second sheet numbers its weeks on from the first; every copy shows the same.
    const int weeksBefore = run.halfYear == 2 ? run.weekCounter : 0;
    for (int copy = 1; copy <= run.copies(); ++copy) {
        run.weekCounter = weeksBefore;
        drawSheet(run);
        if (run.printing) run.endPage();
    }
    run.setBusy(false);
}

void drawWallCalendarSheets(output::PrintRun& run)
{
    run.setBusy(true);
    for (int copy = 1; copy <= run.copies(); ++copy) {
        // The back numbers its weeks on from the front; every copy shows the same.
        run.weekCounter = 0;
        for (int half = 1; half <= 2; ++half) {
            run.halfYear = half;
            drawSheet(run);
            if (run.printing) run.endPage();
        }
    }
    run.setBusy(false);
}

}  // namespace layouts
