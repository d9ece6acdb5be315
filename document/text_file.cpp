#include "document/text_file.h"

#include "document/windows1252.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace document {
namespace fs = std::filesystem;

namespace {

FileProblem problemOf(FileProblemKind kind, FileKind file, const fs::path& path, int error = 0) {
    FileProblem p;
    p.kind = kind;
    p.file = file;
    p.path = path.string();
    p.systemError = error;
    return p;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.substr(start, stop - start));
        start = next;
    }
    return lines;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name beside the target that no other file has; created exclusively.
int createTemporaryBeside(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::optional<FileProblem> readFileLines(const fs::path& path, FileKind file,
                                         std::vector<std::string>& lines) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return problemOf(FileProblemKind::NotFound, file, path);
    if (ec) return problemOf(FileProblemKind::CannotRead, file, path, ec.value());
    // Folders and devices are refused before opening: a pipe would block the program.
    if (status.type() != fs::file_type::regular)
        return problemOf(FileProblemKind::NotAFile, file, path);
    std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > static_cast<std::uintmax_t>(MaxTextFileBytes))
        return problemOf(FileProblemKind::TooLarge, file, path);

    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return problemOf(FileProblemKind::CannotRead, file, path, errno);
    std::string bytes;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        bytes.append(buffer, got);
        if (bytes.size() > static_cast<std::size_t>(MaxTextFileBytes)) {
            std::fclose(stream);
            return problemOf(FileProblemKind::TooLarge, file, path);
        }
    }
    int error = std::ferror(stream) ? errno : 0;
    std::fclose(stream);
    if (error != 0)
        return problemOf(FileProblemKind::CannotRead, file, path, error);
    lines = splitLines(bytes);
    return std::nullopt;
}

std::optional<std::string> decodeLine(std::string_view rawLine) {
    for (char byte : rawLine)
        if (!isTextByte(static_cast<unsigned char>(byte))) return std::nullopt;
    return utf8FromWindows1252(rawLine);
}

namespace {

// A character the reader takes back as it was written; CR and LF are handled by the caller.
bool storable(const Utf8Character& c) {
    if (!c.valid) return false;
    std::optional<unsigned char> byte = windows1252ByteOf(c.codePoint);
    return byte && isTextByte(*byte);
}

void addOnce(std::vector<UnsavableCharacter>& out, std::size_t firstOfText, UnsavableCharacter entry) {
    for (std::size_t i = firstOfText; i < out.size(); ++i)
        if (out[i] == entry) return;
    out.push_back(std::move(entry));
}

}  // namespace

void collectUnsavable(std::string_view text, LineKind kind, FileKind file, int fileLine,
                      std::vector<UnsavableCharacter>& out) {
    const std::size_t firstOfText = out.size();
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Character c = utf8CharacterAt(text, pos);
        std::string_view bytes = text.substr(pos, c.length);
        pos += c.length;
        if (c.codePoint == '\r') continue;  // a block turns it into "|", a line keeps it
        if (c.codePoint == '\n') {
            if (kind == LineKind::Single)
                addOnce(out, firstOfText, {file, fileLine, "\n", UnsavableReason::LineBreakInLine});
            continue;
        }
        if (kind == LineKind::Block && (c.codePoint == '|' || c.codePoint == '~')) {
            addOnce(out, firstOfText,
                    {file, fileLine, std::string(bytes), UnsavableReason::BecomesLineBreak});
            continue;
        }
        if (!storable(c))
            addOnce(out, firstOfText,
                    {file, fileLine, c.valid ? std::string(bytes) : "\uFFFD",
                     UnsavableReason::NotInCharacterSet});
    }
}

std::string encodeLine(std::string_view text, LineKind kind) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Character c = utf8CharacterAt(text, pos);
        pos += c.length;
        if (kind == LineKind::Block && c.codePoint == '\r') {
            bytes += '|';
        } else if (kind == LineKind::Block && c.codePoint == '\n') {
            bytes += '~';
        } else if (c.codePoint == '\r' && pos < text.size() && text[pos] == '\n') {
            continue;  // the line feed that follows becomes the blank
        } else if (c.codePoint == '\n') {
            bytes += ' ';
        } else if (c.codePoint == '\r' || storable(c)) {
            bytes += static_cast<char>(*windows1252ByteOf(c.codePoint));
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

std::optional<FileProblem> replaceFileContents(const fs::path& path, FileKind file,
                                               std::string_view bytes) {
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) target = resolved;
    }
    fs::path temporary;
    int fd = createTemporaryBeside(target, temporary);
    if (fd < 0) return problemOf(FileProblemKind::CannotWrite, file, path, errno);

    int error = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    struct stat existing {};
    if (error == 0 && ::stat(target.c_str(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return problemOf(FileProblemKind::CannotWrite, file, path, error);
    }
    return std::nullopt;
}

}  // namespace document
