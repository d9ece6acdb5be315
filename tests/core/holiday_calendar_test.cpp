/*
 * Checks the date arithmetic for movable feasts and the lookups that turn a day and month into a
 * holiday name, an observance name or a piece of the user's own text. computeYear works out the
 * feasts of one year, and its result is handed to holidayName and observanceName along with the
 * day and month. A second Easter formula on top of std::chrono supplies the expected dates for a
 * long range of years, while fixed tables pin down single years, switches and texts. The lookups
 * answer with an empty string when a day has nothing to show.
 */
#include "core/holiday_calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using core::CalendarDate;
using core::computeYear;
using core::dayInfoFor;
using core::holidayName;
using core::HolidaySelection;
using core::observanceName;
namespace chr = std::chrono;

// Drops the year and puts the day first, as CalendarDate does: 23 April becomes {23, 4}. The
// detour through unsigned is needed because chrono's day and month convert only explicitly.
CalendarDate dateOf(chr::sys_days days)
{
    chr::year_month_day ymd{days};
    return {static_cast<int>(unsigned(ymd.day())), static_cast<int>(unsigned(ymd.month()))};
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus), independent of the
// paschal full moon table under test.
chr::sys_days meeusEaster(int year)
{
    // For 2000 this gives a = 5, b = 20, c = 0, d = 5 and e = 0, then f = 1, g = 6, h = 119 % 30 =
    // 29, l = 3 and m = 0.
    int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    int f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4;
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    // Quotient and remainder of one sum give the date: for 2000 it is 29 + 3 - 0 + 114 = 146, so
    // the month is 146 / 31 = 4 and the day 146 % 31 + 1 = 23.
    int month = (h + l - 7 * m + 114) / 31;
    int day = (h + l - 7 * m + 114) % 31 + 1;
    return chr::year{year} / month / day;
}

// The last `weekday` on or before the given date.
chr::sys_days weekdayOnOrBefore(chr::sys_days date, chr::weekday weekday)
{
    // The difference of two chrono weekdays wraps modulo 7 to 0 to 6 days, so a date that already
    // has the weekday is returned unchanged. From Wednesday, 24 December 2008, back to Sunday is 3
    // days, giving the 21st.
    return date - (chr::weekday{date} - weekday);
}

TEST(ComputeYear, AgreesWithAnIndependentEasterComputationFor1900To2199)
{
    // The span holds 1900 and 2100, which are not leap years, and 2000, which is. That matters for
    // the feasts 46 to 48 days before Easter, as counting back can cross the end of February.
    for (int year = 1900; year <= 2199; ++year) {
        SCOPED_TRACE(year);
        core::MovableFeasts f = computeYear(year);
        chr::sys_days easter = meeusEaster(year);
        EXPECT_EQ(f.easterSunday, dateOf(easter));
        EXPECT_EQ(f.easterMonday, dateOf(easter + chr::days{1}));
        EXPECT_EQ(f.goodFriday, dateOf(easter - chr::days{2}));
        EXPECT_EQ(f.holySaturday, dateOf(easter - chr::days{1}));
        EXPECT_EQ(f.ascension, dateOf(easter + chr::days{39}));
        EXPECT_EQ(f.shroveMonday, dateOf(easter - chr::days{48}));
        EXPECT_EQ(f.shroveTuesday, dateOf(easter - chr::days{47}));
        EXPECT_EQ(f.ashWednesday, dateOf(easter - chr::days{46}));
        EXPECT_EQ(f.whitSunday, dateOf(easter + chr::days{49}));
        EXPECT_EQ(f.whitMonday, dateOf(easter + chr::days{50}));
        EXPECT_EQ(f.corpusChristi, dateOf(easter + chr::days{60}));
        // Buß- und Bettag: the Wednesday before 23 November; the fourth Advent: the
        // Sunday on or before 24 December, the others a week apart before it.
        chr::sys_days repentance =
            weekdayOnOrBefore(chr::sys_days{chr::year{year} / 11 / 22}, chr::Wednesday);
        EXPECT_EQ(f.repentanceDay, dateOf(repentance));
        // The Wednesday lies between 16 and 22 November, so this Sunday lies between 20 and 26
        // November.
        EXPECT_EQ(f.sundayOfTheDead, dateOf(repentance + chr::days{4}));
        chr::sys_days fourth =
            weekdayOnOrBefore(chr::sys_days{chr::year{year} / 12 / 24}, chr::Sunday);
        // advent[0] is the first Advent, three weeks before the fourth: in 2000 the entries are 3,
        // 10, 17 and 24 December.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.advent[static_cast<std::size_t>(i)], dateOf(fourth - chr::weeks{3 - i}))
                << i + 1;
    }
}

TEST(PaschalFullMoon, ReproducesTheTableByGoldenNumber)
{
    // The index is year % 19, one less than the golden number. 2000 % 19 is 5, giving 18 April,
    // and Easter is the Sunday after that full moon, 23 April.
    const CalendarDate table[19] = {{14, 4}, {3, 4},  {23, 3}, {11, 4}, {31, 3}, {18, 4}, {8, 4},
                                    {28, 3}, {16, 4}, {5, 4},  {25, 3}, {13, 4}, {2, 4},  {22, 3},
                                    {10, 4}, {30, 3}, {17, 4}, {7, 4},  {27, 3}};
    // 1900 is a multiple of 19, so the loop passes through three whole cycles starting at index 0.
    // In C++ -1 % 19 is -1, so a negative year has to be shifted to reach index 18.
    for (int year = 1900; year < 1900 + 19 * 3; ++year)
        EXPECT_EQ(core::paschalFullMoon(year), table[year % 19]) << year;
    // Negative years use the same table instead of indexing outside it.
    EXPECT_EQ(core::paschalFullMoon(-1), table[18]);
}

TEST(ComputeYear, ListedYears)
{
    struct Row {
        int year;
        CalendarDate easter, shroveMonday, repentance;
    } rows[] = {
        {1995, {16, 4}, {27, 2}, {22, 11}}, {2006, {16, 4}, {27, 2}, {22, 11}},
        {2000, {23, 4}, {6, 3}, {22, 11}},  {2008, {23, 3}, {4, 2}, {19, 11}},
        {2022, {17, 4}, {28, 2}, {16, 11}}, {2051, {2, 4}, {13, 2}, {22, 11}},
    };
    for (const Row& r : rows) {
        core::MovableFeasts f = computeYear(r.year);
        EXPECT_EQ(f.easterSunday, r.easter) << r.year;
        EXPECT_EQ(f.shroveMonday, r.shroveMonday) << r.year;
        EXPECT_EQ(f.repentanceDay, r.repentance) << r.year;
    }
    EXPECT_EQ(computeYear(2000).ascension, (CalendarDate{1, 6}));
    // 24 December 2008 is a Wednesday, so the fourth Advent is the 21st and the first falls back
    // into November.
    EXPECT_EQ(computeYear(2008).advent[0], (CalendarDate{30, 11}));
    EXPECT_EQ(computeYear(2022).shroveTuesday, (CalendarDate{1, 3}));
    EXPECT_EQ(computeYear(2022).ashWednesday, (CalendarDate{2, 3}));
    EXPECT_EQ(computeYear(2051).goodFriday, (CalendarDate{31, 3}));
    EXPECT_EQ(computeYear(2051).holySaturday, (CalendarDate{1, 4}));
}

HolidaySelection allOn()
{
    return {};
}  // empty switches: built-ins on, own holidays off

TEST(HolidayName, EveryBuiltInHolidayOf2000)
{
    // In 2000 the fourth Advent is 24 December, hence the combined name in that row. 6 March is
    // Shrove Monday, 48 days before 23 April, yet stays empty because such days belong to
    // observanceName.
    core::MovableFeasts f = computeYear(2000);
    struct Row {
        int day, month;
        std::string_view name;
    } rows[] = {
        {1, 1, "Neujahr"},
        {6, 1, "Hl. Drei Könige"},
        {21, 4, "Karfreitag"},
        {22, 4, "Karsamstag"},
        {23, 4, "Ostersonntag"},
        {24, 4, "Ostermontag"},
        {1, 5, "Maifeiertag"},
        {1, 6, "Christi Himmelfahrt"},
        {11, 6, "Pfingstsonntag"},
        {12, 6, "Pfingstmontag"},
        {22, 6, "Fronleichnam"},
        {15, 8, "Maria Himmelfahrt"},
        {3, 10, "Tag d. Dt. Einheit"},
        {1, 11, "Allerheiligen"},
        {22, 11, "Buß- und Bettag"},
        {26, 11, "Totensonntag"},
        {3, 12, "1. Advent"},
        {10, 12, "2. Advent"},
        {17, 12, "3. Advent"},
        {24, 12, "4. Adv. Hl. Abend"},
        {25, 12, "Weihnachten"},
        {26, 12, "Weihnachten"},
        {2, 1, ""},
        {6, 3, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(holidayName(r.day, r.month, f, allOn()), r.name) << r.day << "." << r.month;
}

TEST(HolidayName, FirstMatchingDateDecidesEvenWhenItsSwitchIsOff)
{
    core::MovableFeasts f2008 = computeYear(2008);  // Ascension on 1 May
    HolidaySelection s;
    EXPECT_EQ(holidayName(1, 5, f2008, s), "Maifeiertag");
    // The array counts from 0 and the switches from 1, so element 6 is switch 7.
    s.holidaySwitch[6] = "nein";  // Maifeiertag off, Christi Himmelfahrt (8) still on
    s.holidaySwitch[7] = "ja";
    // The search ends at the first date that matches, so Ascension is not tried although its
    // switch is on.
    EXPECT_EQ(holidayName(1, 5, f2008, s), "");
}

TEST(HolidayName, FourthAdventOnChristmasEve)
{
    HolidaySelection s;
    // In both years 24 December is a Sunday and so the fourth Advent.
    for (int year : {1995, 2006}) {
        core::MovableFeasts f = computeYear(year);
        EXPECT_EQ(holidayName(24, 12, f, s), "4. Adv. Hl. Abend") << year;
        EXPECT_EQ(observanceName(24, 12, f), "Heiliger Abend") << year;
    }
    core::MovableFeasts f2007 = computeYear(2007);  // 24 December is a Monday
    EXPECT_EQ(holidayName(23, 12, f2007, s), "4. Advent");
    // Without the fourth Advent, 24 December is an observance and has no holiday name.
    EXPECT_EQ(holidayName(24, 12, f2007, s), "");
    s.holidaySwitch[16] = "nein";  // switch 17: the Advent Sundays
    // The combined name hangs on the Advent switch alone, so its Christmas Eve half goes too.
    EXPECT_EQ(holidayName(24, 12, computeYear(1995), s), "");
    s.holidaySwitch[17] = "nein";  // switch 18 governs nothing
    // observanceName takes no HolidaySelection, so its answer cannot depend on the switches.
    EXPECT_EQ(observanceName(24, 12, computeYear(1995)), "Heiliger Abend");
}

TEST(HolidayName, SwitchTexts)
{
    core::MovableFeasts f = computeYear(2000);
    struct Row {
        std::string text;
        std::string_view name;
    } rows[] = {
        {"nein", ""},     // the only text that switches a built-in holiday off
        {"", "Neujahr"},  // as after a missing parameter file
        {"ja", "Neujahr"},
        {"Nein", "Neujahr"},  // exact comparison
    };
    for (const Row& r : rows) {
        HolidaySelection s;
        s.holidaySwitch[0] = r.text;
        EXPECT_EQ(holidayName(1, 1, f, s), r.name) << "'" << r.text << "'";
    }
}

TEST(HolidayName, OwnHolidays)
{
    core::MovableFeasts f = computeYear(2000);
    HolidaySelection s;
    // The fields are switch text, name, day and month, the last two held as text.
    s.ownHoliday[0] = {"ja", "Hochzeitstag", "3", "10"};
    s.ownHoliday[1] = {"ja", "Jubiläum", "12", "7"};
    EXPECT_EQ(holidayName(3, 10, f, s), "Hochzeitstag");  // wins over Tag d. Dt. Einheit
    EXPECT_EQ(holidayName(12, 7, f, s), "");  // the second is never looked at while the first is on
    s.ownHoliday[0].switchText = "nein";
    EXPECT_EQ(holidayName(3, 10, f, s), "Tag d. Dt. Einheit");
    EXPECT_EQ(holidayName(12, 7, f, s), "Jubiläum");
    s.ownHoliday[1].switchText = "";  // anything but "ja" is off
    EXPECT_EQ(holidayName(12, 7, f, s), "");
    // The first entry is still off, so this one is reached.
    s.ownHoliday[1] = {"ja", "Feier", "05", "7.0"};  // day and month are read as numbers
    EXPECT_EQ(holidayName(5, 7, f, s), "Feier");
}

TEST(ObservanceName, Table)
{
    // Easter 2022 is 17 April; 48, 47 and 46 days earlier are 28 February, 1 March and 2 March.
    // The two empty rows, All Saints' Day and Easter Sunday, are holidays that this lookup leaves
    // to holidayName.
    core::MovableFeasts f = computeYear(2022);
    struct Row {
        int day, month;
        std::string_view name;
    } rows[] = {
        {24, 12, "Heiliger Abend"},
        {6, 12, "Nikolaus"},
        {31, 12, "Silvester"},
        {2, 11, "Allerseelen"},
        {28, 2, "Rosenmontag"},
        {1, 3, "Fastnacht"},
        {2, 3, "Aschermittwoch"},
        {1, 11, ""},
        {17, 4, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(observanceName(r.day, r.month, f), r.name) << r.day << "." << r.month;
}

TEST(DayInfoFor, Table)
{
    // The date is sought as text, and a match is rejected when a digit such as 1 (but not 0)
    // stands before the day or any digit follows the month. For 5 March in "15.3 x", then "5.03
    // y", the "5.3" inside "15.3" is touched by the 1, so the search goes on to the form with a
    // zero and returns "y".
    struct Row {
        std::string_view text;
        int day, month;
        std::string_view result;
        const char* why;
    } rows[] = {
        {"12.5 Muttertag", 12, 5, "Muttertag", "plain entry"},
        {"12.5 Muttertag", 2, 5, "", "the day is preceded by the digit 1"},
        {"1.12 Feier", 1, 1, "", "the month is followed by a digit"},
        {"3.4.1950 Geburtstag Karl", 3, 4, "Geburtstag Karl", "a year is skipped"},
        {"6.1. 3 Könige", 6, 1, "Könige", "leading digits of the text are lost"},
        {"05.03. Geburtstag Anna", 5, 3, "Geburtstag Anna", "leading zero before the day"},
        {"3.10 Hochzeitstag", 3, 10, "Hochzeitstag", "two-digit month"},
        {"5.03 Termin", 5, 3, "Termin", "leading zero before the month"},
        {"15.3 x\r\n5.03 y", 5, 3, "y", "a rejected match is skipped, the zero form found later"},
        {"24.12. Heiligabend\r\n24.12 Bescherung", 24, 12, "Heiligabend", "the first entry wins"},
        {"03.01. Oma\r\n21.03.1988 Jonas", 3, 1, "Oma",
         "the zero form is found although a touched \"3.1\" stands in a later line"},
        {"03.01. Oma\r\n3.1 Opa", 3, 1, "Opa", "the form without the zero is preferred"},
        {"24. 12 Heiligabend", 24, 12, "", "a blank between day and month"},
        {"01.01 Neujahrsfeier", 1, 1, "Neujahrsfeier", "a 0 before the day does not touch it"},
        {"a\r\n7.7 Eins\r\nZwei", 7, 7, "Eins", "the text ends with its line"},
        {"7.7 Eins\nZwei", 7, 7, "Eins", "a lone line feed ends it too"},
        {"7.7", 7, 7, "", "nothing after the date"},
        {"1.5.\u00A01. Mai Kundgebung", 1, 5, "1. Mai Kundgebung",
         "a no-break space after the date keeps the text whole"},
        {"1.5. \u00A01. Mai", 1, 5, "1. Mai", "... also after the blanks and dots passed over"},
        {"1.5.\u00A0\u00A01. Mai", 1, 5, "\u00A01. Mai", "only one mark is dropped"},
        {"", 1, 1, "", "empty text"},
    };
    for (const Row& r : rows) EXPECT_EQ(dayInfoFor(r.day, r.month, r.text), r.result) << r.why;
}

}  // namespace
