#include "exchange/ical_reader.h"

#include <libical/ical.h>

#include <memory>
#include <string>

namespace exchange {

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

bool isEmptyList(const short* list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Only a rule that falls on the start's day and month every year gives a day-info line.
std::optional<SkipReason> ruleProblem(icalcomponent* event, const icaltimetype& start)
{
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rule) return SkipReason::NotYearly;
    const icalrecurrencetype r = icalproperty_get_rrule(rule);
    if (r.freq != ICAL_YEARLY_RECURRENCE) return SkipReason::NotYearly;
    if (r.interval > 1 || !isEmptyList(r.by_day) || !isEmptyList(r.by_year_day) ||
        !isEmptyList(r.by_week_no) || !isEmptyList(r.by_set_pos))
        return SkipReason::NotFixedDate;
    const bool monthOk =
        isEmptyList(r.by_month) || (r.by_month[0] == start.month && isEmptyList(r.by_month + 1));
    const bool dayOk = isEmptyList(r.by_month_day) ||
                       (r.by_month_day[0] == start.day && isEmptyList(r.by_month_day + 1));
    if (!monthOk || !dayOk) return SkipReason::NotFixedDate;
    return std::nullopt;
}

std::string oneLine(const char* text)
{
    std::string result;
    for (const char* p = text ? text : ""; *p; ++p) {
        const char ch = static_cast<unsigned char>(*p) < 0x20 ? ' ' : *p;
        if (ch == ' ' && (result.empty() || result.back() == ' ')) continue;
        result += ch;
    }
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

std::string dateText(const icaltimetype& t)
{
    return icaltime_is_null_time(t) ? std::string() : std::string(icaltime_as_ical_string(t));
}

DatedEntry entryOf(icalcomponent* event)
{
    DatedEntry entry;
    entry.occasion = Occasion::YearlyEvent;
    entry.name = oneLine(icalcomponent_get_summary(event));
    const icaltimetype start = icalcomponent_get_dtstart(event);
    entry.dateText = dateText(start);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start)) {
        entry.skip = SkipReason::NoUsableDate;
        return entry;
    }
    entry.date = PartialDate{start.day, start.month, start.year};
    if (auto problem = ruleProblem(event, start))
        entry.skip = problem;
    else if (!icaltime_is_date(start))
        entry.skip = SkipReason::NotAllDay;
    return entry;
}

bool belongsToSeries(icalcomponent* event)
{
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr ||
           icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

void collectEvents(icalcomponent* component, std::vector<DatedEntry>& out)
{
    if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
        if (!belongsToSeries(component)) out.push_back(entryOf(component));
        return;
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectEvents(child, out);
}

// Where the character after position `i` begins once folded lines are joined: past
// any line break followed by a blank or tab.
std::size_t nextUnfolded(std::string_view text, std::size_t i)
{
    ++i;
    for (;;) {
        const std::size_t afterBreak = text.substr(i).starts_with("\r\n") ? i + 2
                                       : text.substr(i).starts_with("\n") ? i + 1
                                                                          : i;
        if (afterBreak == i || afterBreak >= text.size() ||
            (text[afterBreak] != ' ' && text[afterBreak] != '\t'))
            return i;
        i = afterBreak + 1;
    }
}

// The text without a backslash that stands before a character beyond ASCII. Such a
// backslash escapes nothing; libical replaces it and the character's first byte by a blank,
// which leaves broken UTF-8 in the summary. An escaped backslash ("\\") stays.
std::string withoutStrayBackslashes(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            const std::size_t next = nextUnfolded(text, i);
            if (next < text.size() && static_cast<unsigned char>(text[next]) >= 0x80) continue;
            if (next < text.size() && text[next] == '\\') {
                result += text.substr(i, next - i);  // the escaped backslash, fold and all
                i = next;
            }
        }
        result += text[i];
    }
    return result;
}

}  // namespace

std::vector<DatedEntry> readICalendarEntries(std::string_view text)
{
    const std::string copy = withoutStrayBackslashes(text);
    std::unique_ptr<icalcomponent, ComponentDeleter> root(icalparser_parse_string(copy.c_str()));
    std::vector<DatedEntry> entries;
    if (root) collectEvents(root.get(), entries);
    return entries;
}

}  // namespace exchange
