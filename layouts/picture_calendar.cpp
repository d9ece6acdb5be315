// The monthly calendar with pictures: a cover, then one page per month with the
// headline, the month name, the month's picture in the large box and a grid of seven
// columns (Monday to Sunday) with one row per week.
#include "layouts/layouts.h"
#include "layouts/month_picture.h"
#include "layouts/picture_pages.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <string>

namespace layouts {

namespace {

using namespace picture_pages;

constexpr double ColumnStep = 240;
constexpr double RowStep = 100;
constexpr std::array<const char*, 7> WeekdayHeads{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

struct Origin {
    double x = 0;
    double y = 0;
};

Origin originOf(const LayoutCanvas& c)
{
    return {c.run.geometry.offsetX, c.run.geometry.offsetY};
}

void restoreOrigin(const LayoutCanvas& c, Origin origin)
{
    c.run.geometry.offsetX = origin.x;
    c.run.geometry.offsetY = origin.y;
}

// A Monday opens the next row: the week number stands at the row's right end.
void openWeekRow(const LayoutCanvas& c, Origin saved)
{
    ++c.run.weekCounter;
    c.font(Face::Text, 25, output::ExtraBold);
    c.run.geometry.offsetX = saved.x;
    moveOrigin(c, 0, RowStep);
    c.surface.setColor(output::Black);
    c.text(1890, 2000, std::to_string(c.run.weekCounter));
}

void drawDayText(const LayoutCanvas& c, const DayTexts& texts)
{
    c.font(Face::Text, 22, output::Normal);
    c.surface.setColor(output::Black);
    const std::string_view shown = shownTextOf(c, texts);
    if (shown.empty())
        c.line(285, 2066, 435, 2066);  // a line to write on
    else
        c.text(285, 2045, shown);
}

// One day of the grid; the origin stands on the day's cell and moves on by a column.
void gridStep(const LayoutCanvas& c, int day, int month, Origin saved)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, c.run.year());
    if (day == 1)
        moveOrigin(c, (weekday.number == core::Sunday ? 6 : weekday.number - 1) * ColumnStep, 0);
    if (weekday.valid) {
        if (weekday.is(core::Monday)) openWeekRow(c, saved);
        if (c.doc.biorhythm()) biorhythmBars(c, day, month, 395, 2060, 5);
        c.surface.setPen(1);
        const DayTexts texts = c.dayTexts(day, month);
        c.surface.setColor(output::Black);
        const bool red = isRedDay(c, texts, weekday);
        if (red) c.colour(output::Red);
        c.font(Face::Text, 80, red ? output::ExtraBold : output::Normal);
        textEndingAt(c, 280, 2000, std::to_string(day));
        drawDayText(c, texts);
    }
    moveOrigin(c, ColumnStep, 0);
}

void drawGrid(const LayoutCanvas& c, int month)
{
    const Origin saved = originOf(c);
    c.font(Face::Text, 40, output::Normal);
    for (std::size_t i = 0; i < WeekdayHeads.size(); ++i)
        c.text(240 + ColumnStep * static_cast<double>(i), 2000, WeekdayHeads[i]);
    moveOrigin(c, 0, 50);
    c.run.geometry.offsetX = saved.x;
    for (int day = 1; day <= 31; ++day) gridStep(c, day, month, saved);
    restoreOrigin(c, saved);
}

void drawFoot(const LayoutCanvas& c)
{
    c.font(Face::Text, 20, output::Normal);
    c.surface.setColor(output::Black);
    const std::string& bottom = c.doc.bottomText();
    const int left = output::deviceUnits(1900 * c.run.geometry.scaleX + c.run.geometry.offsetX -
                                         c.surface.textWidth(bottom));
    c.surface.drawText(left, c.y(2600), bottom);
    if (c.doc.biorhythm()) legendFrom(c, left, 2625);
}

void drawMonthPage(const LayoutCanvas& c, MonthPicture& picture, int month)
{
    c.font(Face::Headline, 100, output::Bold);
    c.surface.setColor(output::Black);
    textCentredOn(c, 1050, 220, c.doc.headline());
    c.font(Face::Text, 190, output::Bold);
    textCentredOn(c, 1050, 350, document::MonthName[static_cast<std::size_t>(month - 1)]);
    c.surface.setPen(1);
    loadMonthPicture(c.run, picture, month);
    drawPictureInBox(c.run, picture, LargePictureBox);
    drawGrid(c, month);
    drawFoot(c);
    if (c.run.printing) c.run.endPage();
}

// One copy: the month pages of the run's range; the preview shows January alone.
void drawCopy(const LayoutCanvas& c, MonthPicture& picture)
{
    output::PrintRun& run = c.run;
    beginCopy(c, 1050, 100, 550);
    for (int month = run.monthFrom; month <= run.monthTo; ++month) {
        c.surface.setColor(output::Black);
        if (run.printing || month == 1) drawMonthPage(c, picture, month);
    }
}

}  // namespace

void renderMonthPictureCalendar(output::PrintRun& run)
{
    picture_pages::renderCopies(run, drawCopy);
}

}  // namespace layouts
