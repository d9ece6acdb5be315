/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time and without kept
 * state. Decoding turns each byte into a code point and appends that as UTF-8. Encoding walks the
 * UTF-8 text with the same strict reader that classifies a text as ASCII, multi-byte or invalid,
 * then looks for the byte of each character. Both directions use the one table for 0x80..0x9F, so
 * they stay inverse to each other.
 */
#include "document/windows1252.h"

#include <array>

namespace document {
namespace {

// The characters of bytes 0x80..0x9F; the rest of the set equals Latin-1. The five
// undefined bytes keep their C1 control character, so that reading and writing again
// gives the same bytes.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t characterOfByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return HighControlRange[byte - 0x80u];
    return byte;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The lead byte holds the top bits and tells the length, each further byte holds six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    // Bytes from 0x80 up take two or three bytes in UTF-8. The extra eighth is an estimate; the
    // string still grows when it is too small.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char byte : bytes) appendUtf8(out, characterOfByte(static_cast<unsigned char>(byte)));
    return out;
}

std::optional<unsigned char> windows1252ByteOf(char32_t codePoint)
{
    // U+0080..U+009F must go through the table: U+0080 has no byte, since 0x80 stands for U+20AC,
    // while U+0081 is found there.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

Utf8Character utf8CharacterAt(std::string_view text, std::size_t position)
{
    // Length 1 lets a scan step over the bad byte and try again at the next one.
    const Utf8Character invalid{0xFFFD, 1, false};
    auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
    } else {
        return invalid;
    }
    // A sequence cut off by the end of the text is refused before the loop reads its bytes.
    if (position + length > text.size()) return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[position + i]);
        if (!isContinuation(byte)) return invalid;
        c = (c << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not characters.
    static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The lower bound is looked up by length: E0 80 80 decodes to 0, below 0x800, and is refused.
    if (c < Smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return invalid;
    return {c, length, true};
}

std::string windows1252FromUtf8(std::string_view text, char replacement)
{
    std::string out;
    out.reserve(text.size());
    forEachUtf8Character(text, [&](const Utf8Character& ch, std::string_view) {
        std::optional<unsigned char> byte =
            ch.valid ? windows1252ByteOf(ch.codePoint) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : replacement;
    });
    return out;
}

bool isTextByte(unsigned char byte)
{
    return byte >= 0x20 || byte == '\t' || byte == '\f' || byte == '\r' || byte == '\n';
}

Utf8Kind utf8KindOf(std::string_view text)
{
    // Empty text stays Ascii, and one bad byte anywhere makes the whole text Invalid.
    Utf8Kind kind = Utf8Kind::Ascii;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character c = utf8CharacterAt(text, pos);
        if (!c.valid) return Utf8Kind::Invalid;
        if (c.length > 1) kind = Utf8Kind::MultiByte;
        pos += c.length;
    }
    return kind;
}

}  // namespace document
