#pragma once
// Reading and writing the program's line-based text files: whole lines of any length,
// LF or CR LF on reading, and writes that replace a file only once they are complete.
#include "document/file_problem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

// The lines of a file as raw bytes, each without its LF and a CR right before it. A last
// line without LF counts when it is not empty (a CR at its end is dropped as well). Problems: NotFound, NotAFile, CannotRead,
// TooLarge; `lines` is untouched then.
std::optional<FileProblem> readFileLines(const std::filesystem::path& path, FileKind file,
                                         std::vector<std::string>& lines);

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

// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over
// `path` (over the file a symbolic link points to). An existing file keeps its
// permissions. On failure the temporary file is removed, `path` is unchanged and the
// problem (CannotWrite with errno) comes back.
std::optional<FileProblem> replaceFileContents(const std::filesystem::path& path, FileKind file,
                                               std::string_view bytes);

}  // namespace document
