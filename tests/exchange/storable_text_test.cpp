/*
 * Runs exchange::storableText over sample texts and checks both of its results: the text in
 * characters the calendar file can hold, and the characters for which there is no such form. The
 * rows are independent, and a failing one does not stop the others.
 */
#include "exchange/storable_text.h"

#include <gtest/gtest.h>

namespace {

TEST(StorableText, TextsTakeAFormTheCalendarFileHolds)
{
    struct Row {
        const char* why;
        const char* text;
        const char* stored;
        // Characters left out of the stored text, in order of appearance and each once: two equal
        // emoji leave the blanks around them and one entry here. A dropped accent or a control
        // character turned into a blank is not reported, while an invalid byte is reported as
        // U+FFFD.
        const char* unstorable;
    } rows[] = {
        {"the file's own characters stay", "Zoë Müller-Groß, Frère 15 €",
         "Zoë Müller-Groß, Frère 15 €", ""},
        {"the two characters the file reads as line breaks", "Team ~ Raum | Ort",
         "Team ˜ Raum ¦ Ort", ""},
        {"Polish, Czech, Romanian and Turkish letters", "Łukasz Wałęsa, Dvořák, Ștefan, Şule",
         "Lukasz Walesa, Dvorák, Stefan, Sule", ""},
        {"Hungarian double acute becomes the umlaut", "Erdős Pál, Győr, Űrhajó",
         "Erdös Pál, Györ, Ürhajó", ""},
        {"Vietnamese keeps the accents the file has", "Nguyễn Thị Ánh", "Nguyên Thi Ánh", ""},
        {"an accent written apart from its letter", "Rene\u0301e", "Renée", ""},
        {"ligatures, circled numbers and full-width letters", "ﬁnal ① ＡＢ", "final 1 AB", ""},
        {"capital sharp s", "STRAẞE", "STRASSE", ""},
        {"dashes, primes and zero-width characters", "A\u2010B\u2212C 5\u2032 x\u200By",
         "A-B-C 5' xy", ""},
        {"control characters and line breaks", "eins\tzwei\r\ndrei", "eins zwei  drei", ""},
        {"Chinese has no Latin form", "王小明", "", "王小明"},
        {"an emoji, counted once", "Party 🎉🎉 ok", "Party  ok", "🎉"},
        {"Cyrillic has no form of the kind", "Иван", "", "Иван"},
        {"invalid UTF-8",
         "a\xFF"
         "b",
         "ab", "\uFFFD"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const exchange::StorableText stored = exchange::storableText(r.text);
        EXPECT_EQ(stored.text, r.stored);
        EXPECT_EQ(stored.unstorable, r.unstorable);
    }
}

}  // namespace
