// The half-year desk calendar: January to June upright on the lower half of an A4
// sheet, July to December turned by 180 degrees on the upper half, so that the sheet
// folded at y = 1485 stands as a tent with one half-year on each face.
#include "layouts/layouts.h"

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

// Everything the helpers of one sheet draw with. The surface is taken once per sheet:
// ending a page may hand the run a new spooler document.
struct Sheet {
    output::PrintRun& run;
    output::DrawingSurface& surface;
    const output::PageGeometry& geometry;
    const document::CalendarDocument& doc;
};

int truncated(double value) { return static_cast<int>(value); }  // toward zero

int deviceX(const Sheet& s, double x) { return s.geometry.toDeviceX(x); }
int deviceY(const Sheet& s, double y) { return s.geometry.toDeviceY(y); }

void line(const Sheet& s, double x1, double y1, double x2, double y2)
{
    s.surface.drawLine(deviceX(s, x1), deviceY(s, y1), deviceX(s, x2), deviceY(s, y2));
}

// A colour only in colour print; black otherwise.
void setColour(const Sheet& s, Rgb colour)
{
    s.surface.setColor(s.doc.colourPrint() ? colour : output::Black);
}

void setFont(const Sheet& s, const std::string& face, double height, int weight, Half half)
{
    const int rotation = half == Half::Lower ? output::Upright : output::UpsideDown;
    s.surface.setFont({s.geometry.fontHeight(height), rotation, rotation, weight, face});
}

void setTextFont(const Sheet& s, double height, int weight, Half half)
{
    setFont(s, s.doc.textFontFace, height, weight, half);
}

// Centred and right-aligned anchors are computed on the unrounded device value and
// truncated last. A turned text runs leftward from its anchor, so there the
// width is added where an upright text subtracts it.
int anchorX(const Sheet& s, Half half, Align align, double x, std::string_view text)
{
    if (align == Align::Start) return deviceX(s, x);
    const double share = align == Align::Centre ? 0.5 : 1.0;
    const double width = s.surface.textWidth(text) * share;
    const double raw = x * s.geometry.scaleX + s.geometry.offsetX;
    return truncated(half == Half::Lower ? raw - width : raw + width);
}

void drawText(const Sheet& s, Half half, Align align, double x, double y, std::string_view content)
{
    s.surface.drawText(anchorX(s, half, align, x, content), deviceY(s, y), content);
}

void drawFramesAndBandRules(const Sheet& s)
{
    s.surface.setPen(FramePen);
    s.surface.drawBox(deviceX(s, 200), deviceY(s, 1685), deviceX(s, 1900), deviceY(s, 2770));
    s.surface.drawBox(deviceX(s, 200), deviceY(s, 200), deviceX(s, 1900), deviceY(s, 1285));
    line(s, 200, 1795, 1900, 1795);  // under the headline band
    line(s, 200, 1175, 1900, 1175);
    line(s, 200, 1845, 1900, 1845);  // under the month names
    line(s, 200, 1125, 1900, 1125);
}

void drawGrid(const Sheet& s)
{
    drawFramesAndBandRules(s);
    s.surface.setPen(ThinPen);
    for (int i = 1; i <= 30; ++i) {
        line(s, 200, 1845 + RowHeight * i, 1900, 1845 + RowHeight * i);
        line(s, 200, 1125 - RowHeight * i, 1900, 1125 - RowHeight * i);
    }
    for (int i = 1; i <= 6; ++i) {
        const double columnX = 200 + ColumnWidth * i;
        s.surface.setPen(ColumnPen);
        line(s, columnX, 1795, columnX, 2769);
        line(s, columnX, 1174, columnX, 201);
        // Divides the day number and weekday from the day text.
        s.surface.setPen(ThinPen);
        line(s, ColumnWidth * i - 20, 1845, ColumnWidth * i - 20, 2770);
        line(s, ColumnWidth * i + 136.67, 1125, ColumnWidth * i + 136.67, 200);
    }
}

void drawHeadlines(const Sheet& s)
{
    const std::string& headline = s.doc.headline();
    s.surface.setColor(output::Black);
    setFont(s, s.doc.headlineFontFace, 90, output::Bold, Half::Lower);
    drawText(s, Half::Lower, Align::Centre, 1050, 1695, headline);
    setFont(s, s.doc.headlineFontFace, 90, output::Bold, Half::Upper);
    drawText(s, Half::Upper, Align::Centre, 1050, 1275, headline);
    s.surface.setColor(output::Black);
}

// December stands over the leftmost page column of the turned half and July over the
// rightmost, so that they read July to December once the sheet is turned.
void drawMonthNames(const Sheet& s)
{
    setTextFont(s, 36, output::Bold, Half::Lower);
    for (int i = 1; i <= 6; ++i)
        drawText(s, Half::Lower, Align::Centre, ColumnWidth * i + 58.18, 1801, document::MonthName[i - 1]);
    setTextFont(s, 36, output::Bold, Half::Upper);
    for (int i = 1; i <= 6; ++i)
        drawText(s, Half::Upper, Align::Centre, ColumnWidth * i + 58.18, 1169, document::MonthName[12 - i]);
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
void drawBiorhythmBars(const Sheet& s, Half half, int column, int day, int month)
{
    static constexpr std::array<double, 4> LowerX{150, 158, 166, 174};
    static constexpr std::array<double, 4> UpperX{53.33, 45.33, 37.33, 29.33};
    const std::array<int, 4> levels = s.run.biorhythm(day, month);
    const double startY = half == Half::Lower ? RowHeight * day + 1838 : 1133.162 - RowHeight * day;
    const double rawStartY = startY * s.geometry.scaleY + s.geometry.offsetY;
    s.surface.setPen(FramePen);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        setColour(s, CycleColour[k]);
        const int length = levels[k] / 2;
        const double x = half == Half::Lower ? ColumnWidth * column + LowerX[k]
                                             : 1900 - ColumnWidth * column + UpperX[k];
        const double rawEndY = half == Half::Lower ? rawStartY - length * s.geometry.scaleY
                                                   : rawStartY + length * s.geometry.scaleY;
        s.surface.drawLine(deviceX(s, x), deviceY(s, startY), deviceX(s, x), truncated(rawEndY));
    }
}

struct DayTexts {
    std::string info;
    std::string holiday;
    std::string observance;
};

// One day text: the day info wins over the holiday name, which wins over the observance.
void drawDayText(const Sheet& s, Half half, const DayPlaces& at, const DayTexts& texts)
{
    const auto& [info, holiday, observance] = texts;
    if (!info.empty()) {
        setTextFont(s, 20, output::Normal, half);
        setColour(s, output::DayInfoBlue);
        drawText(s, half, Align::Start, at.dayText, at.y, info);
        s.surface.setColor(output::Black);
    } else if (s.doc.holidayPrint() && !holiday.empty()) {
        drawText(s, half, Align::Start, at.dayText, at.y, holiday);  // still in the marked font
    } else if (s.doc.holidayPrint() && !observance.empty()) {
        setTextFont(s, 20, output::Normal, half);
        drawText(s, half, Align::Start, at.dayText, at.y, observance);
    }
}

// The rule under a Sunday's row across the whole month column.
void drawSundayRule(const Sheet& s, Half half, int column, int day)
{
    s.surface.setPen(FramePen);
    if (half == Half::Lower)
        line(s, ColumnWidth * column - 83.33, RowHeight * day + 1845, ColumnWidth * column + 200,
             RowHeight * day + 1845);
    else
        line(s, 1900 - ColumnWidth * column, 1125 - RowHeight * day, 2183.33 - ColumnWidth * column,
             1125 - RowHeight * day);
}

void drawWeekNumber(const Sheet& s, Half half, const DayPlaces& at)
{
    setTextFont(s, 16, output::Normal, half);
    ++s.run.weekCounter;
    drawText(s, half, Align::End, at.weekEnd, at.y, std::to_string(s.run.weekCounter));
}

void drawDay(const Sheet& s, Half half, int column, int day, int month)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, s.run.year);
    if (weekday.abbreviation.empty()) return;  // a day the month does not have
    if (s.doc.biorhythm()) drawBiorhythmBars(s, half, column, day, month);
    s.surface.setColor(output::Black);
    const DayTexts texts{s.run.dayInfo(day, month), s.run.holiday(day, month), s.run.observance(day, month)};
    const bool sunday = weekday.abbreviation == "So";
    const bool marked = sunday || (s.doc.holidayPrint() && !texts.holiday.empty());
    setTextFont(s, 20, marked ? output::ExtraBold : output::Normal, half);
    if (marked && s.doc.colourPrint()) s.surface.setColor(output::Red);
    const DayPlaces at = dayPlaces(half, column, day);
    drawText(s, half, Align::End, at.numberEnd, at.y, std::to_string(day));
    drawText(s, half, Align::Start, at.abbreviation, at.y, weekday.abbreviation);
    s.surface.setColor(output::Black);
    drawDayText(s, half, at, texts);
    if (sunday)
        drawSundayRule(s, half, column, day);
    else if (weekday.abbreviation == "Mo")
        drawWeekNumber(s, half, at);
}

// The column counts 1..6 in each half, so the values run 16 .. 99 twice per sheet.
void reportProgress(const Sheet& s, int column)
{
    const int percent = truncated(column * 16.66);
    s.run.progress = percent;
    s.run.setStatus(std::to_string(s.run.pageCount) + ". Seite wird gedruckt - " +
                    std::to_string(percent) + " %");
}

// The legend ends at the right frame edge of the lower half; in the turned half it ends
// at the left edge, and its pieces follow each other leftward.
void drawBiorhythmLegend(const Sheet& s, Half half)
{
    const double legendY = half == Half::Lower ? 2775 : 195;
    const double legendEnd = half == Half::Lower ? 1900 : 200;
    if (!s.doc.colourPrint()) {
        drawText(s, half, Align::End, legendEnd, legendY, document::BiorhythmLegend);
        return;
    }
    static constexpr std::array<std::string_view, 5> Pieces{
        document::BiorhythmCaption, document::BiorhythmBodyLabel, document::BiorhythmFeelingLabel,
        document::BiorhythmIntellectLabel, document::BiorhythmSensitivityLabel};
    static constexpr std::array<Rgb, 5> PieceColour{output::Black, output::Red, output::Green,
                                                    output::Blue, output::Magenta};
    const double legendWidth = s.surface.textWidth(document::BiorhythmLegend);
    const double raw = legendEnd * s.geometry.scaleX + s.geometry.offsetX;
    double x = half == Half::Lower ? raw - legendWidth : raw + legendWidth;
    const int y = deviceY(s, legendY);
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        s.surface.setColor(PieceColour[i]);
        s.surface.drawText(truncated(x), y, Pieces[i]);
        const double width = s.surface.textWidth(Pieces[i]);
        x = half == Half::Lower ? x + width : x - width;
    }
}

void drawFooter(const Sheet& s, Half half)
{
    setTextFont(s, 20, output::Normal, half);
    s.surface.setColor(output::Black);
    if (half == Half::Lower)
        drawText(s, half, Align::Start, 200, 2775, s.doc.bottomText());
    else
        drawText(s, half, Align::Start, 1900, 195, s.doc.bottomText());
    if (s.doc.biorhythm()) drawBiorhythmLegend(s, half);
}

void drawHalf(const Sheet& s, Half half)
{
    s.surface.setColor(output::Black);
    s.surface.setPen(FramePen);
    const int firstMonth = half == Half::Lower ? 1 : 7;
    for (int column = 1; column <= 6; ++column) {
        for (int day = 1; day <= 31; ++day) drawDay(s, half, column, day, firstMonth + column - 1);
        reportProgress(s, column);
    }
    drawFooter(s, half);
}

// One copy: every sheet numbers its weeks from 1, July continuing the count of June.
void drawSheet(output::PrintRun& run)
{
    const Sheet s{run, run.surface(), run.geometry, run.document};
    run.weekCounter = 0;
    s.surface.setColor(output::Black);  // the previous sheet may have ended in a legend colour
    drawGrid(s);
    drawHeadlines(s);
    drawMonthNames(s);
    drawHalf(s, Half::Lower);
    drawHalf(s, Half::Upper);
    if (run.printing) run.endPage();
}

}  // namespace

void renderDeskCalendar(output::PrintRun& run)
{
    run.setBusy(true);
    for (int copy = 1; copy <= run.copies; ++copy) drawSheet(run);
    run.setBusy(false);
}

}  // namespace layouts
