#pragma once
// Reading and writing the program's line-based text files: whole lines of any length,
// LF or CR LF on reading, and writes that replace a file only once they are complete.
#include "document/file_problem.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

// Reads a file one line at a time through a fixed buffer, so memory stays small whatever
// the file holds: a reader takes only the lines its format uses and stops there.
class LineSource {
public:
    // Problems: NotFound, NotAFile (folders, devices and pipes are refused unopened, a pipe
    // would block the program), CannotRead, TooLarge (more than MaxTextFileBytes).
    static core::Result<LineSource> open(const std::filesystem::path& path, FileKind file);

    enum class Status { Line, End };
    // The next line as raw bytes, without its LF and a CR right before it. A last line
    // without LF counts when it is not empty (a CR at its end is dropped as well).
    // Problems: CannotRead; TooMuchText once the lines handed out hold more than
    // MaxTextBytes together (`line` of the problem is the line that crossed it).
    core::Result<Status> next(std::string& line);

    // 1-based number of the line `next` hands out next.
    int nextLineNumber() const { return m_linesRead + 1; }
    const std::filesystem::path& path() const { return m_path; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    LineSource(std::unique_ptr<std::FILE, Closer> stream, FileKind file,
               std::filesystem::path path);
    bool fill();

    std::unique_ptr<std::FILE, Closer> m_stream;
    FileKind m_file;
    std::filesystem::path m_path;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::size_t m_handedOut = 0;
    int m_linesRead = 0;
    bool m_atEnd = false;
};

// When a LineSource reading `fileBytes` would stop with TooMuchText (they hold more than
// MaxTextBytes, line feeds not counted): the line (1-based) that holds the most text, the
// one to shorten. Nothing when it reads them whole. The writers check their bytes with it
// before writing, so that every file they write can be read.
std::optional<int> lineOverTextLimit(std::string_view fileBytes);

// Fails with TooMuchTextToWrite (for `path`, at the line lineOverTextLimit names) when a
// LineSource would not read `fileBytes` whole.
core::Outcome checkTextLimit(std::string_view fileBytes, FileKind file, std::string_view path);

// The UTF-8 text of a raw line, or nothing when it holds bytes that no text file has
// (isTextByte).
std::optional<std::string> decodeLine(std::string_view rawLine);

// How a text is stored: on one line as it is, or as a block line in which carriage
// return and line feed are written as "|" and "~".
enum class LineKind { Single, Block };

// Appends the characters of `text` that would not read back unchanged from `fileLine`,
// once each per reason, in text order (see UnsavableReason).
void collectUnsavable(std::string_view text, LineKind kind, FileKind file, int fileLine,
                      std::vector<UnsavableCharacter>& out);

// The Windows-1252 bytes of `text` as one file line: for Single a line feed (with a
// carriage return before it) becomes a blank; for Block CR and LF become "|" and "~".
// Characters without a byte, control characters and invalid UTF-8 become "?".
std::string encodeLine(std::string_view text, LineKind kind);

// Writes `bytes` over the file at `path` by the rule of file_replacement.h. On failure
// `path` is unchanged and the problem comes back.
core::Outcome replaceFileContents(const std::filesystem::path& path, FileKind file,
                                  std::string_view bytes);

}  // namespace document
