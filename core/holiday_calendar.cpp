#include "core/holiday_calendar.h"

#include "core/number_text.h"

namespace core {
namespace {

bool switchedOn(const std::string& holidaySwitch)
{
    return holidaySwitch != "nein";
}

struct HolidayRule {
    CalendarDate date;
    int switchNumber;  // 1..19
    std::string_view name;
};

// The first rule whose date matches decides: its name when its switch is on, otherwise
// nothing (a later rule on the same date is not tried).
template <std::size_t N>
std::string firstMatch(const std::array<HolidayRule, N>& rules, CalendarDate date,
                       const HolidaySelection& selection)
{
    for (const HolidayRule& rule : rules) {
        if (rule.date != date) continue;
        if (!switchedOn(selection.holidaySwitch[static_cast<std::size_t>(rule.switchNumber - 1)]))
            return {};
        return std::string(rule.name);
    }
    return {};
}

std::string firstHalfYearHoliday(CalendarDate date, const MovableFeasts& f,
                                 const HolidaySelection& selection)
{
    if (date.month == 1) {
        if (date.day == 1 && switchedOn(selection.holidaySwitch[0])) return "Neujahr";
        if (date.day == 6 && switchedOn(selection.holidaySwitch[1])) return "Hl. Drei Könige";
        return {};
    }
    const std::array<HolidayRule, 9> rules = {{
        {{1, 5}, 7, "Maifeiertag"},
        {f.easterSunday, 5, "Ostersonntag"},
        {f.easterMonday, 6, "Ostermontag"},
        {f.goodFriday, 3, "Karfreitag"},
        {f.holySaturday, 4, "Karsamstag"},
        {f.ascension, 8, "Christi Himmelfahrt"},
        {f.corpusChristi, 11, "Fronleichnam"},
        {f.whitSunday, 9, "Pfingstsonntag"},
        {f.whitMonday, 10, "Pfingstmontag"},
    }};
    return firstMatch(rules, date, selection);
}

std::string secondHalfYearHoliday(CalendarDate date, const MovableFeasts& f,
                                  const HolidaySelection& selection)
{
    const std::array<HolidayRule, 11> rules = {{
        {{15, 8}, 12, "Maria Himmelfahrt"},
        {{1, 11}, 14, "Allerheiligen"},
        {{3, 10}, 13, "Tag d. Dt. Einheit"},
        {{25, 12}, 19, "Weihnachten"},
        {{26, 12}, 19, "Weihnachten"},
        {f.repentanceDay, 15, "Buß- und Bettag"},
        {f.sundayOfTheDead, 16, "Totensonntag"},
        {f.advent[0], 17, "1. Advent"},
        {f.advent[1], 17, "2. Advent"},
        {f.advent[2], 17, "3. Advent"},
        {f.advent[3], 17, date.day == 24 ? "4. Adv. Hl. Abend" : "4. Advent"},
    }};
    return firstMatch(rules, date, selection);
}

bool ownHolidayOn(const OwnHoliday& own, CalendarDate date)
{
    return numberFromText(own.day) == date.day && numberFromText(own.month) == date.month;
}

}  // namespace

CalendarDate paschalFullMoon(int year)
{
    static constexpr int Base[3] = {14, 4, 24};
    int a = year % 19;
    if (a < 0) a += 19;  // the table repeats every 19 years in both directions
    int v = Base[a % 3] - a;
    if (v == 19)
        v = 18;
    else if (v == 22)
        v = 23;
    else if (v == -12)
        v = 17;
    if (v < 1) v += 31;
    return v > 19 ? CalendarDate{v, 3} : CalendarDate{v, 4};
}

MovableFeasts computeYear(int year)
{
    MovableFeasts f;
    f.paschalFullMoon = paschalFullMoon(year);
    int w = weekdayOf(f.paschalFullMoon.day, f.paschalFullMoon.month, year).number;
    f.easterSunday = stepForward(f.paschalFullMoon, 7 - w, year);
    f.easterMonday = stepForward(f.easterSunday, 1, year);
    f.goodFriday = stepBackward(f.easterMonday, 3, year);
    f.holySaturday = stepForward(f.goodFriday, 1, year);
    f.ascension = stepForward(f.easterSunday, 39, year);
    f.shroveMonday = stepBackward(f.easterSunday, 48, year);
    f.shroveTuesday = stepForward(f.shroveMonday, 1, year);
    f.ashWednesday = stepForward(f.shroveTuesday, 1, year);
    f.whitMonday = stepForward(f.easterSunday, 50, year);
    f.whitSunday = stepForward(f.easterSunday, 49, year);
    f.corpusChristi = stepForward(f.easterSunday, 60, year);
    int w24 = weekdayOf(24, 12, year).number;
    f.repentanceDay = stepBackward({24, 12}, 32 + w24, year);
    f.sundayOfTheDead = stepForward(f.repentanceDay, 4, year);
    f.advent[0] = stepForward(f.sundayOfTheDead, 7, year);
    for (std::size_t i = 1; i < f.advent.size(); ++i)
        f.advent[i] = stepForward(f.advent[i - 1], 7, year);
    return f;
}

std::string holidayName(int day, int month, const MovableFeasts& feasts,
                        const HolidaySelection& selection)
{
    CalendarDate date{day, month};
    std::string name;
    if (month >= 1 && month <= 6)
        name = firstHalfYearHoliday(date, feasts, selection);
    else if (month >= 7 && month <= 12)
        name = secondHalfYearHoliday(date, feasts, selection);
    // Own holidays come last and win; the second only counts while the first is not "ja".
    const OwnHoliday& first = selection.ownHoliday[0];
    const OwnHoliday& second = selection.ownHoliday[1];
    if (first.switchText == "ja") {
        if (ownHolidayOn(first, date)) name = first.name;
    } else if (second.switchText == "ja" && ownHolidayOn(second, date)) {
        name = second.name;
    }
    return name;
}

std::string observanceName(int day, int month, const MovableFeasts& feasts)
{
    CalendarDate date{day, month};
    if (month > 10) {
        if (date == CalendarDate{24, 12}) return "Heiliger Abend";
        if (date == CalendarDate{6, 12}) return "Nikolaus";
        if (date == CalendarDate{31, 12}) return "Silvester";
        if (date == CalendarDate{2, 11}) return "Allerseelen";
    } else if (month < 5) {
        if (date == feasts.shroveMonday) return "Rosenmontag";
        if (date == feasts.shroveTuesday) return "Fastnacht";
        if (date == feasts.ashWednesday) return "Aschermittwoch";
    }
    return {};
}

namespace {

bool isDigit1To9(char c)
{
    return c >= '1' && c <= '9';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The position just after the first occurrence of `key` that no other digit touches:
// not a digit 1 to 9 before it (a 0 is a leading zero), no digit after it. npos if none.
std::size_t afterUntouchedKey(std::string_view text, std::string_view key)
{
    for (std::size_t p = text.find(key); p != std::string_view::npos; p = text.find(key, p + 1)) {
        const std::size_t after = p + key.size();
        const bool touchedBefore = p > 0 && isDigit1To9(text[p - 1]);
        const bool touchedAfter = after < text.size() && isDigit(text[after]);
        if (!touchedBefore && !touchedAfter) return after;
    }
    return std::string_view::npos;
}

}  // namespace

bool isSkippedAfterDateKey(char c)
{
    return c == '.' || c == '/' || c == ' ' || isDigit(c);
}

std::string dayInfoTextAfterKey(std::string_view text, std::size_t after)
{
    while (after < text.size() && isSkippedAfterDateKey(text[after])) ++after;
    if (text.substr(after).starts_with(WholeTextMark)) after += WholeTextMark.size();
    // The entry ends with its line; a lone line feed ends it as well, so that an entry
    // never takes the following lines with it.
    std::size_t end = text.find_first_of("\r\n", after);
    return std::string(text.substr(after, end == std::string_view::npos ? end : end - after));
}

std::string dayInfoFor(int day, int month, std::string_view text)
{
    const std::string shortKey = std::to_string(day) + "." + std::to_string(month);
    const std::string zeroKey = std::to_string(day) + ".0" + std::to_string(month);
    // The form without the zero is preferred. Each form is looked for through the whole
    // text: "03.01. Oma" must be found even when "3.1" stands, touched by other digits,
    // in a later line such as "21.03.1988 Jonas".
    std::size_t after = afterUntouchedKey(text, shortKey);
    if (after == std::string_view::npos) after = afterUntouchedKey(text, zeroKey);
    if (after == std::string_view::npos) return {};
    return dayInfoTextAfterKey(text, after);
}

}  // namespace core
