#pragma once
// Reading an address book (.vcf) or a calendar file (.ics) for the birthday import,
// whichever of the two the file holds.
#include "core/problem.h"
#include "document/calendar_document.h"
#include "exchange/dated_entry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace exchange {

// The entries of the file, or why it cannot be used (ImportProblem: not found, not a
// file, not readable, too large, neither vCard nor iCalendar). The format is taken from
// the content, so a misnamed file is still read. A calendar's series are checked against
// `calendarYear` (1..9999, see readICalendarEntries).
core::Result<std::vector<DatedEntry>> readImportFile(const std::filesystem::path& path,
                                                     int calendarYear);

// The year an import checks series against: the document's calendar year when it is one
// (1..9999), else the current year.
int importYearOf(const document::CalendarDocument& doc);

// The file selector's pattern for the import.
inline constexpr const char* ImportFilePattern = "*.vcf *.ics";

}  // namespace exchange
