/*
 * Checks the iCalendar export from two sides: the finished text is parsed with libical and
 * compared event by event with the list from exchange::yearEvents, and yearEvents itself is
 * compared with known days of 2026. These tests share one sample document with a repeated entry, a
 * 29 February and one holiday switched off. The read-back test takes yearEvents as its expected
 * list, so a mistake made in that list shows only in the tests that name days and texts outright.
 * The last test gives eventUid hand-built events that differ in one property at a time.
 */
#include "exchange/ics_export.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Freeing the calendar also frees the events inside it, so pointers gained while walking it are
// borrowed and must not be used after the calendar is gone.
struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

document::CalendarDocument sampleDocument()
{
    document::CalendarDocument doc;
    doc.setSlot(document::DayInfoTextSlot,
                "03.04. Hochzeitstag Eva\r\n3.4. Geburtstag Karl (1950)\r\n24.12. "
                "Bescherung\r\n29.2. Schalttag\r\n3.4 Geburtstag Karl (1950)");
    doc.setParameterLine(document::FirstHolidaySwitchLine + 6, "nein");  // no Maifeiertag
    return doc;
}

TEST(IcsExport, LibicalReadsEveryEventBackAndFindsNoRuleBroken)
{
    const document::CalendarDocument doc = sampleDocument();
    const std::string text = exchange::icalendarOfYear(doc, 2026, 1'700'000'000);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    Component calendar(icalparser_parse_string(text.c_str()));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1) << text.substr(0, 2000);
    const auto expected = exchange::yearEvents(doc, 2026);
    std::size_t index = 0;
    std::set<std::string> uids;
    for (icalcomponent* ev =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         ev;
         ev = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++index) {
        // A surplus event has to end the test here, before expected[index] is read past the end;
        // missing events show only in the count after the loop.
        ASSERT_LT(index, expected.size());
        // The parser keeps a line it cannot read as an error property on the component, so a
        // successful parse alone proves little.
        EXPECT_EQ(icalcomponent_count_errors(ev), 0);
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        const icaltimetype end = icalcomponent_get_dtend(ev);
        EXPECT_TRUE(icaltime_is_date(start));
        // DTEND is exclusive in iCalendar, so an all-day event ends on the next date: 86400
        // seconds, with no daylight saving shift because plain dates carry no time zone.
        EXPECT_EQ(icaltime_as_timet(end) - icaltime_as_timet(start), 86400);
        EXPECT_EQ(start.day, expected[index].day);
        EXPECT_EQ(start.month, expected[index].month);
        EXPECT_STREQ(icalcomponent_get_summary(ev), expected[index].summary.c_str());
        EXPECT_TRUE(uids.insert(icalcomponent_get_uid(ev)).second) << icalcomponent_get_uid(ev);
    }
    EXPECT_EQ(index, expected.size());
}

TEST(IcsExport, EventsOfTheYearFollowTheLookups)
{
    const auto events = exchange::yearEvents(sampleDocument(), 2026);
    const auto has = [&events](int day, int month, exchange::YearEventKind kind,
                               const std::string& text) {
        for (const auto& e : events)
            if (e.day == day && e.month == month && e.kind == kind && e.summary == text)
                return true;
        return false;
    };
    EXPECT_TRUE(has(3, 4, exchange::YearEventKind::DayInfo, "Geburtstag Karl (1950)"));
    EXPECT_TRUE(has(3, 4, exchange::YearEventKind::DayInfo, "Hochzeitstag Eva"));
    EXPECT_TRUE(has(5, 4, exchange::YearEventKind::Holiday, "Ostersonntag"));
    EXPECT_TRUE(has(24, 12, exchange::YearEventKind::Observance, "Heiliger Abend"));
    EXPECT_TRUE(has(24, 12, exchange::YearEventKind::DayInfo, "Bescherung"));
    EXPECT_FALSE(has(1, 5, exchange::YearEventKind::Holiday, "Maifeiertag"));  // switched off
    // 2026 has no 29 February, so that line gives no event at all.
    for (const auto& e : events) EXPECT_FALSE(e.day == 29 && e.month == 2);
}

// Every line of a day is an event of its own: the printed one first, then the others in
// the order of the text, a text that stands twice only once.
TEST(IcsExport, EveryLineOfADayIsAnEventThePrintedOneFirst)
{
    std::vector<std::string> april3;
    for (const auto& e : exchange::yearEvents(sampleDocument(), 2026))
        if (e.day == 3 && e.month == 4 && e.kind == exchange::YearEventKind::DayInfo)
            april3.push_back(e.summary);
    // The birthday comes first although the anniversary stands above it in the text, and its
    // second spelling, 3.4 without the last dot, adds no third event.
    EXPECT_EQ(april3, (std::vector<std::string>{"Geburtstag Karl (1950)", "Hochzeitstag Eva"}));
}

TEST(IcsExport, IdentifiersFollowWhatTheEventIs)
{
    using exchange::YearEventKind;
    const exchange::YearEvent karl{3, 4, YearEventKind::DayInfo, "Geburtstag Karl"};
    const exchange::YearEvent eva{3, 4, YearEventKind::DayInfo, "Hochzeitstag Eva"};
    const exchange::YearEvent holiday{3, 4, YearEventKind::Holiday, "Geburtstag Karl"};
    // The same event gives the same identifier on every export, from whichever file.
    EXPECT_EQ(exchange::eventUid(karl, 2026), exchange::eventUid(karl, 2026));
    EXPECT_NE(exchange::eventUid(karl, 2026), exchange::eventUid(eva, 2026));
    // Date and text are equal in these two, so the kind alone has to separate them.
    EXPECT_NE(exchange::eventUid(karl, 2026), exchange::eventUid(holiday, 2026));
    EXPECT_NE(exchange::eventUid(karl, 2026), exchange::eventUid(karl, 2027));
    // Position 0 makes this a prefix check; the date is year, month and day with leading zeros, so
    // 3 April 2026 becomes 20260403.
    EXPECT_EQ(exchange::eventUid(karl, 2026).find("tagesinfo-20260403-"), 0u);
}

}  // namespace
