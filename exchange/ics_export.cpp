/*
 * Lists a year's events and turns them into iCalendar text with libical. Control starts in
 * icalendarOfYear, which takes the list from yearEvents and has eventComponent build a VEVENT for
 * each item, with eventUid supplying its identifier. yearEvents works out the movable feasts and
 * the day-info index once, then asks them for each day. Each component built here is handed on to
 * its parent, so freeing the calendar at the top frees the whole tree.
 */
#include "exchange/ics_export.h"

#include "core/date_arithmetic.h"
#include "core/day_info_index.h"
#include "core/holiday_calendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace exchange {

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// These words go into the UID, so changing one gives the events of that kind new identifiers in
// the next export. The words from categoryOf are only for display and have no such effect.
const char* kindWord(YearEventKind kind)
{
    switch (kind) {
    case YearEventKind::Holiday: return "feiertag";
    case YearEventKind::Observance: return "gedenktag";
    case YearEventKind::DayInfo: return "tagesinfo";
    }
    return "";
}

const char* categoryOf(YearEventKind kind)
{
    switch (kind) {
    case YearEventKind::Holiday: return "Feiertag";
    case YearEventKind::Observance: return "Gedenktag";
    case YearEventKind::DayInfo: return "Tagesinfo";
    }
    return "";
}

// FNV-1a, 64 bits: a token that stays the same for the same text on every machine.
std::uint64_t textToken(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037u;
    // The bytes must be unsigned: a signed char of 0x80 or more would be sign-extended and alter
    // the upper bits of the hash as well. The multiplication wraps modulo 2^64, as the algorithm
    // intends.
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211u;
    }
    return hash;
}

icaltimetype dateOf(int day, int month, int year)
{
    // The null date is already marked as a date without a time, which is what makes DTSTART and
    // DTEND all-day values.
    icaltimetype t = icaltime_null_date();
    t.year = year;
    t.month = month;
    t.day = day;
    return t;
}

icalcomponent* eventComponent(const YearEvent& event, int year, std::time_t stamp)
{
    icalcomponent* vevent = icalcomponent_new_vevent();
    const std::string uid = eventUid(event, year);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                                           stamp, 0, icaltimezone_get_utc_timezone())));
    const icaltimetype start = dateOf(event.day, event.month, year);
    icaltimetype end = start;
    // DTEND is exclusive, so a one-day event ends on the following day. The adjustment carries
    // over months and years: 31 December 2024 ends on 1 January 2025.
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(start));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(end));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.summary.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_categories(categoryOf(event.kind)));
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return vevent;
}

// The day's day-info texts: the printed one first, then every other line's, each once.
template <typename Add>
void addDayInfos(int day, int month, const core::DayInfoIndex& index, Add& add)
{
    const core::DayInfoEntry* printed = index.printed(day, month);
    if (!printed) return;
    // With "B" printed and the lines "A", "B", "A", the list grows from B to B, A.
    std::vector<std::string> texts{printed->text};
    for (std::string& text : index.lineTexts(day, month))
        if (std::ranges::find(texts, text) == texts.end()) texts.push_back(std::move(text));
    for (std::string& text : texts) add(day, month, YearEventKind::DayInfo, std::move(text));
}

}  // namespace

std::vector<YearEvent> yearEvents(const document::CalendarDocument& doc, int year)
{
    const core::MovableFeasts feasts = core::computeYear(year);
    const core::DayInfoIndex index(doc.dayInfoText());
    const core::HolidaySelection selection = doc.holidaySelection();
    std::vector<YearEvent> events;
    // An empty text adds no event, so the loop below can pass on the names for every day without
    // testing them first.
    const auto add = [&events](int day, int month, YearEventKind kind, std::string text) {
        if (!text.empty()) events.push_back({day, month, kind, std::move(text)});
    };
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= core::daysInMonth(month, year); ++day) {
            add(day, month, YearEventKind::Holiday,
                core::holidayName(day, month, feasts, selection));
            add(day, month, YearEventKind::Observance, core::observanceName(day, month, feasts));
            addDayInfos(day, month, index, add);
        }
    }
    return events;
}

std::string eventUid(const YearEvent& event, int year)
{
    char buffer[96];
    // The longest result is 44 characters for a four-digit year, well within the buffer. The cast
    // matches %llx where uint64_t is an unsigned long.
    std::snprintf(buffer, sizeof buffer, "%s-%04d%02d%02d-%016llx@kalender", kindWord(event.kind),
                  year, event.month, event.day,
                  static_cast<unsigned long long>(textToken(event.summary)));
    return buffer;
}

std::string icalendarOfYear(const document::CalendarDocument& doc, int year, std::time_t stamp)
{
    const char* product = doc.plannerEdition() ? "-//Quendra//Quendra Version 1.02//DE"
                                               : "-//Morvanta//Morvanta Version 1.4//DE";
    // The argument list is variadic and ends at a null pointer. The cast gives the terminator the
    // type that is read back.
    std::unique_ptr<icalcomponent, ComponentDeleter> calendar(icalcomponent_vanew(
        ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"), icalproperty_new_prodid(product),
        icalproperty_new_calscale("GREGORIAN"), static_cast<void*>(nullptr)));
    for (const YearEvent& event : yearEvents(doc, year))
        icalcomponent_add_component(calendar.get(), eventComponent(event, year, stamp));
    // The _r form returns memory that the caller owns, so it is copied and then released with
    // free.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace exchange
