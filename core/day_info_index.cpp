#include "core/day_info_index.h"

#include "core/holiday_calendar.h"

#include <optional>

namespace core {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of 1 or 2 digits without a leading zero, nothing for any other text.
std::optional<int> plainNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The day of a key whose dot is at `dot`: the last one or two digits before it, written
// without a leading zero, with no digit 1 to 9 right before them (a 0 there is a leading
// zero, as in "03.01"). At most one of the two lengths qualifies.
std::optional<int> dayBefore(std::string_view text, std::size_t dot)
{
    for (std::size_t length = 1; length <= 2 && length <= dot; ++length) {
        const std::size_t start = dot - length;
        if (!isDigit(text[start])) return std::nullopt;
        const bool touched = start > 0 && text[start - 1] >= '1' && text[start - 1] <= '9';
        const std::optional<int> day = plainNumber(text.substr(start, length));
        if (day && !touched) return *day >= 1 && *day <= 31 ? day : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::vector<DayInfoEntry> dayInfoEntries(std::string_view text)
{
    std::vector<DayInfoEntry> entries;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') lineStart = i + 1;
        if (text[i] != '.') continue;
        const std::optional<int> day = dayBefore(text, i);
        if (!day) continue;
        // The key's month takes every digit after the dot: a digit right after the key
        // refuses it ("1.1" in "1.12").
        std::size_t end = i + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        std::string_view digits = text.substr(i + 1, end - i - 1);
        const DateForm form = digits.starts_with('0') ? DateForm::ZeroMonth : DateForm::Plain;
        if (form == DateForm::ZeroMonth) digits.remove_prefix(1);
        const std::optional<int> month = plainNumber(digits);
        if (!month || *month > 12) continue;
        entries.push_back({*day, *month, form, lineStart, dayInfoTextAfterKey(text, end)});
    }
    return entries;
}

DayInfoIndex::DayInfoIndex(std::string_view text) : m_entries(dayInfoEntries(text))
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_byDay[slotOf(m_entries[i].day, m_entries[i].month)].push_back(i);
}

const DayInfoEntry* DayInfoIndex::printed(int day, int month) const
{
    const DayInfoEntry* zeroMonth = nullptr;
    for (std::size_t i : m_byDay[slotOf(day, month)]) {
        if (m_entries[i].form == DateForm::Plain) return &m_entries[i];
        if (!zeroMonth) zeroMonth = &m_entries[i];
    }
    return zeroMonth;
}

std::vector<std::string> DayInfoIndex::lineTexts(int day, int month) const
{
    // Per line the same choice as the lookup makes for the whole text.
    std::vector<std::string> texts;
    const DayInfoEntry* chosen = nullptr;
    for (std::size_t i : m_byDay[slotOf(day, month)]) {
        const DayInfoEntry& entry = m_entries[i];
        if (chosen && chosen->lineStart != entry.lineStart) {
            texts.push_back(chosen->text);
            chosen = nullptr;
        }
        if (!chosen || (chosen->form == DateForm::ZeroMonth && entry.form == DateForm::Plain))
            chosen = &entry;
    }
    if (chosen) texts.push_back(chosen->text);
    return texts;
}

}  // namespace core
