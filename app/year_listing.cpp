/*
 * Lists a year date by date and finds the day-info lines that never show up in it. Both jobs walk
 * the same real dates through forEachDate and ask core::dayInfoFor for the text, so the check
 * follows the same lookup as the listing.
 */
#include "app/year_listing.h"

#include "core/biorhythm.h"
#include "core/date_arithmetic.h"
#include "core/holiday_calendar.h"

#include <cstdio>

namespace app {

namespace {

std::string dateText(int day, int month, int year)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", day, month, year);
    return buffer;
}

// Calls visit(day, month) in calendar order and cannot be stopped early.
template <typename Visit>
void forEachDate(int year, Visit visit)
{
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= core::daysInMonth(month, year); ++day) visit(day, month);
}

// Splits at line feeds and drops one carriage return before each: "a\r\nb" gives "a" and "b". Text
// ending in a line feed gives a last empty line.
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // Without this, end + 1 would wrap to 0 at the last line and the loop would never end.
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

void writeYearListing(const document::CalendarDocument& doc, int year, std::ostream& out)
{
    const core::MovableFeasts feasts = core::computeYear(year);
    const core::HolidaySelection selection = doc.holidaySelection();
    const core::Birthday birthday = doc.birthday();
    forEachDate(year, [&](int day, int month) {
        out << dateText(day, month, year) << '\t' << core::weekdayOf(day, month, year).abbreviation
            << '\t' << core::holidayName(day, month, feasts, selection) << '\t'
            << core::observanceName(day, month, feasts) << '\t'
            << core::dayInfoFor(day, month, doc.dayInfoText());
        if (doc.biorhythm()) {
            for (int level : core::biorhythmLevels(day, month, year, birthday))
                out << '\t' << level;
        } else {
            // Four tabs stand for the four levels, so a row has nine fields with or without them.
            out << "\t\t\t\t";
        }
        out << '\n';
    });
}

// Tries each line alone, so that another line's text for the same date cannot hide a failure. 31
// April is never visited, so a line for it ends up in the result.
std::vector<std::string> unmatchedDayInfoLines(std::string_view dayInfoText, int year)
{
    std::vector<std::string> unmatched;
    for (const std::string& line : splitLines(dayInfoText)) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        bool found = false;
        forEachDate(year, [&](int day, int month) {
            // After the first hit the lookup is skipped for the remaining dates.
            found = found || !core::dayInfoFor(day, month, line).empty();
        });
        if (!found) unmatched.push_back(line);
    }
    return unmatched;
}

}  // namespace app
