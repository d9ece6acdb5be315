// The half-year desk calendar: January to June upright on the lower half of an A4
// sheet, July to December turned by 180 degrees on the upper half, so that the sheet
// folded at y = 1485 stands as a tent with one half-year on each face.
#include "layouts/layouts.h"
#include "layouts/layout_canvas.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <string>
#include <string_view>

namespace layouts {

namespace {

using output::Rgb;

// Lower: January to June, upright. Upper: July to December, turned by 180 degrees.
enum class Half { Lower, Upper };
enum class Align { Start, Centre, End };

constexpr double ColumnWidth = 283.33;  // six month columns across x = 200..1900
constexpr double RowHeight = 29.838;    // 31 day rows across y = 1845..2770
constexpr int FramePen = 4;
constexpr int ColumnPen = 5;
constexpr int ThinPen = 1;
constexpr std::array<Rgb, 4> CycleColour{output::Red, output::Green, output::Blue, output::Magenta};

// Toward zero, held to the device range like every converted coordinate.
int truncated(double value)
{
    return output::deviceUnits(value);
}

// Device values before truncation, for the anchors and bar ends computed from them.
double exactX(const LayoutCanvas& c, double x)
{
    return x * c.run.geometry.scaleX + c.run.geometry.offsetX;
}

double exactY(const LayoutCanvas& c, double y)
{
    return y * c.run.geometry.scaleY + c.run.geometry.offsetY;
}

output::Rotation rotationOf(Half half)
{
    return half == Half::Lower ? output::Upright : output::UpsideDown;
}

void textFont(const LayoutCanvas& c, double height, int weight, Half half)
{
    c.font(Face::Text, height, weight, rotationOf(half));
}

// Centred and right-aligned anchors are computed on the unrounded device value and
// truncated last. A turned text runs leftward from its anchor, so there the
// width is added where an upright text subtracts it.
int anchorX(const LayoutCanvas& c, Half half, Align align, double x, std::string_view text)
{
    if (align == Align::Start) return c.x(x);
    const double share = align == Align::Centre ? 0.5 : 1.0;
    const double width = c.surface.textWidth(text) * share;
    const double raw = exactX(c, x);
    return truncated(half == Half::Lower ? raw - width : raw + width);
}

void drawText(const LayoutCanvas& c, Half half, Align align, double x, double y,
              std::string_view content)
{
    c.surface.drawText(anchorX(c, half, align, x, content), c.y(y), content);
}

void drawFramesAndBandRules(const LayoutCanvas& c)
{
    c.surface.setPen(FramePen);
    c.box(200, 1685, 1900, 2770);
    c.box(200, 200, 1900, 1285);
    c.line(200, 1795, 1900, 1795);  // under the headline band
    c.line(200, 1175, 1900, 1175);
    c.line(200, 1845, 1900, 1845);  // under the month names
    c.line(200, 1125, 1900, 1125);
}

void drawGrid(const LayoutCanvas& c)
{
    drawFramesAndBandRules(c);
    c.surface.setPen(ThinPen);
    for (int i = 1; i <= 30; ++i) {
        c.line(200, 1845 + RowHeight * i, 1900, 1845 + RowHeight * i);
        c.line(200, 1125 - RowHeight * i, 1900, 1125 - RowHeight * i);
    }
    for (int i = 1; i <= 6; ++i) {
        const double columnX = 200 + ColumnWidth * i;
        c.surface.setPen(ColumnPen);
        c.line(columnX, 1795, columnX, 2769);
        c.line(columnX, 1174, columnX, 201);
        // Divides the day number and weekday from the day text.
        c.surface.setPen(ThinPen);
        c.line(ColumnWidth * i - 20, 1845, ColumnWidth * i - 20, 2770);
        c.line(ColumnWidth * i + 136.67, 1125, ColumnWidth * i + 136.67, 200);
    }
}

void drawHeadlines(const LayoutCanvas& c)
{
    const std::string& headline = c.doc.headline();
    c.surface.setColor(output::Black);
    c.font(Face::Headline, 90, output::Bold, rotationOf(Half::Lower));
    drawText(c, Half::Lower, Align::Centre, 1050, 1695, headline);
    c.font(Face::Headline, 90, output::Bold, rotationOf(Half::Upper));
    drawText(c, Half::Upper, Align::Centre, 1050, 1275, headline);
    c.surface.setColor(output::Black);
}

// December stands over the leftmost page column of the turned half and July over the
// rightmost, so that they read July to December once the sheet is turned.
void drawMonthNames(const LayoutCanvas& c)
{
    textFont(c, 36, output::Bold, Half::Lower);
    for (int i = 1; i <= 6; ++i)
        drawText(c, Half::Lower, Align::Centre, ColumnWidth * i + 58.18, 1801,
                 document::MonthName[i - 1]);
    textFont(c, 36, output::Bold, Half::Upper);
    for (int i = 1; i <= 6; ++i)
        drawText(c, Half::Upper, Align::Centre, ColumnWidth * i + 58.18, 1169,
                 document::MonthName[12 - i]);
}

// Where the texts of day `day` in month column `column` (1..6 within its half) stand.
struct DayPlaces {
    double numberEnd;
    double abbreviation;
    double dayText;
    double weekEnd;
    double y;
};

DayPlaces dayPlaces(Half half, int column, int day)
{
    if (half == Half::Lower) {
        const double y = RowHeight * day + 1822;
        return {ColumnWidth * column - 56, ColumnWidth * column - 50, ColumnWidth * column - 5,
                ColumnWidth * column + 194, y};
    }
    const double y = 1148 - RowHeight * day;
    return {1900 - ColumnWidth * column + 256, 1900 - ColumnWidth * column + 250,
            1900 - ColumnWidth * column + 205, 1900 - ColumnWidth * column + 6, y};
}

// Four bars, each level / 2 tenths of a millimetre long, upward from the bottom of the
// row in the lower half and downward (upward once turned) in the upper half. The end
// is computed from the unrounded device start, so it is truncated only once.
void drawBiorhythmBars(const LayoutCanvas& c, Half half, int column, int day, int month)
{
    static constexpr std::array<double, 4> LowerX{150, 158, 166, 174};
    static constexpr std::array<double, 4> UpperX{53.33, 45.33, 37.33, 29.33};
    const std::array<int, 4> levels = c.run.biorhythm(day, month);
    const double startY = half == Half::Lower ? RowHeight * day + 1838 : 1133.162 - RowHeight * day;
    const double rawStartY = exactY(c, startY);
    c.surface.setPen(FramePen);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        c.colour(CycleColour[k]);
        const int length = levels[k] / 2;
        const double x = half == Half::Lower ? ColumnWidth * column + LowerX[k]
                                             : 1900 - ColumnWidth * column + UpperX[k];
        const double rawEndY = half == Half::Lower ? rawStartY - length * c.run.geometry.scaleY
                                                   : rawStartY + length * c.run.geometry.scaleY;
        c.surface.drawLine(c.x(x), c.y(startY), c.x(x), truncated(rawEndY));
    }
}

// One day text: the day info wins over the holiday name, which wins over the observance.
void drawDayText(const LayoutCanvas& c, Half half, const DayPlaces& at, const DayTexts& texts)
{
    const auto& [info, holiday, observance] = texts;
    if (!info.empty()) {
        textFont(c, 20, output::Normal, half);
        c.colour(output::DayInfoBlue);
        drawText(c, half, Align::Start, at.dayText, at.y, info);
        c.surface.setColor(output::Black);
    } else if (c.doc.holidayPrint() && !holiday.empty()) {
        drawText(c, half, Align::Start, at.dayText, at.y, holiday);  // still in the marked font
    } else if (c.doc.holidayPrint() && !observance.empty()) {
        textFont(c, 20, output::Normal, half);
        drawText(c, half, Align::Start, at.dayText, at.y, observance);
    }
}

// The rule under a Sunday's row across the whole month column.
void drawSundayRule(const LayoutCanvas& c, Half half, int column, int day)
{
    c.surface.setPen(FramePen);
    if (half == Half::Lower)
        c.line(ColumnWidth * column - 83.33, RowHeight * day + 1845, ColumnWidth * column + 200,
               RowHeight * day + 1845);
    else
        c.line(1900 - ColumnWidth * column, 1125 - RowHeight * day, 2183.33 - ColumnWidth * column,
               1125 - RowHeight * day);
}

void drawWeekNumber(const LayoutCanvas& c, Half half, const DayPlaces& at)
{
    textFont(c, 16, output::Normal, half);
    ++c.run.weekCounter;
    drawText(c, half, Align::End, at.weekEnd, at.y, std::to_string(c.run.weekCounter));
}

void drawDay(const LayoutCanvas& c, Half half, int column, int day, int month)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, c.run.year());
    if (!weekday.valid) return;  // a day the month does not have
    if (c.doc.biorhythm()) drawBiorhythmBars(c, half, column, day, month);
    c.surface.setColor(output::Black);
    const DayTexts texts = c.dayTexts(day, month);
    const bool sunday = weekday.is(core::Sunday);
    const bool marked = sunday || (c.doc.holidayPrint() && !texts.holiday.empty());
    textFont(c, 20, marked ? output::ExtraBold : output::Normal, half);
    if (marked && c.doc.colourPrint()) c.surface.setColor(output::Red);
    const DayPlaces at = dayPlaces(half, column, day);
    drawText(c, half, Align::End, at.numberEnd, at.y, std::to_string(day));
    drawText(c, half, Align::Start, at.abbreviation, at.y, weekday.abbreviation);
    c.surface.setColor(output::Black);
    drawDayText(c, half, at, texts);
    if (sunday)
        drawSundayRule(c, half, column, day);
    else if (weekday.is(core::Monday))
        drawWeekNumber(c, half, at);
}

// The column counts 1..6 in each half, so the values run 16 .. 99 twice per sheet.
void reportProgress(const LayoutCanvas& c, int column)
{
    const int percent = truncated(column * 16.66);
    c.run.progress = percent;
    c.run.setStatus(std::to_string(c.run.pageCount()) + ". Seite wird gedruckt - " +
                    std::to_string(percent) + " %");
}

// The legend ends at the right frame edge of the lower half; in the turned half it ends
// at the left edge, and its pieces follow each other leftward.
void drawBiorhythmLegend(const LayoutCanvas& c, Half half)
{
    const double legendY = half == Half::Lower ? 2775 : 195;
    const double legendEnd = half == Half::Lower ? 1900 : 200;
    if (!c.doc.colourPrint()) {
        drawText(c, half, Align::End, legendEnd, legendY, document::BiorhythmLegend);
        return;
    }
    const double legendWidth = c.surface.textWidth(document::BiorhythmLegend);
    const double raw = exactX(c, legendEnd);
    double x = half == Half::Lower ? raw - legendWidth : raw + legendWidth;
    const int y = c.y(legendY);
    for (const TextPiece& piece : BiorhythmLegendPieces) {
        c.surface.setColor(piece.colour);
        c.surface.drawText(truncated(x), y, piece.text);
        const double width = c.surface.textWidth(piece.text);
        x = half == Half::Lower ? x + width : x - width;
    }
}

void drawFooter(const LayoutCanvas& c, Half half)
{
    textFont(c, 20, output::Normal, half);
    c.surface.setColor(output::Black);
    if (half == Half::Lower)
        drawText(c, half, Align::Start, 200, 2775, c.doc.bottomText());
    else
        drawText(c, half, Align::Start, 1900, 195, c.doc.bottomText());
    if (c.doc.biorhythm()) drawBiorhythmLegend(c, half);
}

void drawHalf(const LayoutCanvas& c, Half half)
{
    c.surface.setColor(output::Black);
    c.surface.setPen(FramePen);
    const int firstMonth = half == Half::Lower ? 1 : 7;
    for (int column = 1; column <= 6; ++column) {
        for (int day = 1; day <= 31; ++day) drawDay(c, half, column, day, firstMonth + column - 1);
        reportProgress(c, column);
    }
    drawFooter(c, half);
}

// One copy: every sheet numbers its weeks from 1, July continuing the count of June.
void drawSheet(output::PrintRun& run)
{
    const LayoutCanvas c(run);
    run.weekCounter = 0;
    c.surface.setColor(output::Black);  // the previous sheet may have ended in a legend colour
    drawGrid(c);
    drawHeadlines(c);
    drawMonthNames(c);
    drawHalf(c, Half::Lower);
    drawHalf(c, Half::Upper);
    if (run.printing) run.endPage();
}

}  // namespace

void renderDeskCalendar(output::PrintRun& run)
{
    run.setBusy(true);
    for (int copy = 1; copy <= run.copies(); ++copy) drawSheet(run);
    run.setBusy(false);
}

}  // namespace layouts
