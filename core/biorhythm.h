#pragma once
// The four biorhythm bar levels of a day.
#include <array>

namespace core {

// Birthday as read with numberFromText from the print dialog's fields (any values,
// empty fields are 0).
struct Birthday {
    double day = 0;
    double month = 0;
    double year = 0;
};

// Days from the birthday to day.month.year, counted as the bars have always counted them:
// whole years between, the rest of the birth year, the months of the current year, the
// days. Exact for a birthday before the date; any other values are counted by the same
// steps (a year that is not a whole number is never a leap year, a month outside 1..12
// has 31 days). Counted arithmetically, so far-off years take no longer than near ones.
// NaN when a birthday field is not finite.
double daysOfLife(int day, int month, int year, const Birthday& birthday);

// Levels 0..30 (15 is the zero line) of the 23-, 28-, 33- and 38-day cycles in this order:
// Körper, Gefühl, Intellekt, Feinsinn. A day count that is not finite gives 15 for all four.
std::array<int, 4> biorhythmLevels(int day, int month, int year, const Birthday& birthday);

}  // namespace core
