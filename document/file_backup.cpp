#include "document/file_backup.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace document {
namespace fs = std::filesystem;

namespace {

// A name that cannot even be looked at (too long, in a folder that cannot be read) is
// not taken; making the backup under it fails later with the reason.
bool nameTaken(const fs::path& path)
{
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    return !ec && type != fs::file_type::not_found;
}

// Moves every existing backup one number up, from the oldest to the newest, so that
// backupPathOf(file) is free afterwards. Returns 0 or an errno.
int rotateBackups(const fs::path& file)
{
    const fs::path newest = backupPathOf(file);
    if (!nameTaken(newest)) return 0;
    int free = 1;
    while (nameTaken(olderBackupPathOf(file, free))) ++free;
    for (int n = free; n > 1; --n) {
        if (::rename(olderBackupPathOf(file, n - 1).c_str(), olderBackupPathOf(file, n).c_str()))
            return errno;
    }
    if (::rename(newest.c_str(), olderBackupPathOf(file, 1).c_str())) return errno;
    return 0;
}

// Flushes the copy, so that it is on the disk before the original is replaced.
int syncFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

fs::path backupPathOf(const fs::path& file)
{
    fs::path backup = file;
    backup += std::string(BackupSuffix);
    return backup;
}

fs::path olderBackupPathOf(const fs::path& file, int n)
{
    fs::path backup = backupPathOf(file);
    backup += "." + std::to_string(n);
    return backup;
}

core::Result<fs::path> keepBackupOf(const fs::path& file, FileKind kind)
{
    const fs::path backup = backupPathOf(file);
    auto problem = [&](int error) {
        return fileProblem(
            FileProblemKind::CannotKeepBackup, kind,
            {.path = file.string(), .value = backup.filename().string(), .systemError = error});
    };
    if (const int error = rotateBackups(file)) return problem(error);
    std::error_code ec;
    // copy_file refuses to overwrite: a backup that appeared meanwhile is not lost either.
    if (!fs::copy_file(file, backup, fs::copy_options::none, ec))
        return problem(ec ? ec.value() : EEXIST);
    if (const int error = syncFile(backup)) return problem(error);
    return backup;
}

}  // namespace document
