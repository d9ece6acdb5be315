#pragma once
// The backup kept of a file before the program first replaces it after reading it damaged
// (or not at all): a copy beside it, so that nothing the user made is lost by a save.
#include "document/file_problem.h"

#include <filesystem>

namespace document {

// The name of the newest backup of `file`: "default.kal" -> "default.kal.bak", beside it.
std::filesystem::path backupPathOf(const std::filesystem::path& file);

// The name of the n-th older backup (n >= 1): "default.kal.bak.1", "default.kal.bak.2", ...
std::filesystem::path olderBackupPathOf(const std::filesystem::path& file, int n);

// Copies the current contents of `file` (links followed) to backupPathOf(file). Backups
// already there are rotated first, none is overwritten: "NAME.bak" becomes "NAME.bak.1",
// "NAME.bak.1" becomes "NAME.bak.2", and so on up to the first free number. The copy is
// on the disk when this returns. The backup's path comes back, or the problem
// (CannotKeepBackup with the errno; `file` itself is never changed).
core::Result<std::filesystem::path> keepBackupOf(const std::filesystem::path& file, FileKind kind);

}  // namespace document
