/*
 * Replaces a file by filling a temporary one in the same folder and renaming it over the target.
 * replaceFileWith runs the steps in the order they need: replaceTargetFor settles the real file
 * and its mode, createTemporaryFor opens a new name beside it, writeAll fills that, and
 * moveIntoPlace swaps it in. The ReplaceTarget carries the mode from the first step to the last.
 * Up to the rename the target keeps its old contents, so a failure before it costs only the
 * temporary file.
 */
#include "document/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace document {
namespace fs = std::filesystem;

namespace {

// Symbolic links followed before a chain counts as a loop (the kernel's own limit).
constexpr int MaxLinkSteps = 40;

// The process's umask, read without changing it (umask() would, for a moment, for every
// thread); 022 where the kernel does not say.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    // Goes through the file word by word, so the value is simply the word after "Umask:". It is
    // octal: "0022" gives 022, and a new file then gets 0666 & ~022 = 0644.
    while (status >> key) {
        if (key == "Umask:") {
            unsigned mask = 022;
            if (status >> std::oct >> mask) return static_cast<mode_t>(mask & 0777);
            break;
        }
    }
    return 022;
}

// Follows `path` through symbolic links; `end` is the first name that is no link (or
// does not exist). Returns 0 or an errno.
int followLinks(const fs::path& path, fs::path& end, struct stat& info, bool& exists)
{
    fs::path current = path;
    for (int step = 0; step <= MaxLinkSteps; ++step) {
        if (::lstat(current.c_str(), &info) != 0) {
            // ENOENT is not an error here: for a link whose target is missing, `current` is
            // already that target, so the file is created there and the link stays.
            if (errno != ENOENT) return errno;
            end = current;
            exists = false;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            end = current;
            exists = true;
            return 0;
        }
        std::error_code ec;
        fs::path next = fs::read_symlink(current, ec);
        if (ec) return ec.value();
        // A relative link counts from the folder of the link, not from the working folder: "a/x"
        // pointing to "../b/y" goes on as "a/../b/y".
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return ELOOP;
}

void syncFolder(const fs::path& folder)
{
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot sync a folder; the rename has happened all the same.
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes)
{
    // write() may take only part of the bytes, so the rest is offered again until nothing is left;
    // a call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

core::Result<ReplaceTarget> replaceTargetFor(const fs::path& path, FileKind file)
{
    ReplaceTarget target;
    struct stat info {};
    bool exists = false;
    if (int error = followLinks(path, target.file, info, exists))
        return problemOf(FileProblemKind::CannotWrite, file, path.string(), error);
    if (!exists) {
        target.mode = static_cast<mode_t>(0666 & ~currentUmask());
        return target;
    }
    if (!S_ISREG(info.st_mode))
        return problemOf(FileProblemKind::NotAFileToReplace, file, path.string());
    // This must be tested here, because a rename needs write permission on the folder only and
    // would replace a read-only file without complaint.
    if ((info.st_mode & 0222) == 0 || ::access(target.file.c_str(), W_OK) != 0)
        return problemOf(FileProblemKind::WriteProtected, file, path.string());
    target.mode = static_cast<mode_t>(info.st_mode & 07777);
    return target;
}

int createTemporaryFor(const ReplaceTarget& target, fs::path& temporary)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.file.parent_path();
    // The process id keeps names of running processes apart, the atomic counter those of threads.
    // A name left over from an earlier run gives EEXIST, and the next number is tried; other
    // errors end the loop at once with errno intact.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            ".kal" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        temporary = folder.empty() ? fs::path(name) : folder / name;
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, target.mode & 0777);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

core::Outcome moveIntoPlace(int fd, const fs::path& temporary, const ReplaceTarget& target,
                            std::string_view shownPath, FileKind file)
{
    int error = 0;
    // The umask may have cut the mode given to open(), so it is set again in full. Both calls come
    // before the rename: otherwise the target's name could stand for a file with the wrong mode or
    // with contents not yet on the disk.
    if (::fchmod(fd, target.mode) != 0 || ::fsync(fd) != 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.file.c_str()) != 0) error = errno;
    if (error != 0) return problemOf(FileProblemKind::CannotWrite, file, shownPath, error);
    syncFolder(target.file.parent_path());
    return {};
}

core::Outcome replaceFileWith(const fs::path& path, FileKind file, std::string_view bytes)
{
    const core::Result<ReplaceTarget> target = replaceTargetFor(path, file);
    if (!target) return target.problem();
    fs::path temporary;
    const int fd = createTemporaryFor(*target, temporary);
    if (fd < 0) return problemOf(FileProblemKind::CannotWrite, file, path.string(), errno);
    core::Outcome written;
    if (!writeAll(fd, bytes))
        written = problemOf(FileProblemKind::CannotWrite, file, path.string(), errno);
    else
        written = moveIntoPlace(fd, temporary, *target, path.string(), file);
    if (::close(fd) != 0 && written)
        written = problemOf(FileProblemKind::CannotWrite, file, path.string(), errno);
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace document
