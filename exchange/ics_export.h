#pragma once
// The year of a calendar document as an iCalendar file: every holiday, observance and
// day-info entry of the year as an all-day event, for phones and other calendars.
#include "document/calendar_document.h"

#include <ctime>
#include <string>
#include <vector>

namespace exchange {

enum class YearEventKind { Holiday, Observance, DayInfo };

struct YearEvent {
    int day = 0;
    int month = 0;
    YearEventKind kind = YearEventKind::Holiday;
    std::string summary;  // the text the year listing shows for that day
};

// In date order, per day holiday before observance before day info: the selected
// holidays (whatever the holiday print switch says), the observances and every day-info
// line that names the real dates of `year` (1..9999), the one the lookup prints first,
// then the others in text order (a text that stands twice on a day, once).
std::vector<YearEvent> yearEvents(const document::CalendarDocument& doc, int year);

// The identifier of an event, made of what the event is: the kind, the date and a token
// of the summary. It stays the same from one export to the next, so a newer export
// replaces the older events in a phone's calendar, and two different events never share
// it, whichever calendar file they come from.
std::string eventUid(const YearEvent& event, int year);

// The iCalendar text (RFC 5545: CR LF, folded lines, DTSTAMP `stamp` in UTC) with one
// VEVENT per year event, DTSTART and DTEND as dates.
std::string icalendarOfYear(const document::CalendarDocument& doc, int year, std::time_t stamp);

}  // namespace exchange
