#pragma once
// The renderers of the calendar layouts and the registry that chooses one by layout number.
#include "output/print_job.h"

#include <span>
#include <string_view>

namespace layouts {

// Layout 1: one copy after another of the sheet for run.halfYear (1 or 2).
void drawWallCalendarHalf(output::PrintRun& run);
// Layout 1 on a printer that prints both sides: per copy the front (first half-year) and
// then the back (second half-year), each a page; run.halfYear is 2 afterwards.
void drawWallCalendarSheets(output::PrintRun& run);
// Layout 2: the whole year on one sheet, the upper half turned by 180 degrees.
void renderDeskCalendar(output::PrintRun& run);
// Layout 3: five pocket year cards per printed sheet, one in the preview.
void renderPocketCalendar(output::PrintRun& run);
// Layout 4: a cover and one page per month with its picture, one spooler document a page.
void renderMonthPictureCalendar(output::PrintRun& run);
// Layout 5: a cover sheet, then two month strips with their pictures on each sheet.
void renderPictureStripCalendar(output::PrintRun& run);
// Layouts 8, 9 and 10: the A5 planner with cover, month pages, day pages and register.
void renderPlanner(output::PrintRun& run);

// One layout that prints: its number, its German name for the help, and its renderer.
struct LayoutEntry {
    int number;
    std::string_view name;
    output::LayoutRenderer renderer;
};

// Every layout that prints, in number order: 1 to 5 and 8 to 10.
std::span<const LayoutEntry> printableLayouts();

// The renderer of a layout number from printableLayouts, with the way its pages go to the
// spooler; one without a function for numbers that have none.
output::LayoutRenderer rendererFor(int layoutKind);

}  // namespace layouts
