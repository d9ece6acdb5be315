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

// Days from the birthday to day.month.year, counted as the bars have always counted them.
double daysOfLife(int day, int month, int year, const Birthday& birthday);

// Levels 0..30 (15 is the zero line) of the 23-, 28-, 33- and 38-day cycles in this order:
// Körper, Gefühl, Intellekt, Feinsinn.
std::array<int, 4> biorhythmLevels(int day, int month, int year, const Birthday& birthday);

}  // namespace core
