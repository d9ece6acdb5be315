/*
 * Pins the conversion between Windows-1252 bytes and UTF-8 text in both directions, and the test
 * that sorts bytes into ASCII, multi-byte UTF-8 and invalid. Reading has to be lossless for all
 * 256 bytes, while writing puts a replacement where a character has no byte.
 */
#include "document/windows1252.h"

#include <gtest/gtest.h>

namespace {

using document::utf8FromWindows1252;
using document::windows1252FromUtf8;

TEST(Windows1252, EveryByteReadsAndWritesBackUnchanged)
{
    std::string all;
    // Includes the zero byte and the five bytes that Windows-1252 leaves undefined.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string text = utf8FromWindows1252(all);
    EXPECT_EQ(windows1252FromUtf8(text), all);
}

TEST(Windows1252, CharacterTable)
{
    struct Row {
        std::string bytes;
        std::string utf8;
        const char* why;
    } rows[] = {
        {"\x80", "€", "euro sign"},
        {"\xE4\xF6\xFC\xDF\xC4", "äöüßÄ", "umlauts"},
        {"\x84\x93", "„“", "German quotation marks"},
        {"\x96", "–", "en dash"},
        {"\x81", "\u0081", "undefined byte: the control character of the same number"},
        {"\x9D", "\u009D", "undefined byte"},
        {"\xA0", "\u00A0", "Latin-1 range"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(utf8FromWindows1252(r.bytes), r.utf8) << r.why;
        EXPECT_EQ(windows1252FromUtf8(r.utf8), r.bytes) << r.why;
    }
}

TEST(Windows1252, CharactersWithoutAByteBecomeTheReplacement)
{
    // A valid character without a byte costs one replacement however long its UTF-8 form is: the
    // four bytes of the emoji give a single question mark.
    EXPECT_EQ(windows1252FromUtf8("Ω ok"), "? ok");
    EXPECT_EQ(windows1252FromUtf8("a😀b"), "a?b");
    EXPECT_EQ(windows1252FromUtf8("\u0080"), "?");  // a C1 control the set has no byte for
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(windows1252FromUtf8("a\xFF"
                                  "b"),
              "a?b");                                  // not UTF-8
    // Malformed input is replaced byte by byte, so two stray bytes give two question marks.
    EXPECT_EQ(windows1252FromUtf8("\xE2\x82"), "??");  // cut-off sequence
    EXPECT_EQ(windows1252FromUtf8("\xC0\xAF"), "??");  // overlong form
    // The second argument sets the replacement; ä has a byte, so it is not used here.
    EXPECT_EQ(windows1252FromUtf8("ä", '_'), "\xE4");
}

// Whether bytes are UTF-8 decides how a calendar file and an imported file are read.
TEST(Utf8Kind, TellsInvalidAsciiAndMultiByteApart)
{
    using document::Utf8Kind;
    const struct {
        const char* bytes;
        Utf8Kind kind;
    } rows[] = {
        {"", Utf8Kind::Ascii},
        {"Neujahr 1.1.", Utf8Kind::Ascii},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         Utf8Kind::MultiByte},
        {"Gr\xFC\xDF"
         "e",
         Utf8Kind::Invalid},                  // the same word in Windows-1252
        {"\xC3", Utf8Kind::Invalid},          // sequence cut off
        {"\xC0\xAF", Utf8Kind::Invalid},      // overlong
        {"\xED\xA0\x80", Utf8Kind::Invalid},  // surrogate
        {"a\xF0\x9F\x8E\x82", Utf8Kind::MultiByte},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(document::utf8KindOf(row.bytes), row.kind);
        // Empty and pure ASCII input count as valid UTF-8 too.
        EXPECT_EQ(document::isValidUtf8(row.bytes), row.kind != Utf8Kind::Invalid);
    }
}

}  // namespace
