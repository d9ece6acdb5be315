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
// first sheet of the wall calendar to the second. On a printer that prints both sides,
// the wall calendar goes as one two-sided job, front and back of each copy one after
// the other, without turnSheet; otherwise each side is a run of its own with turnSheet
// between them. Fails as soon as a run could not reach the printer; a failed first
// sheet asks for no second.
core::Outcome runPrintCommand(output::PrintRun& run, const PrintCommandHooks& hooks = {});

// One drawing of the preview into the run's window surface: the first half-year for
// layout 1, January for the multi-page layouts.
core::Outcome drawPreview(output::PrintRun& run);

// A page of a page preview: how the drawing went and how many pages one printed copy
// has in all (0 when the run failed before its renderer).
struct PreviewPage {
    core::Outcome outcome;
    int pages = 0;
};

// Draws page `page` (from 1, in print order, of one copy) of what the print command
// prints, at the preview's zoom and scroll positions into the run's window; the other
// pages are drawn into nothing. Both sheets of the wall calendar count, the front first;
// the multi-page layouts start with their cover. A page number that is no page (0, one
// beyond the last) draws nothing and only counts the pages.
PreviewPage drawPreviewPage(output::PrintRun& run, int page);

// The page of the printed run that drawPreview shows: January's page after the cover for
// the picture layouts, January's first day page after the cover and the month page for
// the planners, the first page for the others.
int previewPageOf(int layoutKind);

}  // namespace layouts
