#pragma once
// Reading the yearly all-day events of an iCalendar file (.ics) as day-info entries.
#include "exchange/dated_entry.h"

#include <string_view>
#include <vector>

namespace exchange {

// One entry per event (VEVENT) of the file, in file order, its summary as the name. An
// event comes back with skip set when it is not all-day, not yearly (RRULE FREQ=YEARLY,
// every year), when its rule moves the day (BYDAY, BYSETPOS, ...), follows another
// calendar (RSCALE), or has no occurrence on its day in `calendarYear` (1..9999) by
// libical's expansion of the rule: ended before it (UNTIL, COUNT), begun after it, or
// without the day that year (a yearly 29 February). Changed instances of a series
// (RECURRENCE-ID) and cancelled events are left out. Lines may end in CR LF, LF, CR or
// CR CR LF. Empty when the text holds no calendar that libical can read.
std::vector<DatedEntry> readICalendarEntries(std::string_view text, int calendarYear);

}  // namespace exchange
