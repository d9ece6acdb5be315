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

}  // namespace

output::Outcome runPrintCommand(output::PrintRun& run, const PrintCommandHooks& hooks)
{
    const output::LayoutRenderer renderer = rendererFor(run.document.layoutKindOf());
    run.weekCounter = 0;
    run.printing = true;
    output::Outcome delivered;
    if (isTwoSided(run.document)) {
        run.halfYear = 1;
        delivered = output::runPrintJob(run, renderer);
        run.halfYear = 2;
        if (delivered && hooks.turnSheet) hooks.turnSheet();
    }
    if (delivered) {
        if (hooks.beforeLastRun) hooks.beforeLastRun();
        delivered = output::runPrintJob(run, renderer);
    }
    run.printing = false;
    return delivered;
}

output::Outcome drawPreview(output::PrintRun& run)
{
    if (isTwoSided(run.document)) run.halfYear = 1;
    run.weekCounter = 0;
    run.printing = false;
    return output::runPrintJob(run, rendererFor(run.document.layoutKindOf()));
}

}  // namespace layouts
