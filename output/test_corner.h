#pragma once
// The one-page alignment test: a corner 2 cm from the top and left paper edges.
#include "output/print_job.h"

namespace output {

// Prints the corner with the current alignment as one spooler document of one page;
// run.pageCount() is not changed. Fails when the printer could not be reached.
core::Outcome printTestCorner(PrintRun& run);

}  // namespace output
