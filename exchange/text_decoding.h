#pragma once
// Turning the bytes of files other programs wrote into the UTF-8 text the program works
// with: byte order marks, UTF-16, and the named character sets of old address books.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The bytes of a whole file without its byte order mark: a UTF-8 mark is dropped and
// UTF-16 with a mark is converted to UTF-8; other bytes are left as they are, for the
// reader to decode.
std::string withoutByteOrderMark(std::string_view bytes);

// UTF-8 text of a file that withoutByteOrderMark has given: `text` itself where it is
// valid UTF-8, else `text` read as Windows-1252.
std::string utf8FromUnmarkedText(std::string text);

// UTF-8 text of a whole file: utf8FromUnmarkedText(withoutByteOrderMark(bytes)).
std::string utf8FromFileBytes(std::string_view bytes);

// `bytes` in the character set `charset` (a name such as "UTF-8", "ISO-8859-1",
// "Windows-1252", any case) as UTF-8; nothing when the set is unknown or the bytes are
// not valid in it.
std::optional<std::string> utf8FromCharset(std::string_view bytes, std::string_view charset);

// The lines of a text whatever ends them: CR LF, LF, CR alone (classic Mac OS and some
// exporters) or CR CR LF (a CR LF file converted once more), each end taken as one line
// break. A last line without an end counts when it is not empty.
std::vector<std::string_view> linesOf(std::string_view text);

// The same text with every line ended by CR LF, as RFC 5545 writes it.
std::string withCrLfLineEnds(std::string_view text);

}  // namespace exchange
