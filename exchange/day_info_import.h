#pragma once
// Adding imported birthdays, anniversaries and yearly events to the day-info text as
// lines the day-info lookup finds, without doubling lines that are already there.
#include "exchange/dated_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The day-info line of a usable entry: "3.4. Geburtstag Karl (1950)",
// "3.4. Geburtstag Karl" without a year, "12.6. Hochzeitstag Anna und Ben (1975)",
// "24.9. <summary>" for a yearly event.
std::string dayInfoLine(const DatedEntry& entry);

struct ImportReport {
    std::vector<std::string> addedLines;  // in the order they were appended
    int alreadyPresent = 0;               // entries whose line (date and text) was there
    std::vector<DatedEntry> skipped;      // entries with skip set, in file order
    // Added lines on a day that already had another entry: the lookup shows only the
    // first entry of a day, so these are not printed until the earlier one goes.
    std::vector<std::string> hiddenLines;
};

// Appends the lines of the usable entries to `dayInfoText` (lines separated by CR LF),
// sorted by month and day, each only when no line of the text (nor one added before)
// gives the same text for the same day.
ImportReport importDayInfo(std::string& dayInfoText, const std::vector<DatedEntry>& entries);

// The German summary for the user: how many lines were added, how many were already
// there, which entries were skipped and why, and the added lines that a day's earlier
// entry hides. Lines separated by "\n"; at most `listLimit` names per list (0: all).
std::string describeImport(const ImportReport& report, std::size_t listLimit = 0);

}  // namespace exchange
