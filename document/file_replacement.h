#pragma once
// The one rule by which the program replaces a file it writes (the calendar file, the
// parameter file, the PDF and PNG exports): through symbolic links to the file they name,
// never over a folder, device or pipe, never over a file the user may not write, via a
// temporary file beside the target that no one else can read before it is complete.
#include "document/file_problem.h"

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace document {

struct ReplaceTarget {
    std::filesystem::path file;  // the file to replace or create, links followed
    mode_t mode = 0644;          // permission bits the finished file gets
};

// Where a write to `path` goes. A symbolic link (also one that names a file not yet
// there) is followed to its end. Problems: NotAFileToReplace for a folder, device, pipe
// or socket; WriteProtected for a file without write permission (also for root, who could
// write it anyway: a 0444 file says it is not to be changed); CannotWrite for a link
// loop or a path that cannot be looked at (systemError).
core::Result<ReplaceTarget> replaceTargetFor(const std::filesystem::path& path, FileKind file);

// Creates an empty temporary file in the target's folder with a short name (a target
// name of the longest length still works) and no more permissions than the target will
// have. The descriptor (or -1 with errno set) and the temporary name come back.
int createTemporaryFor(const ReplaceTarget& target, std::filesystem::path& temporary);

// Finishes a replacement: gives the complete temporary file the target's permissions,
// flushes it to the disk, renames it over the target and flushes the folder, so the new
// contents survive a power cut. `fd` stays open (the caller closes it). On failure the
// target is unchanged; the temporary file is the caller's to remove.
core::Outcome moveIntoPlace(int fd, const std::filesystem::path& temporary,
                            const ReplaceTarget& target, std::string_view shownPath, FileKind file);

// The whole rule for a file written in one piece: `bytes` become the file at `path`.
core::Outcome replaceFileWith(const std::filesystem::path& path, FileKind file,
                              std::string_view bytes);

}  // namespace document
