#pragma once
// The .kal calendar file: reading and writing one calendar document, the default file,
// and what a save over a file that was read damaged must keep.
#include "document/calendar_document.h"
#include "document/file_problem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

inline constexpr std::string_view DefaultCalendarFileName = "Default.kal";
inline constexpr std::string_view CalendarFileVersion = "1.4";
inline constexpr std::string_view BlockEndLine = "-1";

// The file state that lives from one load or save to the next.
struct CalendarFileState {
    std::string documentFileName;  // last name chosen in the selector (empty after a
                                   // cancelled one), or the default file's name
    std::string fileVersionTag;    // line 1 of the last file read
    std::string reservedLine;      // last reserved line read; written to lines 8..17
    std::string saveProposal;      // what the save selector proposed last
    // Files read damaged or not at all (absolute): the first save over one of them keeps
    // the old contents as a backup (file_backup.h); the program asks first.
    std::vector<std::filesystem::path> damagedFiles;
};

// The part of `path` after its last "\" or "/" (both count as separators here, so that
// names from old files and from this system split alike); the whole path when it has none.
std::string fileNamePart(std::string_view path);

// Every character of the document that the file would not read back unchanged, one
// entry per field and character, in file order. Empty when the document saves losslessly.
std::vector<UnsavableCharacter> findUnsavableCharacters(const CalendarDocument& doc,
                                                        const CalendarFileState& state);

// Reads the file at `path` into `doc`: empties the 30 slots, then fills them, the two
// alignments and the two print switches. The fonts in lines 6 and 7 are passed over like
// the reserved lines, so loading never changes the fonts. Lines may end in LF or CR LF
// and be of any length. Control characters in a few lines (a damaged file) are dropped
// from them and everything else is read, with a DamagedLines notice; a file where more
// than a quarter of the lines read hold them is no calendar file (NotText).
// The file is read into a copy: on any problem (not found, not readable, not text, ends
// early, block without "-1") `doc` is unchanged. On success state.fileVersionTag and, for
// version 1.4 files, state.reservedLine are set. A file that exists but was read damaged
// or not at all joins state.damagedFiles; one read completely leaves it.
LoadResult readCalendarFile(const std::filesystem::path& path, CalendarDocument& doc,
                            CalendarFileState& state);

// Fails with TooMuchTextToWrite (for `path`, at the line with the most text) when the
// file of `doc` would hold more text than readCalendarFile takes (MaxTextBytes).
// writeCalendarFile refuses such a document; callers that change the document (an
// import) ask first and leave it as it was.
core::Outcome checkCalendarFileLimit(const CalendarDocument& doc, const CalendarFileState& state,
                                     std::string_view path = {});

// Writes the 49 lines of a version 1.4 file, CR LF, Windows-1252, to a temporary file
// beside `path` and renames it over `path` when complete; on failure an existing file is
// left as it was. With UnsavablePolicy::Refuse nothing is written when
// findUnsavableCharacters reports anything; a document beyond the reader's limit
// (checkCalendarFileLimit) is never written (Failed, TooMuchTextToWrite). When `path`
// names one of state.damagedFiles, its contents are kept first as the backup
// backupPathOf(path) (older backups rotated); without the backup nothing is written
// (CannotKeepBackup).
SaveResult writeCalendarFile(const std::filesystem::path& path, const CalendarDocument& doc,
                             const CalendarFileState& state,
                             UnsavablePolicy policy = UnsavablePolicy::Refuse);

// The name of the default calendar file in `directory` (the current one when empty):
// "default.kal" compared without regard to case ("Default.kal" first, then "default.kal",
// then any other spelling in name order), plain files before names that belong to
// something else (which the reader then refuses with a message). Nothing when there is none.
std::optional<std::string> findDefaultCalendarFile(const std::filesystem::path& directory = {});

// Reads the default calendar file of `directory` (current when empty) without asking. state.documentFileName becomes the name found (in `directory`), or
// "Default.kal" when there is none (outcome NotFound, which at start-up is normal).
LoadResult loadDefaultCalendarFile(CalendarDocument& doc, CalendarFileState& state,
                                   const std::filesystem::path& directory = {});

// Whether writing to `path` replaces a file of state.damagedFiles that is still there.
bool replacesDamagedFile(const CalendarFileState& state, const std::filesystem::path& path);

// After a complete write to `path`: the file there is whole, no longer one of
// state.damagedFiles.
void noteWrittenWhole(CalendarFileState& state, const std::filesystem::path& path);

}  // namespace document
