#include "core/date_arithmetic.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace core {
namespace {

constexpr std::array<std::string_view, 7> WeekdayAbbreviation = {"So", "Mo", "Di", "Mi",
                                                                 "Do", "Fr", "Sa"};

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The validity test makes its own leap test through the truncated century; for whole
// years it agrees with isLeapYear.
bool isWeekdayLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || (year / 100) % 4 == 0);
}

bool isNonDate(int day, int month, int year)
{
    bool thirtyDayMonth = month == 2 || month == 4 || month == 6 || month == 9 || month == 11;
    if (day > 30 && thirtyDayMonth) return true;
    if (month == 2 && day > 29) return true;
    return month == 2 && day == 29 && !isWeekdayLeapYear(year);
}

int clampToInt(std::int64_t value)
{
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

int daysInMonth(int month, int year)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

WeekdayResult weekdayOf(int day, int month, int year)
{
    if (isNonDate(day, month, year)) return {};
    // Zeller-type congruence with the months counted from March, in double precision
    // like every number of the program.
    double m = static_cast<double>(month) - 2;
    double century = std::trunc(static_cast<double>(year) / 100);
    double yy = static_cast<double>(year % 100);
    if (m <= 0) {
        m += 12;
        yy -= 1;
    }
    if (yy < 0) {
        yy = 99;
        century -= 1;
    }
    double w = std::floor(2.6 * m - 0.2) + day + std::floor(yy / 4 + yy) + std::floor(century / 4) -
               2 * century;
    // Adding 7 until w is not negative and then taking w modulo 7 is the residue in 0..6;
    // fmod keeps that from looping for far-off years.
    w = std::fmod(w, 7.0);
    if (w < 0) w += 7;
    int number = static_cast<int>(w);
    return {true, number, WeekdayAbbreviation[static_cast<std::size_t>(number)]};
}

CalendarDate stepForward(CalendarDate date, int n, int year)
{
    std::int64_t day = static_cast<std::int64_t>(date.day) + n;
    int month = date.month;
    while (month <= 12 && day > daysInMonth(month, year)) {
        day -= daysInMonth(month, year);
        ++month;
    }
    // Beyond December (outside the contract) every month has 31 days.
    if (month > 12 && day > 31) {
        std::int64_t months = (day - 1) / 31;
        day -= months * 31;
        month = clampToInt(month + months);
    }
    return {static_cast<int>(day), month};
}

CalendarDate stepBackward(CalendarDate date, int n, int year)
{
    std::int64_t day = static_cast<std::int64_t>(date.day) - n;
    int month = date.month;
    while (month > 1 && day < 1) {
        --month;
        day += daysInMonth(month, year);
    }
    // Before January (outside the contract) every month has 31 days.
    if (month <= 1 && day < 1) {
        std::int64_t months = (31 - day) / 31;
        day += months * 31;
        month = clampToInt(month - months);
    }
    return {static_cast<int>(day), month};
}

}  // namespace core
