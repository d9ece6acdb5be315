#include "core/date_arithmetic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace {

using core::CalendarDate;
using core::daysInMonth;
using core::stepBackward;
using core::stepForward;
using core::weekdayOf;
namespace chr = std::chrono;

TEST(DaysInMonth, FollowsTheGregorianLeapRule)
{
    struct Row {
        int month, year, days;
    } rows[] = {
        {2, 1900, 28},  // divisible by 100, not by 400
        {2, 2000, 29},  // divisible by 400
        {2, 1996, 29},  {2, 1995, 28},  {4, 1995, 30},
        {12, 1995, 31}, {13, 1995, 31},  // outside 1..12: 31, as the stepping relies on
        {0, 1995, 31},
    };
    for (const Row& r : rows)
        EXPECT_EQ(daysInMonth(r.month, r.year), r.days) << r.month << "/" << r.year;
}

// Every day 1..31 of every month of the years 1..9999 (all years a calendar can be drawn
// for) against the standard library's proleptic Gregorian calendar.
TEST(WeekdayOf, AgreesWithStdChronoForEveryDateOfTheYears1To9999)
{
    static constexpr std::string_view Abbreviation[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    int mismatches = 0;
    for (int year = 1; year <= 9999 && mismatches < 10; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned day = 1; day <= 31; ++day) {
                chr::year_month_day date{chr::year{year}, chr::month{month}, chr::day{day}};
                core::WeekdayResult r =
                    weekdayOf(static_cast<int>(day), static_cast<int>(month), year);
                if (r.valid != date.ok()) {
                    ADD_FAILURE() << day << "." << month << "." << year << " validity";
                    ++mismatches;
                    continue;
                }
                if (!r.valid) {
                    EXPECT_TRUE(r.abbreviation.empty());
                    continue;
                }
                unsigned expected = chr::weekday{chr::sys_days{date}}.c_encoding();
                if (r.number != static_cast<int>(expected) ||
                    r.abbreviation != Abbreviation[expected]) {
                    ADD_FAILURE() << day << "." << month << "." << year << " gives " << r.number;
                    ++mismatches;
                }
            }
        }
    }
}

TEST(WeekdayOf, ListedDates)
{
    struct Row {
        int day, month, year;
        bool valid;
        int number;
        std::string_view abbreviation;
    } rows[] = {
        {1, 1, 2000, true, 6, "Sa"},  {24, 12, 1995, true, 0, "So"}, {29, 2, 1900, false, 0, ""},
        {29, 2, 2000, true, 2, "Di"}, {31, 4, 1995, false, 0, ""},   {30, 2, 1996, false, 0, ""},
        {31, 1, 1995, true, 2, "Di"},
    };
    for (const Row& r : rows) {
        core::WeekdayResult w = weekdayOf(r.day, r.month, r.year);
        EXPECT_EQ(w.valid, r.valid) << r.day << "." << r.month << "." << r.year;
        if (r.valid) {
            EXPECT_EQ(w.number, r.number) << r.day << "." << r.month << "." << r.year;
        }
        EXPECT_EQ(w.abbreviation, r.abbreviation) << r.day << "." << r.month << "." << r.year;
    }
}

// Only February and the 30-day months are tested; renderers rely on nothing else.
TEST(WeekdayOf, MakesNoOtherValidityTest)
{
    EXPECT_TRUE(weekdayOf(32, 1, 2000).valid);
    EXPECT_TRUE(weekdayOf(0, 3, 2000).valid);
    EXPECT_TRUE(weekdayOf(5, 13, 2000).valid);
}

TEST(WeekdayOf, FarOffYearsGiveAWeekdayWithoutLooping)
{
    for (int year : {INT_MAX, INT_MIN, -1, 0, 100000000}) {
        core::WeekdayResult r = weekdayOf(1, 1, year);
        ASSERT_TRUE(r.valid);
        EXPECT_GE(r.number, 0);
        EXPECT_LE(r.number, 6);
    }
}

TEST(Stepping, CrossesMonthEndsWithinTheYear)
{
    struct Row {
        CalendarDate from;
        int n;
        bool forward;
        int year;
        CalendarDate to;
    } rows[] = {
        {{17, 4}, 48, false, 1995, {28, 2}},  // common year: never day 0 of March
        {{17, 4}, 48, false, 1996, {29, 2}},  // leap year
        {{3, 4}, 3, false, 1995, {31, 3}},    {{22, 3}, 60, true, 1995, {21, 5}},
        {{28, 2}, 1, true, 1996, {29, 2}},    {{28, 2}, 1, true, 1995, {1, 3}},
        {{24, 12}, 0, false, 1995, {24, 12}},
    };
    for (const Row& r : rows) {
        CalendarDate got =
            r.forward ? stepForward(r.from, r.n, r.year) : stepBackward(r.from, r.n, r.year);
        EXPECT_EQ(got, r.to) << r.from.day << "." << r.from.month << (r.forward ? " + " : " - ")
                             << r.n;
    }
}

// Outside the contract: past the year end the months run on with 31 days each, without
// overflow or a long loop.
TEST(Stepping, HugeStepsStayDefined)
{
    CalendarDate far = stepForward({1, 1}, INT_MAX, 2000);
    EXPECT_GE(far.day, 1);
    EXPECT_LE(far.day, 31);
    EXPECT_GT(far.month, 12);
    CalendarDate back = stepBackward({1, 1}, INT_MAX, 2000);
    EXPECT_GE(back.day, 1);
    EXPECT_LE(back.day, 31);
    EXPECT_LT(back.month, 1);
    EXPECT_EQ(stepForward({31, 12}, 1, 2000), (CalendarDate{1, 13}));
    EXPECT_EQ(stepBackward({1, 1}, 1, 2000), (CalendarDate{31, 0}));
}

}  // namespace
