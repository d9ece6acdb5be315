#pragma once
// The year of a calendar document as an iCalendar file: every holiday, observance and
// day-info entry of the year as an all-day event, for phones and other calendars.
#include "document/calendar_document.h"

#include <ctime>
#include <string>
#include <string_view>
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
// holidays (whatever the holiday print switch says), the observances and the day-info
// texts that the lookups give for the real dates of `year` (1..9999).
std::vector<YearEvent> yearEvents(const document::CalendarDocument& doc, int year);

// The identifier of an event: the kind, the date and a token of `calendarName` (the
// calendar file's name), so that a newer export of the same calendar replaces its older
// events in a phone's calendar, and two calendars never share identifiers.
std::string eventUid(const YearEvent& event, int year, std::string_view calendarName);

// The iCalendar text (RFC 5545: CR LF, folded lines, DTSTAMP `stamp` in UTC) with one
// VEVENT per year event, DTSTART and DTEND as dates.
std::string icalendarOfYear(const document::CalendarDocument& doc, int year,
                            std::string_view calendarName, std::time_t stamp);

}  // namespace exchange
