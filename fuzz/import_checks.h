#pragma once
// What the two import targets require of the entries a reader gives and of their merge
// into a day-info text: nothing unbounded, every added line one line of valid UTF-8 that
// the file can hold, each line giving back exactly the title it was written for, every
// day that printed a text before printing the same text after, the text growing only by
// the added lines, and a second import of the same entries adding nothing. A broken
// requirement aborts, so libFuzzer keeps the input.
#include "core/day_info_index.h"
#include "core/holiday_calendar.h"
#include "document/text_file.h"
#include "document/windows1252.h"
#include "exchange/day_info_import.h"
#include "exchange/storable_text.h"
#include "exchange/text_decoding.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

inline void require(bool condition)
{
    if (!condition) std::abort();
}

// The most a file of `size` bytes may give: one entry per `bytesPerEntry` bytes, and no
// name longer than `nameBytesPerByte` bytes per input byte.
struct ImportBounds {
    std::size_t bytesPerEntry;
    std::size_t nameBytesPerByte;
};

inline void checkBounded(const std::vector<exchange::DatedEntry>& entries, std::size_t size,
                         ImportBounds bounds)
{
    require(entries.size() <= size / bounds.bytesPerEntry + 1);
    for (const exchange::DatedEntry& entry : entries) {
        require(entry.name.size() <= bounds.nameBytesPerByte * size + 16);
        require(entry.name.find_first_of("\r\n") == std::string::npos);
        require(document::isValidUtf8(entry.name));
        require(document::isValidUtf8(entry.label));
        require(entry.date.has_value() || entry.skip.has_value());
    }
}

// The texts every day prints, from the lookup itself.
inline std::vector<std::string> printedDays(const std::string& text)
{
    std::vector<std::string> days;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day) days.push_back(core::dayInfoFor(day, month, text));
    return days;
}

// An added line: a date key, a blank or the whole-text mark, and a text the file holds
// that the lookup gives back whole for the line's own day.
inline void checkAddedLine(const std::string& line)
{
    require(line.find_first_of("\r\n") == std::string::npos);
    require(document::isValidUtf8(line));
    std::vector<document::UnsavableCharacter> unsavable;
    document::collectUnsavable(line, document::LineKind::Block, document::FileKind::CalendarFile,
                               31, unsavable);
    require(unsavable.empty());
    const std::vector<core::DayInfoEntry> entries = core::dayInfoEntries(line);
    require(!entries.empty());
    const core::DayInfoEntry& own = entries.front();
    const std::string text = core::dayInfoFor(own.day, own.month, line);
    require(line.ends_with(text) && !text.empty());
    const std::string key = line.substr(0, line.size() - text.size());
    require(key.ends_with(" ") || key.ends_with(core::WholeTextMark));
}

inline std::string withoutEndBlanks(std::string text)
{
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view blank : {std::string_view(" "), core::WholeTextMark}) {
            if (text.starts_with(blank)) text.erase(0, blank.size()), trimmed = true;
            if (text.ends_with(blank)) text.erase(text.size() - blank.size()), trimmed = true;
        }
    }
    return text;
}

// A yearly event the readers took gives its title, made storable, on its day; unless the
// import said why not.
inline void checkTitleKept(const exchange::DatedEntry& entry, const exchange::ImportReport& report,
                           const core::DayInfoIndex& index)
{
    if (entry.skip || !entry.date || entry.occasion != exchange::Occasion::YearlyEvent) return;
    for (const exchange::DatedEntry& skipped : report.skipped)
        if (skipped.name == entry.name && skipped.date == entry.date) return;
    const std::string title = withoutEndBlanks(exchange::storableText(entry.name).text);
    bool found = false;
    for (std::string text : index.lineTexts(entry.date->day, entry.date->month)) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        found = found || text == title;
    }
    require(found);
}

// Merges `entries` into the day-info text `before` twice.
inline void checkMerge(const std::vector<exchange::DatedEntry>& entries, const std::string& before)
{
    std::string text = before;
    const exchange::ImportReport report = exchange::importDayInfo(text, entries);
    require(report.changedDays.empty());
    std::size_t added = 0;
    for (const std::string& line : report.addedLines) {
        checkAddedLine(line);
        added += line.size() + 2;
    }
    require(text.starts_with(before) && text.size() <= before.size() + added);
    require(report.addedLines.size() + report.skipped.size() +
                static_cast<std::size_t>(report.alreadyPresent) ==
            entries.size());
    // Checked with the lookup, independently of the index the import uses.
    const std::vector<std::string> was = printedDays(before);
    const std::vector<std::string> is = printedDays(text);
    for (std::size_t i = 0; i < was.size(); ++i) require(was[i].empty() || was[i] == is[i]);
    const core::DayInfoIndex index(text);
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day) {
            const core::DayInfoEntry* printed = index.printed(day, month);
            require((printed ? printed->text : std::string()) ==
                    is[static_cast<std::size_t>((month - 1) * 31 + day - 1)]);
        }
    for (const exchange::DatedEntry& entry : entries) checkTitleKept(entry, report, index);
    std::string again = text;
    require(exchange::importDayInfo(again, entries).addedLines.empty() && again == text);
    require(!exchange::describeImport(report, 5).empty());
}

}  // namespace fuzz
