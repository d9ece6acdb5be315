#include "exchange/ical_reader.h"

#include "exchange/text_decoding.h"

#include <libical/ical.h>

#include <cctype>
#include <memory>
#include <string>

namespace exchange {

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

struct IteratorDeleter {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

bool isEmptyList(const short* list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

bool isGregorian(const char* rscale)
{
    if (!rscale || !*rscale) return true;
    std::string name(rscale);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "GREGORIAN";
}

icaltimetype firstDayOf(int year)
{
    icaltimetype day = icaltime_null_date();
    day.year = year;
    day.month = 1;
    day.day = 1;
    return day;
}

// Whether the series has an occurrence in `year` on the start's day and month, found by
// libical's expansion of the rule; otherwise why not.
std::optional<Skip> seriesProblem(const icalrecurrencetype& rule, const icaltimetype& start,
                                  int year)
{
    const std::string yearText = std::to_string(year);
    if (start.year > year) return Skip{SkipReason::StartsAfterYear, yearText};
    std::unique_ptr<icalrecur_iterator, IteratorDeleter> it(icalrecur_iterator_new(rule, start));
    if (!it) return Skip{SkipReason::NoDayInYear, yearText};
    // Without a count the years before need not be walked; with one they must be counted.
    if (rule.count == 0 && start.year < year)
        icalrecur_iterator_set_start(it.get(), firstDayOf(year));
    bool inYear = false;
    icaltimetype t = icalrecur_iterator_next(it.get());
    for (; !icaltime_is_null_time(t) && t.year <= year; t = icalrecur_iterator_next(it.get())) {
        if (t.year < year) continue;
        inYear = true;
        if (t.month == start.month && t.day == start.day) return std::nullopt;
    }
    // The expansion ended before reaching the year: the series is over.
    if (!inYear && icaltime_is_null_time(t)) return Skip{SkipReason::EndsBeforeYear, yearText};
    return Skip{SkipReason::NoDayInYear, yearText};
}

// Only a rule that falls on the start's day and month every year, and does so in the
// calendar's year, gives a day-info line.
std::optional<Skip> ruleProblem(icalcomponent* event, const icaltimetype& start, int year)
{
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rule) return Skip{SkipReason::NotYearly, {}};
    const icalrecurrencetype r = icalproperty_get_rrule(rule);
    // Checked first: the other calendar's months and days are no Gregorian ones.
    if (!isGregorian(r.rscale)) return Skip{SkipReason::NotGregorian, r.rscale};
    if (r.freq != ICAL_YEARLY_RECURRENCE) return Skip{SkipReason::NotYearly, {}};
    if (r.interval > 1 || !isEmptyList(r.by_day) || !isEmptyList(r.by_year_day) ||
        !isEmptyList(r.by_week_no) || !isEmptyList(r.by_set_pos))
        return Skip{SkipReason::NotFixedDate, {}};
    const bool monthOk =
        isEmptyList(r.by_month) || (r.by_month[0] == start.month && isEmptyList(r.by_month + 1));
    const bool dayOk = isEmptyList(r.by_month_day) ||
                       (r.by_month_day[0] == start.day && isEmptyList(r.by_month_day + 1));
    if (!monthOk || !dayOk) return Skip{SkipReason::NotFixedDate, {}};
    return seriesProblem(r, start, year);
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

DatedEntry entryOf(icalcomponent* event, int year)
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
    if (auto problem = ruleProblem(event, start, year)) {
        entry.skip = problem->reason;
        entry.detail = problem->detail;
    } else if (!icaltime_is_date(start)) {
        entry.skip = SkipReason::NotAllDay;
    }
    return entry;
}

bool belongsToSeries(icalcomponent* event)
{
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr ||
           icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

void collectEvents(icalcomponent* component, int year, std::vector<DatedEntry>& out)
{
    if (icalcomponent_isa(component) == ICAL_VEVENT_COMPONENT) {
        if (!belongsToSeries(component)) out.push_back(entryOf(component, year));
        return;
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectEvents(child, year, out);
}

// Where the character after position `i` begins once folded lines are joined: past
// any line break followed by a blank or tab. Every line of `text` ends with CR LF
// (withCrLfLineEnds), so that is the only break to look for.
std::size_t nextUnfolded(std::string_view text, std::size_t i)
{
    ++i;
    for (;;) {
        const std::size_t afterBreak = text.substr(i).starts_with("\r\n") ? i + 2 : i;
        if (afterBreak == i || afterBreak >= text.size() ||
            (text[afterBreak] != ' ' && text[afterBreak] != '\t'))
            return i;
        i = afterBreak + 1;
    }
}

// The text (lines ended by CR LF) without a backslash that stands before a character
// beyond ASCII. Such a backslash escapes nothing; libical replaces it and the character's
// first byte by a blank, which leaves broken UTF-8 in the summary. An escaped backslash
// ("\\") stays.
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

std::vector<DatedEntry> readICalendarEntries(std::string_view text, int calendarYear)
{
    // libical's reader cuts a line that ends in a lone CR after 79 bytes (its read buffer),
    // so it gets every line ended by CR LF, whole.
    const std::string copy = withoutStrayBackslashes(withCrLfLineEnds(text));
    std::unique_ptr<icalcomponent, ComponentDeleter> root(icalparser_parse_string(copy.c_str()));
    std::vector<DatedEntry> entries;
    if (root) collectEvents(root.get(), calendarYear, entries);
    return entries;
}

}  // namespace exchange
