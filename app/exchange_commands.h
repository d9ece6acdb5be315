#pragma once
// The command-line side of the exchange formats: --import of birthdays from an address
// book or calendar file into a calendar file, and --ics, the year as an iCalendar file.
#include "app/command_line.h"
#include "document/calendar_document.h"

#include <ostream>

namespace app {

// Reads the calendar file (DATEI.kal, else the default calendar file, else a new
// "default.kal"), adds the lines of options.importPath and saves it in place. Entries
// that cannot be written are skipped and named; an import whose result the file could
// not hold is refused and nothing is written. Returns the exit status: 0 when the
// writable entries went in, 1 when nothing could be written, 2 when a file could not be
// read. The summary goes to `out`, problems to `err`.
int importBirthdaysCommand(const Options& options, document::Edition edition, std::ostream& out,
                           std::ostream& err);

// Writes the year's holidays, observances and day-info entries to options.icsPath.
int writeIcsCommand(const Options& options, const document::CalendarDocument& doc,
                    std::ostream& err);

}  // namespace app
