#pragma once
// Adding imported birthdays, anniversaries and yearly events to the day-info text as
// lines the day-info lookup finds, without doubling lines that are already there. What
// printed before an import prints after it: a new entry on a day that already has one is
// written in a form the lookup finds after the existing one, and the import compares the
// lookups of every day before and after.
#include "core/day_info_index.h"
#include "core/problem.h"
#include "document/calendar_document.h"
#include "document/calendar_file.h"
#include "exchange/dated_entry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The text an entry gives on its day, as read from the file: "Geburtstag Karl (1950)",
// "Geburtstag Karl" without a year, "Hochzeitstag Anna und Ben (2000)", "<label> Eva",
// the summary of a yearly event.
std::string entryText(const DatedEntry& entry);

// The line that gives exactly `text` (one line, no leading or trailing blank) for
// day.month: "3.4. Geburtstag Karl" in the Plain form, "03.04. Geburtstag Karl" in the
// ZeroMonth form. Before a text that starts with a digit, dot, slash or blank the
// lookup's WholeTextMark stands in place of the blank.
std::string dayInfoLine(int day, int month, core::DateForm form, std::string_view text);

// An added line the lookup does not print, because its day already has an entry.
struct HiddenLine {
    std::string line;
    int day = 0;
    int month = 0;
    std::string text;   // what the line would print
    std::string shown;  // what the lookup prints on that day
};

// A text changed on the way into the file (see storableText).
struct RewrittenText {
    std::string read;
    std::string written;
};

struct ImportReport {
    std::vector<std::string> addedLines;  // in the order they were appended
    int alreadyPresent = 0;               // entries whose text a line gives for their day
    std::vector<DatedEntry> skipped;      // entries with skip set, in file order
    std::vector<HiddenLine> hiddenLines;  // in the order they were appended
    std::vector<RewrittenText> rewritten;
    // Days ("3.1.") whose printed text the merge would have changed. Not empty only if the
    // merge went wrong; then nothing was added and the text is as it was.
    std::vector<std::string> changedDays;
};

// Appends the lines of the usable entries to `dayInfoText` (lines separated by CR LF),
// sorted by month and day, each only when no line of the text (nor one added before)
// gives the same text for the same day. Every day that prints a text before prints the
// same text after; an entry that would change that is skipped (WouldHideDay), one with
// characters the file cannot hold is made storable or skipped (Unwritable). Linear in the
// size of the text and the number of entries.
ImportReport importDayInfo(std::string& dayInfoText, const std::vector<DatedEntry>& entries);

// The days ("3.1.", in calendar order) on which the lookup prints a text in `before` and
// not the same text in `after`.
std::vector<std::string> changedDays(const core::DayInfoIndex& before,
                                     const core::DayInfoIndex& after);

// The German summary for the user: how many lines were added, how many were already
// there, which entries were skipped and why, which texts were changed to fit the file,
// and the added lines that a day's earlier entry keeps from print. Lines separated by
// "\n"; at most `listLimit` entries per list (0: all).
std::string describeImport(const ImportReport& report, std::size_t listLimit = 0);

// Whether the file had entries to write and not one of them could be written (every
// such entry was skipped for its characters or for the day it would hide, or the merge
// was undone because it changed a day).
bool nothingWritable(const ImportReport& report);

struct DocumentImport {
    ImportReport report;
    // Failed (ImportProblem::TooMuchText) when the calendar file of the result could not
    // be read back: then the document is unchanged.
    core::Outcome taken;
};

// Imports `entries` into the document's day-info text, but only when the calendar file of
// the result stays within what the reader takes (document::checkCalendarFileLimit).
DocumentImport importIntoDocument(document::CalendarDocument& doc,
                                  const document::CalendarFileState& state,
                                  const std::vector<DatedEntry>& entries);

}  // namespace exchange
