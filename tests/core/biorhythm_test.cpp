#include "core/biorhythm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace {

using core::biorhythmLevels;
using core::Birthday;
using core::daysOfLife;
namespace chr = std::chrono;

double yearOf(const chr::year_month_day& d)
{
    return static_cast<int>(d.year());
}
double monthOf(const chr::year_month_day& d)
{
    return static_cast<unsigned>(d.month());
}
double dayOf(const chr::year_month_day& d)
{
    return static_cast<unsigned>(d.day());
}

std::string text(chr::sys_days days)
{
    chr::year_month_day d{days};
    return std::to_string(unsigned(d.day())) + "." + std::to_string(unsigned(d.month())) + "." +
           std::to_string(int(d.year()));
}

double chronoDaysOfLife(chr::sys_days birthday, chr::sys_days date)
{
    chr::year_month_day b{birthday}, d{date};
    return daysOfLife(static_cast<int>(dayOf(d)), static_cast<int>(monthOf(d)),
                      static_cast<int>(yearOf(d)), {dayOf(b), monthOf(b), yearOf(b)});
}

TEST(DaysOfLife, IsTheExactDayCountForABirthdayBeforeTheDate)
{
    EXPECT_EQ(daysOfLife(5, 2, 1995, {10, 3, 1990}), 1793);
    EXPECT_EQ(daysOfLife(10, 3, 1990, {10, 3, 1990}), 0);
    // Birth year earlier and a date in January: the rest of the birth month and January.
    EXPECT_EQ(daysOfLife(3, 1, 2001, {20, 12, 2000}), 14);

    const chr::sys_days firstDate = chr::year{2001} / 1 / 1;
    int mismatches = 0;
    for (chr::sys_days b = chr::year{1900} / 1 / 1; b < firstDate && mismatches < 10;
         b += chr::days{13})
        for (chr::sys_days d = firstDate; d < chr::sys_days{chr::year{2004} / 1 / 1};
             d += chr::days{17})
            if (chronoDaysOfLife(b, d) != static_cast<double>((d - b).count())) {
                ADD_FAILURE() << text(b) << " to " << text(d);
                ++mismatches;
            }
    // Birthday and date in the same year.
    for (chr::sys_days d = firstDate; d < chr::sys_days{chr::year{2002} / 1 / 1}; d += chr::days{5})
        for (chr::sys_days b = firstDate; b <= d; b += chr::days{3})
            EXPECT_EQ(chronoDaysOfLife(b, d), static_cast<double>((d - b).count()))
                << text(b) << " to " << text(d);
}

// Years are counted, not walked: a birthday a billion years back takes no time, and 400
// years more are exactly 146097 days more.
TEST(DaysOfLife, FarOffBirthYearsAreCountedArithmetically)
{
    double far = daysOfLife(1, 6, 2000, {1, 1, -1e9});
    double nearer = daysOfLife(1, 6, 2000, {1, 1, -1e9 + 400});
    ASSERT_TRUE(std::isfinite(far));
    EXPECT_EQ(far - nearer, 146097);
    // A month far outside 1..12 counts 31 days for each step without looping.
    EXPECT_TRUE(std::isfinite(daysOfLife(1, 6, 2000, {1, -1e15, 1990})));
    EXPECT_TRUE(
        std::isnan(daysOfLife(1, 6, 2000, {std::numeric_limits<double>::infinity(), 1, 1990})));
}

TEST(BiorhythmLevels, KnownDayCounts)
{
    // N = 1793 (10 March 1990 to 5 February 1995) and N = 1, N = 0.
    EXPECT_EQ(biorhythmLevels(5, 2, 1995, {10, 3, 1990}), (std::array<int, 4>{10, 18, 27, 28}));
    EXPECT_EQ(biorhythmLevels(11, 3, 1990, {10, 3, 1990}), (std::array<int, 4>{19, 18, 17, 17}));
    EXPECT_EQ(biorhythmLevels(10, 3, 1990, {10, 3, 1990}), (std::array<int, 4>{15, 15, 15, 15}));
}

TEST(BiorhythmLevels, StayWithin0To30ForAnyBirthday)
{
    const double inf = std::numeric_limits<double>::infinity();
    const Birthday birthdays[] = {
        {0, 0, 0},           // empty fields
        {31, 12, 2100},      // after the date
        {1.5, 2.5, 1990.5},  // not whole numbers
        {1, 1, -1.7e308},    // the far end of the number range
        {inf, 1, 1990},      // not finite: the zero line
        {1, 1, std::nan("")},
    };
    for (const Birthday& b : birthdays)
        for (int level : biorhythmLevels(15, 6, 2000, b)) {
            EXPECT_GE(level, 0) << b.day << "." << b.month << "." << b.year;
            EXPECT_LE(level, 30) << b.day << "." << b.month << "." << b.year;
        }
    EXPECT_EQ(biorhythmLevels(1, 1, 2000, {inf, 1, 1990}), (std::array<int, 4>{15, 15, 15, 15}));
}

}  // namespace
