/*
 * Follows address book cards on their way into the day info text. readVCardEntries turns card text
 * into entries that carry either a date or a reason for being skipped, dayInfoLine writes an entry
 * as a line, and importDayInfo merges entries into the user's text and returns a report that
 * describeImport puts into words. The first tests look at the lines alone, through linesOf; the
 * later ones start from an existing text and check the merged result with its counts. Date parsing
 * is also tested by itself.
 */
#include "exchange/day_info_import.h"
#include "exchange/text_decoding.h"
#include "exchange/vcard_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exchange::DatedEntry;
using exchange::SkipReason;

// Gives one string per entry in the order the reader returns them, so a single comparison shows
// what was read and what was skipped. A card with two dates gives two strings, and a card without
// a date gives none.
std::vector<std::string> linesOf(std::string_view vcard)
{
    std::vector<std::string> lines;
    for (const DatedEntry& entry : exchange::readVCardEntries(vcard)) {
        // The date is an optional that the other branch dereferences, so skipped entries have to
        // be sorted out first.
        if (entry.skip)
            lines.push_back("skipped: " + entry.name);
        else
            lines.push_back(exchange::dayInfoLine(entry.date->day, entry.date->month,
                                                  core::DateForm::Plain,
                                                  exchange::entryText(entry)));
    }
    return lines;
}

struct CardCase {
    const char* why;
    const char* vcard;
    // A string beginning with "skipped: " expects that the entry was seen but not used, which
    // differs from a card that gives no entry and so has no string here.
    std::vector<std::string> lines;
};

// The cases on encodings all end in the same UTF-8 letter: the raw byte FC, =FC and =C3=BC each
// become ü. A date without a year gives a line without brackets, and the year 1604 counts as no
// year, with or without the parameter that announces it.
const CardCase CardCases[] = {
    {"4.0, basic date form",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Karl Müller\r\nBDAY:19500403\r\nEND:VCARD\r\n",
     {"3.4. Geburtstag Karl Müller (1950)"}},
    {"3.0, extended date form, name only in N (given name first)",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Karl;;Dr.;\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n",
     {"3.4. Geburtstag Dr. Karl Müller (1950)"}},
    {"3.0 without a year",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:--04-03\r\nEND:VCARD\r\n",
     {"3.4. Geburtstag Anna"}},
    {"4.0 without a year, basic form",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\r\nBDAY:--1224\r\nEND:VCARD\r\n",
     {"24.12. Geburtstag Anna"}},
    {"a date with a time of day, as some exporters write it",
     "BEGIN:VCARD\nVERSION:3.0\nFN:Eva\nBDAY:1984-02-29T00:00:00Z\nEND:VCARD\n",
     {"29.2. Geburtstag Eva (1984)"}},
    {"2.1 quoted-printable in UTF-8",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3="
     "BCrgen\r\n"
     "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen "
     "M=C3=BCller\r\nBDAY:1961-11-09\r\nEND:VCARD\r\n",
     {"9.11. Geburtstag Jürgen Müller (1961)"}},
    {"2.1 quoted-printable in Latin-1 with the bare parameter",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:J=FCrgen\r\nBDAY:"
     "19610109\r\nEND:VCARD\r\n",
     {"9.1. Geburtstag Jürgen (1961)"}},
    {"2.1 quoted-printable soft line break: the next line continues without a blank",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Maximilian "
     "Alexander von G=\r\n"
     "=C3=B6rlitz\r\nBDAY:1970-05-01\r\nEND:VCARD\r\n",
     {"1.5. Geburtstag Maximilian Alexander von Görlitz (1970)"}},
    {"2.1 raw Windows-1252 bytes without a character set",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:J\xFCrgen\r\nBDAY:19610109\r\nEND:VCARD\r\n",
     {"9.1. Geburtstag Jürgen (1961)"}},
    {"folded line (3.0/4.0): the blank after the line break is dropped",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Maximilian Alexander Ferdina\r\n nd "
     "Graf\r\nBDAY:19800101\r\nEND:VCARD\r\n",
     {"1.1. Geburtstag Maximilian Alexander Ferdinand Graf (1980)"}},
    {"escaped comma and a group prefix",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Müller\\, Karl\r\nitem1.BDAY:1950-04-03\r\nEND:VCARD\r\n",
     {"3.4. Geburtstag Müller, Karl (1950)"}},
    {"Apple's placeholder year for a birthday without one",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lena\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-07-15\r\nEND:"
     "VCARD\r\n",
     {"15.7. Geburtstag Lena"}},
    {"the placeholder year alone, as CardBook writes it",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lena\r\nBDAY:1604-07-15\r\nEND:VCARD\r\n",
     {"15.7. Geburtstag Lena"}},
    {"4.0 anniversary beside a birthday, both lines",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna und "
     "Ben\r\nBDAY:--0302\r\nANNIVERSARY:20000612\r\nEND:VCARD\r\n",
     {"2.3. Geburtstag Anna und Ben", "12.6. Hochzeitstag Anna und Ben (2000)"}},
    {"3.0 anniversary as the address books' extension",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ben\r\nX-ANNIVERSARY:2000-06-12\r\nEND:VCARD\r\n",
     {"12.6. Hochzeitstag Ben (2000)"}},
    {"a date given as text is skipped, never guessed",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Urgroßvater\r\nBDAY;VALUE=text:circa 1800\r\nEND:VCARD\r\n",
     {"skipped: Urgroßvater"}},
    {"a day the month does not have is skipped",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Niemand\r\nBDAY:1950-02-30\r\nEND:VCARD\r\n",
     {"skipped: Niemand"}},
    {"day only (4.0 ---DD) has no month: skipped",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tag\r\nBDAY:---03\r\nEND:VCARD\r\n",
     {"skipped: Tag"}},
    {"a card without any date gives nothing; two cards in one file",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ohne\r\nTEL:123\r\nEND:VCARD\r\n"
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mit\r\nBDAY:2001-10-03\r\nEND:VCARD\r\n",
     {"3.10. Geburtstag Mit (2001)"}},
    {"a line break escaped in the name stays on one line",
     "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Firma\\nAbteilung\r\nBDAY:19990909\r\nEND:VCARD\r\n",
     {"9.9. Geburtstag Firma Abteilung (1999)"}},
};

TEST(VCardImport, RealWorldSnippetsGiveTheirLines)
{
    for (const CardCase& c : CardCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(linesOf(c.vcard), c.lines);
    }
}

// Every property that address books use for a yearly date other than the birthday.
TEST(VCardImport, EveryAnniversaryProperty)
{
    struct Row {
        const char* why;
        // May hold two properties, because a label stands in a line of its own and is tied to its
        // date by the group prefix: item2 does not label a date of item1. Which of the two comes
        // first makes no difference.
        const char* properties;
        // The user's own label is taken over as the first word of the text; the built-in labels, a
        // missing label and a label from another group all give Jahrestag.
        const char* line;
    } rows[] = {
        {"vCard 4.0", "ANNIVERSARY:20000612", "12.6. Hochzeitstag Ben (2000)"},
        {"phones and web address books", "X-ANNIVERSARY:2000-06-12",
         "12.6. Hochzeitstag Ben (2000)"},
        {"Outlook", "X-MS-ANNIVERSARY;VALUE=DATE:20000612", "12.6. Hochzeitstag Ben (2000)"},
        {"Evolution", "X-EVOLUTION-ANNIVERSARY:2000-06-12", "12.6. Hochzeitstag Ben (2000)"},
        {"KAddressBook", "X-KADDRESSBOOK-X-Anniversary:2000-06-12",
         "12.6. Hochzeitstag Ben (2000)"},
        {"... in any case", "x-kaddressbook-x-anniversary:2000-06-12",
         "12.6. Hochzeitstag Ben (2000)"},
        {"Windows contacts", "X-WAB-WEDDING_ANNIVERSARY:2000-06-12",
         "12.6. Hochzeitstag Ben (2000)"},
        {"Apple's built-in label",
         "item1.X-ABDATE:2000-06-12\r\nitem1.X-ABLabel:_$!<Anniversary>!$_",
         "12.6. Jahrestag Ben (2000)"},
        {"Apple's other built-in label",
         "item1.X-ABDATE:2000-06-12\r\nitem1.X-ABLabel:_$!<Other>!$_",
         "12.6. Jahrestag Ben (2000)"},
        {"a label of the user's own, written before its date",
         "item2.X-ABLabel:Hochzeitstag\r\nitem2.X-ABDATE;type=pref:2000-06-12",
         "12.6. Hochzeitstag Ben (2000)"},
        {"Apple's no-year date with a label",
         "item1.X-ABDATE;X-APPLE-OMIT-YEAR=1604:1604-06-12\r\nitem1.X-ABLabel:Kennenlerntag",
         "12.6. Kennenlerntag Ben"},
        {"Google's date without a label", "item1.X-ABDATE:--06-12", "12.6. Jahrestag Ben"},
        {"the label of another group is not this date's",
         "item1.X-ABDATE:2000-06-12\r\nitem2.X-ABLabel:Taufe", "12.6. Jahrestag Ben (2000)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // The rows leave out their last line end, which is added here in front of END:VCARD.
        const std::string card = std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ben\r\n") +
                                 r.properties + "\r\nEND:VCARD\r\n";
        EXPECT_EQ(linesOf(card), std::vector<std::string>{r.line});
    }
}

// The same address book with every line end programs write: folded lines and
// quoted-printable soft line breaks must come through each.
TEST(VCardImport, EveryLineEnd)
{
    // The pattern from which the other line ends are made. Its two cards break a value in both
    // ways: a = at the line end joins the next line as it stands, whereas a fold drops the blank
    // that begins the next line, so "Ferdina" and " nd" become "Ferdinand".
    const std::string crLf =
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=BCrgen "
        "von G=\r\n=C3=B6rlitz\r\nBDAY:19610109\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Maximilian Alexander Ferdina\r\n nd Graf\r\n"
        "BDAY:--04-03\r\nEND:VCARD\r\n";
    const std::vector<std::string> expected = {
        "9.1. Geburtstag Jürgen von Görlitz (1961)",
        "3.4. Geburtstag Maximilian Alexander Ferdinand Graf"};
    // CR CR LF must count as a single line end; read as two, it would put an empty line between a
    // value and its continuation.
    for (const char* end : {"\r\n", "\n", "\r", "\r\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        std::string card;
        for (std::size_t i = 0; i < crLf.size(); ++i) {
            // compare looks at no more characters than are left, so asking for two at the last
            // position is allowed and just does not match.
            if (crLf.compare(i, 2, "\r\n") == 0) {
                card += end;
                // The pair is replaced as a whole: this step passes the CR and the loop's own step
                // passes the LF.
                ++i;
            } else {
                card += crLf[i];
            }
        }
        EXPECT_EQ(linesOf(card), expected);
    }
}

TEST(VCardImport, Utf16FileWithByteOrderMark)
{
    const std::string text =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë\r\nBDAY:1990-08-17\r\nEND:VCARD\r\n";
    // FF FE marks little-endian UTF-16, so the loop below writes the low byte of every unit first.
    std::string utf16 = "\xFF\xFE";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == 0xC3) {  // "ë" is C3 AB in UTF-8, U+00EB
            utf16 += '\xEB';
            utf16 += '\0';
            // Two UTF-8 bytes become one UTF-16 unit, so AB is passed over here; otherwise it
            // would be appended as a character of its own.
            ++i;
            continue;
        }
        // Everything else in this text is ASCII, where the UTF-16 unit is the byte followed by a
        // zero byte.
        utf16 += text[i];
        utf16 += '\0';
    }
    EXPECT_EQ(linesOf(exchange::withoutByteOrderMark(utf16)),
              std::vector<std::string>{"17.8. Geburtstag Zoë (1990)"});
}

struct DateCase {
    const char* text;
    // Empty when the text has to be refused as a whole. The year inside a date can be empty on its
    // own, which stands for a birthday without a year.
    std::optional<exchange::PartialDate> date;
};

TEST(VCardImport, DateForms)
{
    // PartialDate lists day, month and year, the reverse of the order in the texts. 29 February is
    // accepted without a year but not with 1950, and the year 0000 counts as none. A one-digit
    // month, a month 13 or a missing day refuses the whole text instead of giving part of a date.
    const DateCase cases[] = {
        {"19500403", exchange::PartialDate{3, 4, 1950}},
        {"1950-04-03", exchange::PartialDate{3, 4, 1950}},
        {"--0403", exchange::PartialDate{3, 4, std::nullopt}},
        {"--04-03", exchange::PartialDate{3, 4, std::nullopt}},
        {"--0229", exchange::PartialDate{29, 2, std::nullopt}},  // possible in some years
        {"19500229", std::nullopt},                              // 1950 is no leap year
        {"0000-04-03", exchange::PartialDate{3, 4, std::nullopt}},
        {"1950-4-3", std::nullopt},
        {"195004", std::nullopt},
        {"1950-13-01", std::nullopt},
        {"", std::nullopt},
        {"heute", std::nullopt},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(exchange::parseVCardDate(c.text), c.date);
    }
}

struct MergeCase {
    const char* why;
    std::string before;
    const char* vcard;
    // The complete field after the import. The user's own lines keep their spelling, including
    // another date form or a trailing blank, and new lines follow them.
    std::string after;
    // Together with alreadyPresent this makes 2 in each case, one for each dated card: when the
    // same card comes twice, the first is added and the second finds it there, giving 1 and 1.
    int added;
    int alreadyPresent;
    // Lines that were written but are hidden by another entry of the same day; they are counted in
    // added as well.
    int hidden;
};

const char TwoKarls[] = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karl\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karl\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n";
// The later date stands first, so 15.1. before 3.4. in the expected text shows that the new lines
// are sorted.
const char KarlAndAnna[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karl\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:--01-15\r\nEND:VCARD\r\n";

TEST(VCardImport, LinesAreAddedOnceSortedAndAfterTheUsersText)
{
    // Sorting covers the new lines only: 24.12. from the user stays above 15.1. A line end is
    // inserted where the user's text lacks one, and none follows the last new line. Entries are
    // compared by date and text, so 03.04., 3.4. and 3.4 are the same day while 13.4. is another.
    const MergeCase cases[] = {
        {"empty field", "", KarlAndAnna, "15.1. Geburtstag Anna\r\n3.4. Geburtstag Karl (1950)", 2,
         0, 0},
        {"the same card twice in the file", "", TwoKarls, "3.4. Geburtstag Karl (1950)", 1, 1, 0},
        {"already there in another date form", "03.04. Geburtstag Karl (1950)", TwoKarls,
         "03.04. Geburtstag Karl (1950)", 0, 2, 0},
        {"already there with a trailing blank", "3.4 Geburtstag Karl (1950) ", TwoKarls,
         "3.4 Geburtstag Karl (1950) ", 0, 2, 0},
        {"the user's last line has no line end", "24.12. Heiligabend", KarlAndAnna,
         "24.12. Heiligabend\r\n15.1. Geburtstag Anna\r\n3.4. Geburtstag Karl (1950)", 2, 0, 0},
        {"another entry on the same day hides the new one", "3.4. Hochzeitstag\r\n", TwoKarls,
         "3.4. Hochzeitstag\r\n3.4. Geburtstag Karl (1950)", 1, 1, 1},
        {"a line that only looks alike on another day does not count",
         "13.4. Geburtstag Karl (1950)", TwoKarls,
         "13.4. Geburtstag Karl (1950)\r\n3.4. Geburtstag Karl (1950)", 1, 1, 0},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.why);
        // importDayInfo changes its first argument in place, so it is given a copy and the
        // constant case keeps its starting text.
        std::string text = c.before;
        const exchange::ImportReport report =
            exchange::importDayInfo(text, exchange::readVCardEntries(c.vcard));
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(static_cast<int>(report.addedLines.size()), c.added);
        EXPECT_EQ(report.alreadyPresent, c.alreadyPresent);
        EXPECT_EQ(static_cast<int>(report.hiddenLines.size()), c.hidden);
    }
}

TEST(VCardImport, ReportNamesTheSkippedEntries)
{
    std::string text;
    // Three cards: one with a date in words, one without a name and one that is complete, hence 1
    // added and 2 skipped.
    const auto report = exchange::importDayInfo(
        text, exchange::readVCardEntries(
                  "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Urgroßvater\r\nBDAY;VALUE=text:circa "
                  "1800\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:4.0\r\nBDAY:19700101\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Karl\r\nBDAY:19500403\r\nEND:VCARD\r\n"));
    EXPECT_EQ(exchange::describeImport(report),
              "1 Tagesinfo hinzugefügt, 0 waren schon vorhanden, 2 Einträge übersprungen.\n"
              "Übersprungen:\n"
              "  Geburtstag Urgroßvater: „circa 1800“ ist kein Datum mit Tag und Monat\n"
              "  Geburtstag (ohne Namen): die Karte hat keinen Namen („19700101“)");
    // The limit of 1 shortens the list alone: the first line still counts 2 skipped entries, and
    // those not listed are given as a number.
    EXPECT_EQ(exchange::describeImport(report, 1),
              "1 Tagesinfo hinzugefügt, 0 waren schon vorhanden, 2 Einträge übersprungen.\n"
              "Übersprungen:\n"
              "  Geburtstag Urgroßvater: „circa 1800“ ist kein Datum mit Tag und Monat\n"
              "  … und 1 weitere");
}

}  // namespace
