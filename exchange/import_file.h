#pragma once
// Reading an address book (.vcf) or a calendar file (.ics) for the birthday import,
// whichever of the two the file holds.
#include "exchange/dated_entry.h"

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace exchange {

// The entries of the file, or a German sentence saying why it cannot be used (not
// found, not readable, too large, neither vCard nor iCalendar). The format is taken
// from the content, so a misnamed file is still read.
std::variant<std::vector<DatedEntry>, std::string>
readImportFile(const std::filesystem::path& path);

// The file selector's pattern for the import.
inline constexpr const char* ImportFilePattern = "*.vcf *.ics";

}  // namespace exchange
