#pragma once
// German public and church holidays, customary observances and the user's day-info lines.
#include "core/date_arithmetic.h"

#include <array>
#include <string>
#include <string_view>

namespace core {

// The Easter-dependent feasts and the Advent Sundays of one year.
struct MovableFeasts {
    CalendarDate paschalFullMoon;
    CalendarDate easterSunday;
    CalendarDate easterMonday;
    CalendarDate goodFriday;
    CalendarDate holySaturday;
    CalendarDate ascension;
    CalendarDate shroveMonday;
    CalendarDate shroveTuesday;
    CalendarDate ashWednesday;
    CalendarDate whitMonday;
    CalendarDate whitSunday;
    CalendarDate corpusChristi;
    CalendarDate repentanceDay;          // Buß- und Bettag
    CalendarDate sundayOfTheDead;        // Totensonntag
    std::array<CalendarDate, 4> advent;  // 1. to 4. Advent
};

// One user-defined holiday as typed in the settings dialog.
struct OwnHoliday {
    std::string switchText;  // on only for exactly "ja"
    std::string name;
    std::string day;    // read with numberFromText
    std::string month;  // read with numberFromText
};

// Which holidays are printed. holidaySwitch[i] belongs to holiday i + 1
// (1 Neujahr ... 19 Weihnachten); a holiday is off only for exactly "nein".
struct HolidaySelection {
    std::array<std::string, 19> holidaySwitch;
    std::array<OwnHoliday, 2> ownHoliday;
};

// The paschal full moon of the Gregorian table for 1900..2199, applied to every year
// (negative years count their golden number from the positive residue).
CalendarDate paschalFullMoon(int year);
MovableFeasts computeYear(int year);

// Name of the selected holiday on that day, empty when none (first-match rules,
// own holidays last and winning).
std::string holidayName(int day, int month, const MovableFeasts& feasts,
                        const HolidaySelection& selection);

// Customary observance without a switch ("Nikolaus", "Rosenmontag", ...), empty when none.
std::string observanceName(int day, int month, const MovableFeasts& feasts);

// The text of the first day-info entry for day.month in `dayInfoText` (lines separated
// by CR LF), empty when none. The text ends at the next carriage return or line feed.
std::string dayInfoFor(int day, int month, std::string_view dayInfoText);

// Written right after the date of a line, a no-break space keeps the text after it whole:
// the lookup drops the mark and gives "1. Mai Kundgebung" for "1.5.<mark>1. Mai Kundgebung",
// where a blank would lose the leading "1. ". Imported lines use it for such texts.
inline constexpr std::string_view WholeTextMark = "\u00A0";

// Whether the lookup passes over `c` after a date key: a dot, slash, digit or blank (a
// trailing dot of the month, a year).
bool isSkippedAfterDateKey(char c);

// The text of the entry whose date key ends just before `afterKey` in `dayInfoText`: the
// characters that follow the key and isSkippedAfterDateKey are passed over, then a
// WholeTextMark is dropped, and the rest of the line is the text.
// `afterKey` <= dayInfoText.size().
std::string dayInfoTextAfterKey(std::string_view dayInfoText, std::size_t afterKey);

}  // namespace core
