// Layouts 8, 9 and 10: the A5 ring-binder planner. Every page lies on the upper half of an
// A4 portrait sheet turned by a quarter turn, so all texts run down the sheet (270 degrees):
// a larger sheet x is nearer the top of the A5 page, and y runs along a line of text.
#include "layouts/layouts.h"
#include "layouts/layout_canvas.h"
#include "layouts/planner_pages.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <optional>
#include <string>

namespace layouts {

namespace {

enum class PlannerKind { Week, FourDays, Day };

std::optional<PlannerKind> plannerKindOf(int layout)
{
    switch (layout) {
    case document::WeekPlanner: return PlannerKind::Week;
    case document::FourDayPlanner: return PlannerKind::FourDays;
    case document::DayPlanner: return PlannerKind::Day;
    default: return std::nullopt;
    }
}

std::string_view monthName(int month)
{
    return document::MonthName[static_cast<std::size_t>(month - 1)];
}

std::string_view monthMotto(int month)
{
    return document::MonthMotto[static_cast<std::size_t>(month - 1)];
}

void drawCover(const LayoutCanvas& c)
{
    planner::selectTurnedFont(c, Face::Headline, 50, output::Bold);
    c.textCentredOnY(1550, 750, c.doc.headline());
    planner::selectTurnedFont(c, Face::Text, 250, output::ExtraBold);
    c.textCentredOnY(950, 750, c.doc.calendarYearText());
    c.run.endPage();
}

// The month's day-info entries in columns of 23 lines; the dates are not checked, so an
// entry for 30.2 is listed here although no day page shows it.
void drawDayInfoList(const LayoutCanvas& c, int month)
{
    planner::selectTurnedFont(c, Face::Text, 33, output::Normal);
    int x = 1500;
    int y = 200;
    for (int day = 1; day <= 31; ++day) {
        const std::string info = c.run.dayInfo(day, month);
        if (info.empty()) continue;
        c.text(x, y, std::to_string(day) + "." + std::to_string(month) + ".");
        c.text(x, y + 60, info);
        x -= 40;
        if (x < 600) {
            x = 1500;
            y += 400;
        }
    }
}

void drawBiorhythmLegend(const LayoutCanvas& c)
{
    if (!c.doc.colourPrint()) {
        c.text(240, 200, document::BiorhythmLegend);
        return;
    }
    c.piecesDown(240, c.y(200), BiorhythmLegendPieces);
}

void drawBottomTextAndLegend(const LayoutCanvas& c)
{
    planner::selectTurnedFont(c, Face::Text, 20, output::Normal);
    c.surface.setColor(output::Black);
    c.text(265, 200, c.doc.bottomText());
    if (c.doc.biorhythm()) drawBiorhythmLegend(c);
}

// Five green lines near the foot of the month page for the user's notes.
void drawNoteLines(const LayoutCanvas& c)
{
    c.colour(output::Green);
    c.surface.setPen(1);
    for (int i = 22; i <= 26; ++i) {
        const int x = 1850 - 60 * i;
        c.line(x, 200, x, 1300);
    }
    c.surface.setColor(output::Black);
}

void drawMonthOverview(const LayoutCanvas& c, int month)
{
    planner::selectTurnedFont(c, Face::Text, 100, output::Bold);
    c.colour(output::Blue);
    c.textCentredOnY(1800, 750, monthName(month));
    planner::selectTurnedFont(c, Face::Text, 30, output::Normal);
    c.surface.setColor(output::Black);
    c.textCentredOnY(1700, 750, monthMotto(month));
    drawDayInfoList(c, month);
    drawBottomTextAndLegend(c);
    drawNoteLines(c);
    planner::drawPageMarks(c, 1);
    c.run.endPage();
}

// The filled triangle on the cut edge that points at the initial of `month`, and the
// twelve initials along the edge.
void drawMonthMarker(const LayoutCanvas& c, int month)
{
    c.surface.setFill(output::FirstStockBrushFill + 4);  // the black stock brush
    planner::selectTurnedFont(c, Face::Text, 50, output::Normal);
    const int x = 1790 - 120 * month;
    const std::array<output::DevicePoint, 3> corners{{
        {c.x(x), c.y(1460)},
        {c.x(x + 25), c.y(1486)},
        {c.x(x - 25), c.y(1486)},
    }};
    c.surface.drawPolygon(corners);
    static constexpr std::array<std::string_view, 12> Initials{"J", "F", "M", "A", "M", "J",
                                                               "J", "A", "S", "O", "N", "D"};
    for (int k = 1; k <= 12; ++k) {
        const std::string_view initial = Initials[static_cast<std::size_t>(k - 1)];
        c.textEndingAtY(1815 - 120 * k, 1440, initial);
    }
}

void drawDayPageHeader(const LayoutCanvas& c, PlannerKind kind, int month)
{
    c.surface.setColor(output::Black);
    planner::selectTurnedFont(c, Face::Text, 100, output::Bold);
    c.text(1970, 200, monthName(month));
    planner::selectTurnedFont(c, Face::Text, 50, output::Bold);
    c.textEndingAtY(1930, 1300, std::to_string(c.run.weekCounter) + ". Woche");
    // Heavy lines separate the seven 24 mm blocks of the week page and the four 42 mm
    // blocks of the four-day page; the last line (28) is heavy on both.
    switch (kind) {
    case PlannerKind::Week: planner::drawRuling(c, planner::Ruling::HeavyEveryFourth); break;
    case PlannerKind::FourDays: planner::drawRuling(c, planner::Ruling::HeavyEverySeventh); break;
    case PlannerKind::Day: planner::drawRuling(c, planner::Ruling::Thin); break;
    }
    planner::drawPageMarks(c, kind == PlannerKind::Day ? 1 : 2);
    drawMonthMarker(c, month);
    planner::drawHeaderRule(c);
}

// Four bars of 0..30 tenths of a millimetre, starting 4.5 mm below the block's top edge.
void drawBiorhythmBars(const LayoutCanvas& c, int day, int month, int block)
{
    struct Bar {
        int top;
        output::Rgb colour;
    };
    static constexpr std::array<Bar, 4> Bars{{{1150, output::Red},
                                              {1170, output::Green},
                                              {1190, output::Blue},
                                              {1210, output::Magenta}}};
    const std::array<int, 4> levels = c.run.biorhythm(day, month);
    // The outline is 0.7 mm wide on the target, whatever its resolution.
    c.surface.setPen(output::deviceUnits(7 * c.run.geometry.scaleX));
    c.surface.setFill(output::SolidFill);
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        c.colour(Bars[i].colour);
        c.filledBox(block - 45, Bars[i].top, block - 45 + levels[i], Bars[i].top + 6);
    }
    c.surface.setColor(output::Black);
}

// One text per day: the user's own entry first, then the holiday, then the observance.
void drawDayText(const LayoutCanvas& c, int block, const std::string& info,
                 const std::string& holiday, const std::string& observance)
{
    const bool holidays = c.doc.holidayPrint();
    if (!info.empty()) {
        c.colour(output::DayInfoBlue);
        c.text(block - 5, 290, info);
    } else if (holidays && !holiday.empty()) {
        c.colour(output::Red);
        c.text(block - 5, 290, holiday);
    } else if (holidays && !observance.empty()) {
        c.text(block - 5, 290, observance);
    }
}

void drawDayEntry(const LayoutCanvas& c, int day, int month, const core::WeekdayResult& weekday,
                  int block)
{
    if (c.doc.biorhythm()) drawBiorhythmBars(c, day, month, block);
    c.surface.setPen(1);
    const std::string info = c.run.dayInfo(day, month);
    const std::string holiday = c.run.holiday(day, month);
    const std::string observance = c.run.observance(day, month);
    const bool marked = weekday.is(core::Sunday) || (c.doc.holidayPrint() && !holiday.empty());
    if (marked)
        c.colour(output::Red);
    else
        c.surface.setColor(output::Black);
    planner::selectTurnedFont(c, Face::Text, 56, marked ? output::ExtraBold : output::Normal);
    c.textEndingAtY(block - 2, 1300, std::to_string(day));
    c.text(block - 2, 200, weekday.abbreviation);
    planner::selectTurnedFont(c, Face::Text, 22, output::Normal);
    c.surface.setColor(output::Black);
    drawDayText(c, block, info, holiday, observance);
}

// Sheet x of the top edge of a day's block.
int blockPosition(PlannerKind kind, int weekday, int slot)
{
    switch (kind) {
    case PlannerKind::Week: return weekday == core::Sunday ? 410 : 2090 - 240 * weekday;
    case PlannerKind::FourDays: return 2270 - 420 * slot;
    case PlannerKind::Day: break;
    }
    return 1850;
}

bool startsDayPage(PlannerKind kind, int day, const core::WeekdayResult& weekday, int slot)
{
    return day == 1 || kind == PlannerKind::Day ||
           (kind == PlannerKind::Week && weekday.is(core::Monday)) ||
           (kind == PlannerKind::FourDays && slot == 5);
}

// The preview shows the first day page only: later days count as not existing there.
bool beyondFirstPreviewPage(PlannerKind kind, int day, bool mondayAfterFirstDaySeen)
{
    switch (kind) {
    case PlannerKind::Week: return mondayAfterFirstDaySeen;
    case PlannerKind::FourDays: return day > 4;
    case PlannerKind::Day: break;
    }
    return day > 1;
}

// Walks day numbers 1..31; a page ends only when the next one starts, so the last page of
// a week that runs past the month end closes with the month's last day.
void drawDayPages(const LayoutCanvas& c, PlannerKind kind, int month)
{
    output::PrintRun& run = c.run;
    int slot = 0;
    bool mondayAfterFirstDaySeen = false;
    for (int day = 1; day <= 31; ++day) {
        ++slot;
        const core::WeekdayResult weekday = core::weekdayOf(day, month, run.year());
        core::WeekdayResult shown = weekday;
        if (weekday.is(core::Monday)) ++run.weekCounter;
        if (!run.printing) {
            mondayAfterFirstDaySeen =
                mondayAfterFirstDaySeen || (day > 1 && weekday.is(core::Monday));
            if (beyondFirstPreviewPage(kind, day, mondayAfterFirstDaySeen)) shown = {};
        }
        int block = blockPosition(kind, weekday.number, slot);
        if (startsDayPage(kind, day, shown, slot)) {
            if (kind == PlannerKind::FourDays) {
                slot = 1;
                block = 1850;
            }
            if (run.printing && day > 1) run.endPage();
            if (run.printing || day == 1) drawDayPageHeader(c, kind, month);
        }
        if (shown.valid) drawDayEntry(c, day, month, shown, block);
    }
    if (run.printing) run.endPage();
}

// Register page 1..24: tabs "A" to "W", the last one "X-Z".
void drawRegisterPage(const LayoutCanvas& c, int page)
{
    c.surface.setColor(output::Black);
    planner::selectTurnedFont(c, Face::Text, 50, output::Bold);
    c.text(1930, 200, "Adressenregister");
    const std::string tab =
        page == 24 ? std::string("X-Z") : std::string(1, static_cast<char>(64 + page));
    planner::selectTurnedFont(c, Face::Text, 100, output::Bold);
    c.textEndingAtY(1970, 1300, tab);
    planner::drawRuling(c, planner::Ruling::HeavyEveryFourth);
    planner::drawPageMarks(c, 2);
    planner::drawHeaderRule(c);
    c.run.endPage();
}

// One copy of the page set. The month range is widened for this copy only, so every copy
// of a run from the print dialog (months 0 to 0) starts with its own cover.
void renderCopy(const LayoutCanvas& c, PlannerKind kind)
{
    output::PrintRun& run = c.run;
    run.weekCounter = 0;
    c.surface.setColor(output::Black);
    if (run.printing && run.monthFrom == 0) drawCover(c);
    const int from = run.monthFrom < 1 ? 1 : run.monthFrom;
    const int to = run.monthTo > 12 || run.monthTo < from ? 12 : run.monthTo;
    for (int month = from; month <= to; ++month) {
        if (!run.printing && month != 1) continue;
        if (run.printing) drawMonthOverview(c, month);
        drawDayPages(c, kind, month);
    }
    if (!run.printing) return;
    for (int page = 1; page <= 24; ++page) drawRegisterPage(c, page);
}

}  // namespace

void renderPlanner(output::PrintRun& run)
{
    const std::optional<PlannerKind> kind = plannerKindOf(run.document.layoutKindOf());
    if (!kind) return;
    const LayoutCanvas c(run);
    for (int copy = 1; copy <= run.copies(); ++copy) renderCopy(c, *kind);
}

}  // namespace layouts
