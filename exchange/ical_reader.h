#pragma once
// Reading the yearly all-day events of an iCalendar file (.ics) as day-info entries.
#include "exchange/dated_entry.h"

#include <string_view>
#include <vector>

namespace exchange {

// One entry per event (VEVENT) of the file, in file order, its summary as the name. An
// event that is not all-day, not yearly (RRULE FREQ=YEARLY, every year) or whose rule
// moves the day (BYDAY, BYSETPOS, ...) comes back with skip set; changed instances of a
// series (RECURRENCE-ID) and cancelled events are left out. Empty when the text holds no
// calendar that libical can read.
std::vector<DatedEntry> readICalendarEntries(std::string_view text);

}  // namespace exchange
