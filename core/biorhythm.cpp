#include "core/biorhythm.h"

#include <cmath>

namespace core {
namespace {

bool isWhole(double value)
{
    return std::floor(value) == value;
}

// Leap test on the number as it stands: a year that is not a whole number is never
// divisible by 4. fmod is exact for doubles, so far-off years are tested correctly too.
bool isLeapYear(double year)
{
    if (!isWhole(year)) return false;
    return std::fmod(year, 4) == 0 && (std::fmod(year, 100) != 0 || std::fmod(year, 400) == 0);
}

// Month length for the birthday's numbers, which need not be whole or within 1..12.
double monthLength(double month, double year)
{
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    if (month == 2) return isLeapYear(year) ? 29 : 28;
    return 31;
}

// Leap years among the whole years 1..n (negative n: minus those in n+1..0), so that the
// count over any range is a difference of two values.
double leapYearsUpTo(double n)
{
    return std::floor(n / 4) - std::floor(n / 100) + std::floor(n / 400);
}

// How many values first, first + 1, ... stay <= last: the iterations of a counting loop.
double loopCount(double first, double last)
{
    if (first > last) return 0;
    return std::floor(last - first) + 1;
}

// Step 2: the whole years after the birth year and before the current one.
double wholeYearDays(double birthYear, int year)
{
    double first = birthYear + 1;
    double last = static_cast<double>(year) - 1;
    double count = loopCount(first, last);
    if (count == 0) return 0;
    double days = 365 * count;
    if (isWhole(first)) days += leapYearsUpTo(last) - leapYearsUpTo(first - 1);
    return days;
}

// Days of the whole month values first, first + 1, ... up to last in `year`: values
// outside 1..12 have 31 days. Counted, not looped, so any range is cheap.
double monthRangeDays(double first, double last, double year)
{
    double count = loopCount(first, last);
    if (count == 0) return 0;
    double days = 31 * count;
    if (!isWhole(first)) return days;  // no value is a month number
    double from = first < 1 ? 1 : first;
    double to = last > 12 ? 12 : last;
    for (double month = from; month <= to; ++month) days += monthLength(month, year) - 31;
    return days;
}

}  // namespace

double daysOfLife(int day, int month, int year, const Birthday& birthday)
{
    if (!std::isfinite(birthday.day) || !std::isfinite(birthday.month) ||
        !std::isfinite(birthday.year))
        return std::nan("");
    const double currentYear = year;
    const double monthBefore = static_cast<double>(month) - 1;
    double n = wholeYearDays(birthday.year, year);
    double lastMonth = birthday.year < currentYear ? 12 : monthBefore;
    n += monthRangeDays(birthday.month + 1, lastMonth, birthday.year);
    if (birthday.year < currentYear) n += monthRangeDays(1, monthBefore, currentYear);
    if (birthday.month == month && birthday.year == currentYear) return day - birthday.day;
    return n + monthLength(birthday.month, birthday.year) - birthday.day + day;
}

std::array<int, 4> biorhythmLevels(int day, int month, int year, const Birthday& birthday)
{
    static constexpr double AngleFactor[4] = {0.2731819698773733, 0.2243994752564138,
                                              0.19039955476301776, 0.16534698176788384};
    double n = daysOfLife(day, month, year, birthday);
    std::array<int, 4> levels{15, 15, 15, 15};
    if (!std::isfinite(n)) return levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<int>(std::floor(15 * std::sin(n * AngleFactor[i]) + 15));
    return levels;
}

}  // namespace core
