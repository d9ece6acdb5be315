#pragma once
// Turning the bytes of files other programs wrote into the UTF-8 text the program works
// with: byte order marks, UTF-16, and the named character sets of old address books.
#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// UTF-8 text of a whole file: a UTF-8 byte order mark is dropped, UTF-16 with a byte
// order mark is converted, and a file that is not valid UTF-8 is read as Windows-1252.
std::string utf8FromFileBytes(std::string_view bytes);

// `bytes` in the character set `charset` (a name such as "UTF-8", "ISO-8859-1",
// "Windows-1252", any case) as UTF-8; nothing when the set is unknown or the bytes are
// not valid in it.
std::optional<std::string> utf8FromCharset(std::string_view bytes, std::string_view charset);

}  // namespace exchange
