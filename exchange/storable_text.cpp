/*
 * Rewrites UTF-8 text so that only characters the calendar file can hold remain, and collects
 * those that cannot be rewritten. storableText first composes the whole text, since accents join
 * neighbouring characters, then passes it on character by character. Storer::append tries the
 * cheapest and most exact form first and falls back to a decomposition, whose pieces go through
 * append again. Both steps use ICU normalizers that are fetched once and then only read.
 */
#include "exchange/storable_text.h"

#include "document/windows1252.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <optional>
#include <vector>

namespace exchange {

namespace {

// Having a Windows-1252 byte is not enough; isTextByte must accept that byte too.
bool storable(char32_t codePoint)
{
    const std::optional<unsigned char> byte = document::windows1252ByteOf(codePoint);
    return byte && document::isTextByte(*byte);
}

// The text is appended without a further check, so each spelling must itself consist of storable
// characters.
struct Spelling {
    char32_t codePoint;
    const char* text;  // UTF-8, may be empty: the character is dropped
};

// Characters that have a common Latin spelling but no decomposition to give it.
constexpr Spelling Spellings[] = {
    {U'ł', "l"},
    {U'Ł', "L"},
    {U'đ', "d"},
    {U'Đ', "D"},
    {U'ħ', "h"},
    {U'Ħ', "H"},
    {U'ı', "i"},
    {U'ŀ', "l"},
    {U'Ŀ', "L"},
    {U'ŧ', "t"},
    {U'Ŧ', "T"},
    {U'ŋ', "ng"},
    {U'Ŋ', "Ng"},
    {U'ĸ', "k"},
    {U'ſ', "s"},
    {U'ƀ', "b"},
    {U'ƚ', "l"},
    {U'ɨ', "i"},
    {U'ẞ', "SS"},
    // Hungarian names keep their sound better with the umlaut than with a bare vowel.
    {U'ő', "ö"},
    {U'Ő', "Ö"},
    {U'ű', "ü"},
    {U'Ű', "Ü"},
    {U'\u2010', "-"},
    {U'\u2011', "-"},
    {U'\u2012', "-"},
    {U'\u2015', "—"},
    {U'\u2043', "-"},
    {U'\u2212', "-"},
    {U'\u2032', "'"},
    {U'\u2033', "\""},
    {U'\u201B', "‘"},
    {U'\u201F', "“"},
    {U'\u02BC', "’"},
    {U'\u02B9', "'"},
    {U'\u2027', "·"},
    {U'\u200B', ""},
    {U'\u200C', ""},
    {U'\u200D', ""},
    {U'\u200E', ""},
    {U'\u200F', ""},
    {U'\u2060', ""},
    {U'\uFEFF', ""},
};

// Null means that the table has no entry, while an empty string means that the character is
// dropped. Callers must therefore test the pointer, not the text.
const char* spellingOf(char32_t codePoint)
{
    for (const Spelling& s : Spellings)
        if (s.codePoint == codePoint) return s.text;
    return nullptr;
}

bool isMark(char32_t codePoint)
{
    const int8_t type = u_charType(static_cast<UChar32>(codePoint));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
           type == U_COMBINING_SPACING_MARK;
}

std::vector<char32_t> codePointsOf(const UChar* text, int32_t length)
{
    std::vector<char32_t> points;
    // U16_NEXT advances the index itself, by two units for a surrogate pair, so the loop has no
    // step of its own.
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U16_NEXT(text, i, length, c);
        points.push_back(static_cast<char32_t>(c));
    }
    return points;
}

class Storer {
public:
    Storer()
    {
        UErrorCode error = U_ZERO_ERROR;
        m_compose = unorm2_getNFCInstance(&error);
        m_decompose = unorm2_getNFKDInstance(&error);
        // Both pointers are cleared together, so a usable m_decompose implies a usable m_compose,
        // which appendDecomposed relies on. Without them, text stays uncomposed and only the
        // decomposition step is lost.
        if (U_FAILURE(error)) m_compose = m_decompose = nullptr;
    }

    // The text in composed form, so that a letter and its accent written apart are one
    // character again ("e" + U+0301 is "é").
    std::vector<char32_t> composed(std::string_view text) const
    {
        std::vector<UChar> utf16;
        document::forEachUtf8Character(
            text, [&](const document::Utf8Character& c, std::string_view) {
                UChar units[2];
                int32_t length = 0;
                UBool failed = false;
                U16_APPEND(units, length, 2, static_cast<UChar32>(c.codePoint), failed);
                (void)failed;
                utf16.insert(utf16.end(), units, units + length);
            });
        if (!m_compose || utf16.empty()) return codePointsOf(utf16.data(), lengthOf(utf16));
        // Composed form can need up to three times the UTF-16 units of its input. Should the
        // buffer still be too small, ICU reports an error and the uncomposed text is used.
        std::vector<UChar> normal(utf16.size() * 3 + 8);
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = unorm2_normalize(m_compose, utf16.data(), lengthOf(utf16),
                                                normal.data(), lengthOf(normal), &error);
        if (U_FAILURE(error)) return codePointsOf(utf16.data(), lengthOf(utf16));
        return codePointsOf(normal.data(), length);
    }

    // Appends the form of one character; false when it has none.
    bool append(std::string& out, char32_t c) const
    {
        // These replacements must precede the storable test, because Windows-1252 contains both
        // "|" and "~" and would let them through. Pieces of a decomposition pass here too, so a
        // fullwidth "|" also ends as "¦".
        if (c == U'|') c = U'¦';
        if (c == U'~') c = U'˜';
        if (c < 0x20 || c == 0x7F) c = U' ';
        if (storable(c)) {
            document::appendUtf8(out, c);
            return true;
        }
        // The table goes before the decomposition, which would reduce "ő" to "o" instead of "ö".
        if (const char* spelling = spellingOf(c)) {
            out += spelling;
            return true;
        }
        // Returning true with nothing appended drops the character without listing it as
        // unstorable.
        if (isMark(c) || u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR) return true;
        if (u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR) {
            out += ' ';
            return true;
        }
        return appendDecomposed(out, c);
    }

private:
    static int32_t lengthOf(const std::vector<UChar>& v) { return static_cast<int32_t>(v.size()); }

    // The compatibility decomposition, each accent put back on its letter as long as the
    // file holds the result.
    bool appendDecomposed(std::string& out, char32_t c) const
    {
        if (!m_decompose) return false;
        UChar buffer[32];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length =
            unorm2_getDecomposition(m_decompose, static_cast<UChar32>(c), buffer, 32, &error);
        // A character without a decomposition gives a negative length and so has no form.
        if (U_FAILURE(error) || length <= 0) return false;
        std::string part;
        std::optional<char32_t> base;  // the last letter, while accents still fit on it
        std::size_t baseAt = 0;
        // "ễ" comes apart into e, circumflex and tilde. The circumflex turns "e" into "ê"; the
        // tilde would give "ễ" again, which cannot be stored, so "ê" remains.
        for (char32_t d : codePointsOf(buffer, length)) {
            if (isMark(d)) {
                const UChar32 joined =
                    base ? unorm2_composePair(m_compose, static_cast<UChar32>(*base),
                                              static_cast<UChar32>(d))
                         : -1;
                if (joined >= 0 && storable(static_cast<char32_t>(joined))) {
                    // baseAt is the byte offset of the last letter, so this cuts that letter off
                    // before the accented one takes its place.
                    part.resize(baseAt);
                    base = static_cast<char32_t>(joined);
                    document::appendUtf8(part, *base);
                } else {
                    // Once an accent fails, later ones on the same letter are dropped too: "ậ"
                    // gives a, dot below, circumflex and ends as "a", not "â".
                    base.reset();
                }
                continue;
            }
            baseAt = part.size();
            base = storable(d) ? std::optional<char32_t>(d) : std::nullopt;
            // One failing piece rejects the whole character. The pieces gather in part, so nothing
            // incomplete reaches out.
            if (!append(part, d)) return false;
        }
        out += part;
        return true;
    }

    const UNormalizer2* m_compose = nullptr;
    const UNormalizer2* m_decompose = nullptr;
};

}  // namespace

StorableText storableText(std::string_view text)
{
    static const Storer storer;
    StorableText result;
    for (char32_t c : storer.composed(text)) {
        std::string form;
        if (storer.append(form, c)) {
            result.text += form;
            continue;
        }
        std::string character;
        document::appendUtf8(character, c);
        // Searching for the encoded bytes is exact, since a complete UTF-8 character cannot match
        // in the middle of another.
        if (result.unstorable.find(character) == std::string::npos) result.unstorable += character;
    }
    return result;
}

}  // namespace exchange
