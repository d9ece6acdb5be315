#include "layouts/print_command.h"

#include "document/calendar_document.h"
#include "core/number_text.h"
#include "layouts/layouts.h"

namespace layouts {

namespace {

// The layout number as the main window stores it: "4.5" prints layout 4, but only an
// exact 1 is the two-sided wall calendar.
bool isTwoSided(const document::CalendarDocument& doc)
{
    return core::numberFromText(doc.layoutNumberText()) == 1;
}

// Each side a run of its own, the user turning the sheets over in between.
core::Outcome printSidesOneAfterTheOther(output::PrintRun& run, const PrintCommandHooks& hooks)
{
    const output::LayoutRenderer renderer = rendererFor(run.document.layoutKindOf());
    run.halfYear = 1;
    core::Outcome delivered = output::runPrintJob(run, renderer);
    run.halfYear = 2;
    if (!delivered) return delivered;
    if (hooks.turnSheet) hooks.turnSheet();
    if (hooks.beforeLastRun) hooks.beforeLastRun();
    return output::runPrintJob(run, renderer);
}

// Both sides in one job: the printer turns the sheets itself.
core::Outcome printBothSidesInOneJob(output::PrintRun& run, const PrintCommandHooks& hooks)
{
    if (hooks.beforeLastRun) hooks.beforeLastRun();
    run.sides = output::Sides::TwoSidedLongEdge;
    const core::Outcome delivered = output::runPrintJob(
        run, {drawWallCalendarSheets, output::DocumentCut::EveryTwentyFourPages});
    run.sides = output::Sides::OneSided;
    return delivered;
}

}  // namespace

core::Outcome runPrintCommand(output::PrintRun& run, const PrintCommandHooks& hooks)
{
    run.weekCounter = 0;
    run.printing = true;
    core::Outcome delivered;
    if (!isTwoSided(run.document)) {
        if (hooks.beforeLastRun) hooks.beforeLastRun();
        delivered = output::runPrintJob(run, rendererFor(run.document.layoutKindOf()));
    } else if (run.printerPrintsBothSides()) {
        delivered = printBothSidesInOneJob(run, hooks);
    } else {
        delivered = printSidesOneAfterTheOther(run, hooks);
    }
    run.printing = false;
    return delivered;
}

core::Outcome drawPreview(output::PrintRun& run)
{
    if (isTwoSided(run.document)) run.halfYear = 1;
    run.weekCounter = 0;
    run.printing = false;
    return output::runPrintJob(run, rendererFor(run.document.layoutKindOf()));
}

PreviewPage drawPreviewPage(output::PrintRun& run, int page)
{
    const output::LayoutRenderer renderer = rendererFor(run.document.layoutKindOf());
    const bool twoSided = isTwoSided(run.document);
    run.weekCounter = 0;
    run.printing = true;
    PreviewPage result;
    for (int half = 1; half <= (twoSided ? 2 : 1); ++half) {
        if (twoSided) run.halfYear = half;
        // As the print dialog leaves them: the whole year with its cover.
        run.monthFrom = 0;
        run.monthTo = 0;
        run.shownPage = page - result.pages;
        result.outcome = output::runPrintJob(run, renderer);
        if (!result.outcome) break;
        result.pages += run.pagesOfLastRun();
    }
    run.shownPage.reset();
    run.printing = false;
    return result;
}

int previewPageOf(int layoutKind)
{
    switch (layoutKind) {
    case document::PictureCalendar:
    case document::PictureStripCalendar: return 2;
    case document::WeekPlanner:
    case document::FourDayPlanner:
    case document::DayPlanner: return 3;
    default: return 1;
    }
}

}  // namespace layouts
