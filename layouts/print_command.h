#pragma once
// The print command and the preview drawing, shared by the print dialog and the
// command line: which renderer runs and how often.
#include "output/print_job.h"

#include <functional>

namespace layouts {

struct PrintCommandHooks {
    // Layout 1 only, between the two sheets: ask the user to put the sheet back in
    // turned over (an alert in the program, a line on standard error on the command line).
    std::function<void()> turnSheet;
    // Just before the last run of the command (the program closes the preview here).
    std::function<void()> beforeLastRun;
};

// What "Ok" in the print dialog runs. The week counter starts at 0 and runs on from the
// first sheet of the wall calendar to the second. Fails as soon as a run could not
// reach the printer; a failed first sheet asks for no second.
output::Outcome runPrintCommand(output::PrintRun& run, const PrintCommandHooks& hooks = {});

// One drawing of the preview into the run's window surface: the first half-year for
// layout 1, January for the multi-page layouts.
output::Outcome drawPreview(output::PrintRun& run);

}  // namespace layouts
