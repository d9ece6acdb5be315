#pragma once
// The year listing: one tab-separated line per real date of the year, for users who
// want to check which holidays and day-info lines their calendar will show.
#include "document/calendar_document.h"

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Writes DD.MM.YYYY, weekday abbreviation, holiday name (whatever the holiday print
// switch says), observance name, day info and, when the biorhythm switch is "an", the
// four levels (otherwise four empty fields), separated by tabs.
void writeYearListing(const document::CalendarDocument& doc, int year, std::ostream& out);

// The lines of the day-info text that give no text on any date of `year` (a mistyped
// date, a 31st of a short month, a line without a date); empty lines are left out.
std::vector<std::string> unmatchedDayInfoLines(std::string_view dayInfoText, int year);

}  // namespace app
