// Layout 3: wallet-sized year cards of 92 mm by 49 mm, five down a printed sheet and one
// in the preview. Cards, month blocks and week columns are placed by moving the drawing
// origin (the geometry offsets), so each is drawn with the same fixed coordinates.
#include "layouts/layouts.h"
#include "layouts/layout_canvas.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <string>
#include <string_view>

namespace layouts {

namespace {

constexpr int CardsPerSheet = 5;
constexpr double CardPitch = 490;       // page y from one card to the next
constexpr double MonthRowPitch = 200;   // page y from January..June to July..December
constexpr double MonthPitch = 140;      // page x from one month block to the next
constexpr double WeekColumnPitch = 23;  // page x from one week column to the next
constexpr double DayColumnIndent = 3;   // page x of week column 0 inside the month block

// Top of the day numbers of the weekday rows Monday..Sunday; 21 apart.
constexpr double FirstWeekdayRowY = 290;
constexpr double WeekdayRowPitch = 21;

double weekdayRowY(int weekdayNumber)
{
    const int fromMonday = (weekdayNumber + 6) % 7;
    return FirstWeekdayRowY + WeekdayRowPitch * fromMonday;
}

void drawCardFrame(const LayoutCanvas& c)
{
    c.surface.setColor(output::Black);
    c.font(Face::Headline, 39, output::Bold);
    c.textCentredOnX(970, 206, c.doc.headline());
    c.surface.setColor(output::Black);
    c.font(Face::Text, 18, output::Normal);
    c.textCentredOnX(970, 652, c.doc.bottomText());
    c.surface.setPen(4);
    c.box(550, 250, 1390, 650);

    // Corner marks of the cut rectangle (510, 200) to (1430, 690), 1 mm long.
    c.surface.setPen(1);
    c.line(510, 210, 510, 200);
    c.line(1430, 210, 1430, 200);
    c.line(510, 680, 510, 690);
    c.line(1430, 680, 1430, 690);
    c.line(510, 200, 520, 200);
    c.line(1430, 200, 1420, 200);
    c.line(510, 690, 520, 690);
    c.line(1430, 690, 1420, 690);
    c.trimArea(510, 200, 1430, 690);
}

void drawWeekdayInitials(const LayoutCanvas& c)
{
    static constexpr std::array<std::string_view, 7> Initials{"M", "D", "M", "D", "F", "S", "S"};
    c.font(Face::Text, 22, output::Normal);
    for (double monthRow : {0.0, MonthRowPitch})
        for (int i = 0; i < 7; ++i)
            c.textEndingAtX(544, monthRow + FirstWeekdayRowY + WeekdayRowPitch * i, Initials[i]);
}

// Sundays, printed holidays and days with a day info stand out in colour mode only.
void drawDayNumber(const LayoutCanvas& c, int day, int month, const core::WeekdayResult& weekday)
{
    const std::string info = c.run.dayInfo(day, month);
    const std::string holiday = c.run.holiday(day, month);
    c.surface.setColor(output::Black);
    c.font(Face::Text, 22, output::Normal);
    const bool highlighted =
        weekday.is(core::Sunday) || (c.doc.holidayPrint() && !holiday.empty()) || !info.empty();
    if (highlighted && c.doc.colourPrint())
        c.surface.setColor(info.empty() ? output::Red : output::DayInfoBlue);
    c.textEndingAtX(566, weekdayRowY(weekday.number), std::to_string(day));
}

void drawMonth(const LayoutCanvas& c, int month)
{
    output::PageGeometry& g = c.run.geometry;
    c.surface.setColor(output::Black);
    c.surface.setPen(3);
    c.box(550, 250, 690, 450);
    c.line(550, 277, 690, 277);
    c.font(Face::Text, 22, output::Bold);
    c.textCentredOnX(620, 253, document::MonthName[month - 1]);

    const double monthOriginX = g.offsetX;
    g.offsetX += DayColumnIndent * g.scaleX;
    for (int day = 1; day <= 31; ++day) {
        const core::WeekdayResult weekday = core::weekdayOf(day, month, c.run.year());
        if (!weekday.valid) continue;
        drawDayNumber(c, day, month, weekday);
        if (weekday.is(core::Sunday)) g.offsetX += WeekColumnPitch * g.scaleX;
    }
    g.offsetX = monthOriginX + MonthPitch * g.scaleX;

    // 1.66 per month: 99.6 after the 60 months of a printed sheet.
    c.run.progress += 1.66;
    c.run.setStatus(std::to_string(c.run.pageCount()) + ". Seite wird gedruckt - " +
                    std::to_string(static_cast<int>(c.run.progress)) + " %");
}

void drawCard(const LayoutCanvas& c)
{
    output::PageGeometry& g = c.run.geometry;
    drawCardFrame(c);
    const double cardOriginX = g.offsetX;
    const double cardOriginY = g.offsetY;
    drawWeekdayInitials(c);
    for (int month = 1; month <= 12; ++month) {
        if (month == 7) {
            g.offsetY += MonthRowPitch * g.scaleY;
            g.offsetX = cardOriginX;
        }
        drawMonth(c, month);
    }
    g.offsetX = cardOriginX;
    g.offsetY = cardOriginY + CardPitch * g.scaleY;
}

void drawSheet(output::PrintRun& run)
{
    const LayoutCanvas c(run);
    const int cards = run.printing ? CardsPerSheet : 1;
    for (int n = 1; n <= cards; ++n) drawCard(c);
}

}  // namespace

void renderPocketCalendar(output::PrintRun& run)
{
    run.setBusy(true);
    // Each copy starts from the origin of the run; the shifts of the last copy remain.
    const double startX = run.geometry.offsetX;
    const double startY = run.geometry.offsetY;
    for (int copy = 1; copy <= run.copies(); ++copy) {
        run.geometry.offsetX = startX;
        run.geometry.offsetY = startY;
        drawSheet(run);
        if (run.printing) run.endPage();
    }
    run.setBusy(false);
}

}  // namespace layouts
