// The picture strip calendar: month strips 105 mm wide, odd months on the left half of
// a sheet and even months on the right, each with the headline, the month name, the
// month's picture in the small box and one line per day.
#include "layouts/layouts.h"
#include "layouts/month_picture.h"
#include "layouts/picture_pages.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <string>

namespace layouts {

namespace {

using namespace picture_pages;

constexpr double StripWidth = 1050;
constexpr double LineStep = 55;

void drawDayLine(const LayoutCanvas& c, int day, int month)
{
    const core::WeekdayResult weekday = core::weekdayOf(day, month, c.run.year());
    if (!weekday.valid) return;
    const double y = day * LineStep;
    if (weekday.is(core::Monday)) {
        ++c.run.weekCounter;
        c.font(Face::Text, 20, output::ExtraBold);
        textEndingAt(c, 880, y + 911, std::to_string(c.run.weekCounter));
    }
    if (c.doc.biorhythm()) biorhythmBars(c, day, month, 815, y + 957, 4);
    c.surface.setPen(1);
    const DayTexts texts = c.dayTexts(day, month);
    c.surface.setColor(output::Black);
    const bool red = isRedDay(c, texts, weekday);
    if (red) c.colour(output::Red);
    c.font(Face::Text, 60, red ? output::ExtraBold : output::Normal);
    c.text(200, y + 920, std::to_string(day));
    c.font(Face::Text, 22, output::Normal);  // the weekday keeps the number's colour
    textEndingAt(c, 281, y + 949, weekday.abbreviation);
    c.font(Face::Text, 30, output::Normal);
    c.surface.setColor(output::Black);
    const std::string_view shown = shownTextOf(c, texts);
    if (!shown.empty()) textEndingAt(c, 800, y + 935, shown);
    c.surface.setColor(output::Black);
    c.line(285, y + 966, 850, y + 966);
}

void drawMonthStrip(const LayoutCanvas& c, MonthPicture& picture, int month)
{
    if (month % 2 == 0) moveOrigin(c, StripWidth, 0);
    c.font(Face::Headline, 50, output::Bold);
    c.surface.setColor(output::Black);
    textCentredOn(c, 525, 220, c.doc.headline());
    c.font(Face::Text, 95, output::Bold);
    textCentredOn(c, 525, 300, document::MonthName[static_cast<std::size_t>(month - 1)]);
    c.surface.setPen(1);
    loadMonthPicture(c.run, picture, month);
    drawPictureInBox(c.run, picture, SmallPictureBox);
    for (int day = 1; day <= 31; ++day) drawDayLine(c, day, month);
    c.font(Face::Text, 20, output::Normal);
    c.surface.setColor(output::Black);
    c.text(200, 2700, c.doc.bottomText());
    if (c.doc.biorhythm()) legendFrom(c, c.x(200), 2725);
    // A sheet ends after its right strip or after the last month of the range.
    if (c.run.printing && (month % 2 == 0 || month == c.run.monthTo)) c.run.endPage();
}

// One copy: the strips of the run's range; the preview shows January alone.
void drawCopy(const LayoutCanvas& c, MonthPicture& picture)
{
    output::PrintRun& run = c.run;
    beginCopy(c, 525, 50, 225);
    for (int month = run.monthFrom; month <= run.monthTo; ++month) {
        const double savedX = run.geometry.offsetX;
        c.surface.setColor(output::Black);
        if (run.printing || month == 1) drawMonthStrip(c, picture, month);
        run.geometry.offsetX = savedX;
    }
}

}  // namespace

void renderPictureStripCalendar(output::PrintRun& run)
{
    picture_pages::renderCopies(run, drawCopy);
}

}  // namespace layouts
