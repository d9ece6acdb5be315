// Layout 1: the half-year wall calendar. Six months per A4 sheet, one month per band of
// page y, one day per band of page x; every text runs down the page, so the sheet is
// read in landscape after a quarter turn counter-clockwise.
#include "layouts/layouts.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace layouts {

namespace {

using output::Rgb;

// A month column is 428.3 tenths of a millimetre wide (page y), a day row 45 (page x).
constexpr double ColumnWidth = 428.3;
constexpr double RowHeight = 45;

// The drawing context of one sheet; coordinates are layout units (tenths of a mm).
struct Sheet {
    output::PrintRun& run;
    output::DrawingSurface& surface;
    const document::CalendarDocument& doc;

    int x(double v) const { return run.geometry.toDeviceX(v); }
    int y(double v) const { return run.geometry.toDeviceY(v); }
    void line(double x1, double y1, double x2, double y2) const
    {
        surface.drawLine(x(x1), y(y1), x(x2), y(y2));
    }
    // Every text of this layout runs down the page.
    void font(const std::string& face, double height, int weight) const
    {
        output::FontDescription f;
        f.height = run.geometry.fontHeight(height);
        f.escapement = output::RunningDown;
        f.orientation = output::RunningDown;
        f.weight = weight;
        f.faceName = face;
        surface.setFont(f);
    }
    void textFont(double height, int weight) const { font(doc.textFontFace, height, weight); }
    // Colours other than black only in colour mode.
    void colour(Rgb c) const { surface.setColor(doc.colourPrint() ? c : output::Black); }
    // Text ending at page y `end`: the device width is subtracted after scaling.
    void textEndingAt(double px, double end, std::string_view text) const
    {
        surface.drawText(x(px), y(end) - surface.textWidth(text), text);
    }
    // Text centred on page y `middle`: half the width is subtracted and the sum
    // truncated toward zero like every other coordinate.
    void textCentredOn(double px, double middle, std::string_view text) const
    {
        const double anchor = y(middle) - surface.textWidth(text) * 0.5;
        surface.drawText(x(px), static_cast<int>(anchor), text);
    }
};

int firstMonthOf(const output::PrintRun& run) { return run.halfYear == 2 ? 7 : 1; }

void drawGrid(const Sheet& s)
{
    s.surface.setColor(output::Black);
    s.surface.setPen(5);
    s.surface.drawBox(s.x(200), s.y(200), s.x(1900), s.y(2770));
    s.line(1600, 200, 1600, 2770);
    s.line(1678, 200, 1678, 2770);
    s.surface.setPen(1);
    for (int i = 1; i <= 30; ++i) s.line(200 + RowHeight * i, 200, 200 + RowHeight * i, 2770);
    for (int i = 1; i <= 6; ++i) {
        s.surface.setPen(5);
        s.line(200, 200 + ColumnWidth * i, 1678, 200 + ColumnWidth * i);
        // Separates the day number and weekday of column i from its text area.
        s.surface.setPen(1);
        s.line(200, ColumnWidth * i - 140, 1600, ColumnWidth * i - 140);
    }
}

void drawHeadings(const Sheet& s)
{
    s.font(s.doc.headlineFontFace, 140, output::Bold);
    s.textCentredOn(1870, 1485, s.doc.headline());
    s.surface.setColor(output::Black);
    s.textFont(62, output::Bold);
    const int firstMonth = firstMonthOf(s.run);
    for (int i = 1; i <= 6; ++i)
        s.textCentredOn(1670, ColumnWidth * i - 14.2, document::MonthName[firstMonth + i - 2]);
}

void drawBiorhythmBars(const Sheet& s, int row, int day, int month)
{
    static constexpr std::array<Rgb, 4> Colours{output::Red, output::Green, output::Blue,
                                                output::Magenta};
    const std::array<int, 4> levels = s.run.biorhythm(day, month);
    s.surface.setPen(5);
    const double base = 1605 - RowHeight * day;
    for (int k = 0; k < 4; ++k) {
        s.colour(Colours[k]);
        const double barY = ColumnWidth * row + 130.7 + 10 * k;
        s.line(base, barY, base + levels[k] / 1.4, barY);
    }
}

struct DayTexts {
    std::string info;
    std::string holiday;
    std::string observance;
};

// Exactly one text per day: a day info hides the holiday and observance names.
void drawDayText(const Sheet& s, double x0, double textY, const DayTexts& texts, int markedWeight)
{
    s.surface.setColor(output::Black);
    if (!texts.info.empty()) {
        s.colour(output::DayInfoBlue);
        s.textFont(32, output::Normal);
        s.surface.drawText(s.x(x0), s.y(textY), texts.info);
        s.surface.setColor(output::Black);
    } else if (s.doc.holidayPrint() && !texts.holiday.empty()) {
        s.textFont(32, markedWeight);
        s.surface.drawText(s.x(x0), s.y(textY), texts.holiday);
    } else if (s.doc.holidayPrint() && !texts.observance.empty()) {
        s.textFont(32, output::Normal);
        s.surface.drawText(s.x(x0), s.y(textY), texts.observance);
    }
}

// Sunday closes its week with a rule under its row, Monday opens the next week number.
void drawWeekMark(const Sheet& s, int row, int day, std::string_view abbreviation, double x0)
{
    if (abbreviation == "So") {
        // The pen is still the solid black width 5 of the day loop.
        const double ruleX = 200 + RowHeight * (31 - day);
        s.line(ruleX, 200 + ColumnWidth * (row - 1), ruleX, 200 + ColumnWidth * row);
    } else if (abbreviation == "Mo") {
        s.textFont(22, output::Normal);
        ++s.run.weekCounter;
        s.textEndingAt(x0, ColumnWidth * row + 191.7, std::to_string(s.run.weekCounter));
    }
}

void drawDay(const Sheet& s, int row, int month, int day)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, s.run.year);
    if (weekday.abbreviation.empty()) return;
    const DayTexts texts{s.run.dayInfo(day, month), s.run.holiday(day, month),
                         s.run.observance(day, month)};
    if (s.doc.biorhythm()) drawBiorhythmBars(s, row, day, month);

    s.surface.setColor(output::Black);
    const bool marked =
        weekday.abbreviation == "So" || (s.doc.holidayPrint() && !texts.holiday.empty());
    const int weight = marked ? output::ExtraBold : output::Normal;
    if (marked) s.colour(output::Red);
    s.textFont(32, weight);

    const double x0 = 1633 - RowHeight * day;  // text position of the day's row
    s.textEndingAt(x0, ColumnWidth * row - 189.3, std::to_string(day));
    s.surface.drawText(s.x(x0), s.y(ColumnWidth * row - 183.3), weekday.abbreviation);
    drawDayText(s, x0, ColumnWidth * row - 123.3, texts, weight);
    drawWeekMark(s, row, day, weekday.abbreviation, x0);
}

void drawDays(const Sheet& s)
{
    s.surface.setColor(output::Black);
    s.surface.setPen(5);
    const int firstMonth = firstMonthOf(s.run);
    for (int row = 1; row <= 6; ++row) {
        for (int day = 1; day <= 31; ++day) drawDay(s, row, firstMonth + row - 1, day);
        // The same values 8 to 49 for both half-years.
        s.run.progress = std::floor(row * 8.33);
        s.run.setStatus(std::to_string(s.run.pageCount) + ". Seite wird gedruckt - " +
                        std::to_string(static_cast<int>(s.run.progress)) + " %");
    }
}

void drawFoot(const Sheet& s)
{
    s.textFont(32, output::Normal);
    s.surface.setColor(output::Black);
    s.surface.drawText(s.x(190), s.y(200), s.doc.bottomText());
    if (!s.doc.biorhythm()) return;

    // The legend ends at page y 2775, left-aligned as one piece or as its coloured parts.
    const int start = s.y(2775) - s.surface.textWidth(document::BiorhythmLegend);
    if (!s.doc.colourPrint()) {
        s.surface.drawText(s.x(190), start, document::BiorhythmLegend);
        return;
    }
    const std::array<std::pair<std::string_view, Rgb>, 5> parts{{
        {document::BiorhythmCaption, output::Black},
        {document::BiorhythmBodyLabel, output::Red},
        {document::BiorhythmFeelingLabel, output::Green},
        {document::BiorhythmIntellectLabel, output::Blue},
        {document::BiorhythmSensitivityLabel, output::Magenta},
    }};
    int partY = start;
    for (const auto& [text, colour] : parts) {
        s.surface.setColor(colour);
        s.surface.drawText(s.x(190), partY, text);
        partY += s.surface.textWidth(text);
    }
}

void drawSheet(output::PrintRun& run)
{
    const Sheet s{run, run.surface(), run.document};
    drawGrid(s);
    drawHeadings(s);
    drawDays(s);
    drawFoot(s);
}

}  // namespace

void drawWallCalendarHalf(output::PrintRun& run)
{
    run.setBusy(true);
    // The second sheet numbers its weeks on from the first; every copy shows the same.
    const int weeksBefore = run.halfYear == 2 ? run.weekCounter : 0;
    for (int copy = 1; copy <= run.copies; ++copy) {
        run.weekCounter = weeksBefore;
        drawSheet(run);
        if (run.printing) run.endPage();
    }
    run.setBusy(false);
}

}  // namespace layouts
