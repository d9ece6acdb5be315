#pragma once
// "kalender.par": the 200 ParameterLines with the holiday settings, one per line.
#include "document/calendar_document.h"
#include "document/file_problem.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace document {

inline constexpr std::string_view ParameterFileName = "kalender.par";

// Reads lines 1..200 of the file into the ParameterLines. A missing file is normal:
// NotFound, lines unchanged. A file that is not readable or not text: Failed, lines
// unchanged. A file of fewer than 200 lines: its lines are taken, the missing ones
// become empty (as if the file were missing there) and the outcome is LoadedIncomplete
// with the problem naming the first missing line. Lines of any length; further lines
// are ignored.
LoadResult readParameterFile(CalendarDocument& doc,
                             const std::filesystem::path& path = ParameterFileName);

// Lines whose text would not read back unchanged (see findUnsavableCharacters).
std::vector<UnsavableCharacter> findUnsavableParameterCharacters(const CalendarDocument& doc);

// Writes the 200 lines, CR LF, Windows-1252, through a temporary file renamed over the
// target when complete. Refuse writes nothing when there are unsavable characters; lines
// beyond the reader's limit are never written (Failed, TooMuchTextToWrite).
SaveResult writeParameterFile(const CalendarDocument& doc,
                              const std::filesystem::path& path = ParameterFileName,
                              UnsavablePolicy policy = UnsavablePolicy::Refuse);

}  // namespace document
