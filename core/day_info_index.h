#pragma once
// All day-info entries of a text found in one pass: what the lookup gives for every day,
// and the entry of every line that names a day. Agrees with dayInfoFor on every text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// How an entry's date is written, in the two forms the lookup looks for: "3.1" (Plain,
// looked for first through the whole text) and "3.01" or "03.01" (ZeroMonth, found only
// when no Plain key of the day stands anywhere).
enum class DateForm { Plain, ZeroMonth };

struct DayInfoEntry {
    int day = 0;    // 1..31
    int month = 0;  // 1..12
    DateForm form = DateForm::Plain;
    std::size_t lineStart = 0;  // where the entry's line begins (lines end at CR or LF)
    std::string text;           // what the lookup gives from this entry
};

// Every date key of `text` that the lookup accepts, in text order, with its text.
std::vector<DayInfoEntry> dayInfoEntries(std::string_view text);

class DayInfoIndex {
public:
    explicit DayInfoIndex(std::string_view text);

    // The entry the lookup prints for day.month (day 1..31, month 1..12), nullptr when none:
    // its text is dayInfoFor(day, month, text).
    const DayInfoEntry* printed(int day, int month) const;

    // The text of each line that names day.month, as the lookup reads that line alone,
    // in line order; empty texts included.
    std::vector<std::string> lineTexts(int day, int month) const;

private:
    static std::size_t slotOf(int day, int month)
    {
        return static_cast<std::size_t>((month - 1) * 31 + day - 1);
    }

    std::vector<DayInfoEntry> m_entries;
    std::array<std::vector<std::size_t>, 12 * 31> m_byDay;  // entry positions, text order
};

}  // namespace core
