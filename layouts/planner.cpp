// Layouts 8, 9 and 10: the A5 ring-binder planner. Every page lies on the upper half of an
// A4 portrait sheet turned by a quarter turn, so all texts run down the sheet (270 degrees):
// a larger sheet x is nearer the top of the A5 page, and y runs along a line of text.
#include "layouts/layouts.h"
#include "layouts/planner_pages.h"

#include "core/date_arithmetic.h"
#include "document/calendar_document.h"

#include <array>
#include <optional>
#include <string>

namespace layouts {

namespace {

using output::PrintRun;
using planner::Face;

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

void drawCover(PrintRun& run)
{
    const document::CalendarDocument& doc = run.document;
    planner::selectTurnedFont(run, Face::Headline, 50, output::Bold);
    planner::drawTurnedCentred(run, 1550, 750, doc.headline());
    planner::selectTurnedFont(run, Face::Text, 250, output::ExtraBold);
    planner::drawTurnedCentred(run, 950, 750, doc.calendarYearText());
    run.endPage();
}

// The month's day-info entries in columns of 23 lines; the dates are not checked, so an
// entry for 30.2 is listed here although no day page shows it.
void drawDayInfoList(PrintRun& run, int month)
{
    planner::selectTurnedFont(run, Face::Text, 33, output::Normal);
    int x = 1500;
    int y = 200;
    for (int day = 1; day <= 31; ++day) {
        const std::string info = run.dayInfo(day, month);
        if (info.empty()) continue;
        planner::drawTurnedText(run, x, y, std::to_string(day) + "." + std::to_string(month) + ".");
        planner::drawTurnedText(run, x, y + 60, info);
        x -= 40;
        if (x < 600) {
            x = 1500;
            y += 400;
        }
    }
}

void drawBiorhythmLegend(PrintRun& run)
{
    output::DrawingSurface& surface = run.surface();
    if (!run.document.colourPrint()) {
        planner::drawTurnedText(run, 240, 200, document::BiorhythmLegend);
        return;
    }
    struct Part {
        std::string_view text;
        output::Rgb colour;
    };
    const std::array<Part, 5> parts{{
        {document::BiorhythmCaption, output::Black},
        {document::BiorhythmBodyLabel, output::Red},
        {document::BiorhythmFeelingLabel, output::Green},
        {document::BiorhythmIntellectLabel, output::Blue},
        {document::BiorhythmSensitivityLabel, output::Magenta},
    }};
    const int x = run.geometry.toDeviceX(240);
    int y = run.geometry.toDeviceY(200);
    for (const Part& part : parts) {
        surface.setColor(part.colour);
        surface.drawText(x, y, part.text);
        y += surface.textWidth(part.text);
    }
}

void drawBottomTextAndLegend(PrintRun& run)
{
    planner::selectTurnedFont(run, Face::Text, 20, output::Normal);
    run.surface().setColor(output::Black);
    planner::drawTurnedText(run, 265, 200, run.document.bottomText());
    if (run.document.biorhythm()) drawBiorhythmLegend(run);
}

// Five green lines near the foot of the month page for the user's notes.
void drawNoteLines(PrintRun& run)
{
    planner::selectColour(run, output::Green);
    run.surface().setPen(1);
    for (int i = 22; i <= 26; ++i) {
        const int x = 1850 - 60 * i;
        planner::drawLayoutLine(run, x, 200, x, 1300);
    }
    run.surface().setColor(output::Black);
}

void drawMonthOverview(PrintRun& run, int month)
{
    planner::selectTurnedFont(run, Face::Text, 100, output::Bold);
    planner::selectColour(run, output::Blue);
    planner::drawTurnedCentred(run, 1800, 750, monthName(month));
    planner::selectTurnedFont(run, Face::Text, 30, output::Normal);
    run.surface().setColor(output::Black);
    planner::drawTurnedCentred(run, 1700, 750, monthMotto(month));
    drawDayInfoList(run, month);
    drawBottomTextAndLegend(run);
    drawNoteLines(run);
    planner::drawPageMarks(run, 1);
    run.endPage();
}

// The filled triangle on the cut edge that points at the initial of `month`, and the
// twelve initials along the edge.
void drawMonthMarker(PrintRun& run, int month)
{
    output::DrawingSurface& surface = run.surface();
    surface.setFill(output::FirstStockBrushFill + 4);  // the black stock brush
    planner::selectTurnedFont(run, Face::Text, 50, output::Normal);
    const output::PageGeometry& g = run.geometry;
    const int x = 1790 - 120 * month;
    const std::array<output::DevicePoint, 3> corners{{
        {g.toDeviceX(x), g.toDeviceY(1460)},
        {g.toDeviceX(x + 25), g.toDeviceY(1486)},
        {g.toDeviceX(x - 25), g.toDeviceY(1486)},
    }};
    surface.drawPolygon(corners);
    static constexpr std::array<std::string_view, 12> Initials{
        "J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    for (int k = 1; k <= 12; ++k) {
        const std::string_view initial = Initials[static_cast<std::size_t>(k - 1)];
        planner::drawTurnedEndingAt(run, 1815 - 120 * k, 1440, initial);
    }
}

void drawDayPageHeader(PrintRun& run, PlannerKind kind, int month)
{
    run.surface().setColor(output::Black);
    planner::selectTurnedFont(run, Face::Text, 100, output::Bold);
    planner::drawTurnedText(run, 1970, 200, monthName(month));
    planner::selectTurnedFont(run, Face::Text, 50, output::Bold);
    planner::drawTurnedEndingAt(run, 1930, 1300, std::to_string(run.weekCounter) + ". Woche");
    // Heavy lines separate the seven 24 mm blocks of the week page and the four 42 mm
    // blocks of the four-day page; the last line (28) is heavy on both.
    switch (kind) {
    case PlannerKind::Week: planner::drawRuling(run, planner::Ruling::HeavyEveryFourth); break;
    case PlannerKind::FourDays: planner::drawRuling(run, planner::Ruling::HeavyEverySeventh); break;
    case PlannerKind::Day: planner::drawRuling(run, planner::Ruling::Thin); break;
    }
    planner::drawPageMarks(run, kind == PlannerKind::Day ? 1 : 2);
    drawMonthMarker(run, month);
    planner::drawHeaderRule(run);
}

// Four bars of 0..30 tenths of a millimetre, starting 4.5 mm below the block's top edge.
void drawBiorhythmBars(PrintRun& run, int day, int month, int block)
{
    struct Bar {
        int top;
        output::Rgb colour;
    };
    static constexpr std::array<Bar, 4> Bars{{
        {1150, output::Red}, {1170, output::Green}, {1190, output::Blue}, {1210, output::Magenta}}};
    const std::array<int, 4> levels = run.biorhythm(day, month);
    output::DrawingSurface& surface = run.surface();
    // The outline is 0.7 mm wide on the target, whatever its resolution.
    surface.setPen(static_cast<int>(7 * run.geometry.scaleX));
    surface.setFill(output::SolidFill);
    const output::PageGeometry& g = run.geometry;
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        planner::selectColour(run, Bars[i].colour);
        surface.fillBox(g.toDeviceX(block - 45), g.toDeviceY(Bars[i].top),
                        g.toDeviceX(block - 45 + levels[i]), g.toDeviceY(Bars[i].top + 6));
    }
    surface.setColor(output::Black);
}

// One text per day: the user's own entry first, then the holiday, then the observance.
void drawDayText(PrintRun& run, int block, const std::string& info, const std::string& holiday,
                 const std::string& observance)
{
    const bool holidays = run.document.holidayPrint();
    if (!info.empty()) {
        planner::selectColour(run, output::DayInfoBlue);
        planner::drawTurnedText(run, block - 5, 290, info);
    } else if (holidays && !holiday.empty()) {
        planner::selectColour(run, output::Red);
        planner::drawTurnedText(run, block - 5, 290, holiday);
    } else if (holidays && !observance.empty()) {
        planner::drawTurnedText(run, block - 5, 290, observance);
    }
}

void drawDayEntry(PrintRun& run, int day, int month, std::string_view abbreviation, int block)
{
    if (run.document.biorhythm()) drawBiorhythmBars(run, day, month, block);
    run.surface().setPen(1);
    const std::string info = run.dayInfo(day, month);
    const std::string holiday = run.holiday(day, month);
    const std::string observance = run.observance(day, month);
    const bool marked = abbreviation == "So" || (run.document.holidayPrint() && !holiday.empty());
    if (marked) planner::selectColour(run, output::Red);
    else run.surface().setColor(output::Black);
    planner::selectTurnedFont(run, Face::Text, 56, marked ? output::ExtraBold : output::Normal);
    planner::drawTurnedEndingAt(run, block - 2, 1300, std::to_string(day));
    planner::drawTurnedText(run, block - 2, 200, abbreviation);
    planner::selectTurnedFont(run, Face::Text, 22, output::Normal);
    run.surface().setColor(output::Black);
    drawDayText(run, block, info, holiday, observance);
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

bool startsDayPage(PlannerKind kind, int day, std::string_view abbreviation, int slot)
{
    return day == 1 || kind == PlannerKind::Day
        || (kind == PlannerKind::Week && abbreviation == "Mo")
        || (kind == PlannerKind::FourDays && slot == 5);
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
void drawDayPages(PrintRun& run, PlannerKind kind, int month)
{
    int slot = 0;
    bool mondayAfterFirstDaySeen = false;
    for (int day = 1; day <= 31; ++day) {
        ++slot;
        const core::WeekdayResult weekday = core::weekdayOf(day, month, run.year);
        std::string_view abbreviation = weekday.abbreviation;
        if (abbreviation == "Mo") ++run.weekCounter;
        if (!run.printing) {
            mondayAfterFirstDaySeen = mondayAfterFirstDaySeen || (day > 1 && abbreviation == "Mo");
            if (beyondFirstPreviewPage(kind, day, mondayAfterFirstDaySeen)) abbreviation = {};
        }
        int block = blockPosition(kind, weekday.number, slot);
        if (startsDayPage(kind, day, abbreviation, slot)) {
            if (kind == PlannerKind::FourDays) {
                slot = 1;
                block = 1850;
            }
            if (run.printing && day > 1) run.endPage();
            if (run.printing || day == 1) drawDayPageHeader(run, kind, month);
        }
        if (!abbreviation.empty()) drawDayEntry(run, day, month, abbreviation, block);
    }
    if (run.printing) run.endPage();
}

// Register page 1..24: tabs "A" to "W", the last one "X-Z".
void drawRegisterPage(PrintRun& run, int page)
{
    run.surface().setColor(output::Black);
    planner::selectTurnedFont(run, Face::Text, 50, output::Bold);
    planner::drawTurnedText(run, 1930, 200, "Adressenregister");
    const std::string tab =
        page == 24 ? std::string("X-Z") : std::string(1, static_cast<char>(64 + page));
    planner::selectTurnedFont(run, Face::Text, 100, output::Bold);
    planner::drawTurnedEndingAt(run, 1970, 1300, tab);
    planner::drawRuling(run, planner::Ruling::HeavyEveryFourth);
    planner::drawPageMarks(run, 2);
    planner::drawHeaderRule(run);
    run.endPage();
}

// One copy of the page set. The month range is widened for this copy only, so every copy
// of a run from the print dialog (months 0 to 0) starts with its own cover.
void renderCopy(PrintRun& run, PlannerKind kind)
{
    run.weekCounter = 0;
    run.surface().setColor(output::Black);
    if (run.printing && run.monthFrom == 0) drawCover(run);
    const int from = run.monthFrom < 1 ? 1 : run.monthFrom;
    const int to = run.monthTo > 12 || run.monthTo < from ? 12 : run.monthTo;
    for (int month = from; month <= to; ++month) {
        if (!run.printing && month != 1) continue;
        if (run.printing) drawMonthOverview(run, month);
        drawDayPages(run, kind, month);
    }
    if (!run.printing) return;
    for (int page = 1; page <= 24; ++page) drawRegisterPage(run, page);
}

}  // namespace

void renderPlanner(output::PrintRun& run)
{
    const std::optional<PlannerKind> kind = plannerKindOf(run.document.layoutKindOf());
    if (!kind) return;
    for (int copy = 1; copy <= run.copies; ++copy) renderCopy(run, *kind);
}

}  // namespace layouts
