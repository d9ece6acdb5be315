#pragma once
// What the two import targets require of the entries a reader gives and of their merge
// into a day-info text: nothing unbounded, every added line one line of valid UTF-8, the
// text only grows by the added lines, and a second import of the same entries adds
// nothing. A broken requirement aborts, so libFuzzer keeps the input.
#include "exchange/day_info_import.h"
#include "document/windows1252.h"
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
        require(entry.date.has_value() || entry.skip.has_value());
    }
}

// Merges `entries` into the day-info text `before` twice.
inline void checkMerge(const std::vector<exchange::DatedEntry>& entries, const std::string& before)
{
    std::string text = before;
    const exchange::ImportReport report = exchange::importDayInfo(text, entries);
    std::size_t added = 0;
    for (const std::string& line : report.addedLines) {
        require(line.find_first_of("\r\n") == std::string::npos);
        require(document::isValidUtf8(line));
        added += line.size() + 2;
    }
    require(text.starts_with(before) && text.size() <= before.size() + added);
    require(report.addedLines.size() + report.skipped.size() +
                static_cast<std::size_t>(report.alreadyPresent) ==
            entries.size());
    std::string again = text;
    require(exchange::importDayInfo(again, entries).addedLines.empty() && again == text);
    require(!exchange::describeImport(report, 5).empty());
}

}  // namespace fuzz
