#pragma once
// --check: the chosen layout's print run without a printer, and a list of every text that
// runs into another one or off the page and every alert the run raised.
#include "app/command_line.h"
#include "document/calendar_document.h"

#include <ostream>

namespace app {

// Writes one German line per finding to `out`. Returns 0 when nothing was found, 1 when
// something was, 2 when the run could not start (a calendar year that is no year).
int checkCommand(const Options& options, document::CalendarDocument& doc, std::ostream& out);

}  // namespace app
