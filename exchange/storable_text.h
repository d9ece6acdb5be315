#pragma once
// Imported texts made fit for a day-info line of the calendar file (Windows-1252, where
// "|" and "~" stand for line breaks), losing as little as possible.
#include <string>
#include <string_view>

namespace exchange {

struct StorableText {
    std::string text;        // UTF-8 that the calendar file holds and reads back unchanged
    std::string unstorable;  // the characters with no form in the file, each once, in
                             // text order; empty when the whole text could be kept
};

// `text` (UTF-8) as a day-info line can hold it:
// - "|" becomes "¦" and "~" becomes "˜" (the file would read them as line breaks);
// - a character Windows-1252 lacks takes its Latin form where there is one: accents the
//   file lacks are dropped as far as needed ("ș" → "s", "ễ" → "ê"), the Hungarian double
//   acute becomes the umlaut ("ő" → "ö"), letters without accents are spelled out
//   ("ł" → "l", "ẞ" → "SS"), compatibility forms are unfolded ("ﬁ" → "fi", "①" → "1"),
//   dashes and primes become their plain forms, zero-width characters and stray
//   combining marks are dropped;
// - control characters, line breaks included, become blanks.
// Characters of other scripts, symbols and emoji have no such form: they are listed in
// `unstorable` (invalid UTF-8 as "\uFFFD") and left out of `text`.
StorableText storableText(std::string_view text);

}  // namespace exchange
