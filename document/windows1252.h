#pragma once
// The Windows-1252 character set of the files, converted to and from the UTF-8 the
// program works with. A complete table: every byte has a character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace document {

// Decodes file bytes. The five bytes the character set leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters U+0081, U+008D, ..., so any file can
// be read and is written back byte for byte.
std::string utf8FromWindows1252(std::string_view bytes);

// The byte that stands for `codePoint`, nothing when the character set has none.
std::optional<unsigned char> windows1252ByteOf(char32_t codePoint);

// Encodes UTF-8 text. A character without a byte, and a byte that is not valid UTF-8,
// become `replacement`. Callers that must not lose text check first (findUnsavable...).
std::string windows1252FromUtf8(std::string_view text, char replacement = '?');

// Appends the UTF-8 bytes of `codePoint` (at most U+10FFFF) to `out`.
void appendUtf8(std::string& out, char32_t codePoint);

// One character of UTF-8 text starting at a byte position.
struct Utf8Character {
    char32_t codePoint = 0;  // U+FFFD for a byte that does not start a valid sequence
    std::size_t length = 0;  // bytes taken: 1..4, 1 for an invalid byte
    bool valid = false;
};
// Reads the character at `position` (< text.size()).
Utf8Character utf8CharacterAt(std::string_view text, std::size_t position);

// Calls `visit(character, bytes)` for each character of UTF-8 text in order; `bytes` is
// the part of `text` the character takes (one byte for an invalid one).
template <class Visit>
void forEachUtf8Character(std::string_view text, Visit&& visit)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, pos);
        visit(c, text.substr(pos, c.length));
        pos += c.length;
    }
}

// What a text is as UTF-8: not valid, plain ASCII, or valid with multi-byte characters.
enum class Utf8Kind { Invalid, Ascii, MultiByte };
Utf8Kind utf8KindOf(std::string_view text);
inline bool isValidUtf8(std::string_view text)
{
    return utf8KindOf(text) != Utf8Kind::Invalid;
}

// Whether a byte may appear in a line of our text files: every byte except the control
// characters below 0x20 other than tab, form feed and carriage return (line feed ends a
// line). Files with NUL bytes or other control characters are not calendar texts.
bool isTextByte(unsigned char byte);

}  // namespace document
