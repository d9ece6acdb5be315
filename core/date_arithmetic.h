#pragma once
// Gregorian calendar primitives of one year: month lengths, weekdays, stepping dates.
#include <string_view>

namespace core {

// A day (1..31) and month (1..12) within the year being printed.
struct CalendarDate {
    int day = 0;
    int month = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// 0 = Sunday ... 6 = Saturday.
enum Weekday : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct WeekdayResult {
    bool valid = false;             // false for a triple that is not a date
    int number = 0;                 // weekday number, meaningful only when valid
    std::string_view abbreviation;  // "So".."Sa"; empty when not valid

    // True for a date that exists and falls on `weekday`.
    bool is(Weekday weekday) const { return valid && number == weekday; }
};

// 28, 29, 30 or 31; month numbers outside 1..12 give 31.
int daysInMonth(int month, int year);

// Validity test and weekday of day.month.year. Only the tests for February and the
// 30-day months are made: a day above 31 or below 1 counts as valid, as the renderers
// loop days 1..31 and rely on exactly this.
WeekdayResult weekdayOf(int day, int month, int year);

// Adds (subtracts) n >= 0 days, normalising across month ends within `year`.
// Stepping past 31 December or before 1 January is outside the contract: it runs on
// into months 13, 14, ... (0, -1, ...) of 31 days each, without looping or overflowing.
CalendarDate stepForward(CalendarDate date, int n, int year);
CalendarDate stepBackward(CalendarDate date, int n, int year);

}  // namespace core
