// The merge of imported entries into the user's day-info text.
#include "exchange/day_info_import.h"

#include "core/holiday_calendar.h"
#include "exchange/import_problem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exchange::DatedEntry;
using exchange::Occasion;
using exchange::SkipReason;

// Sets only day and month and leaves the occasion at its default, for which the import writes
// "Geburtstag" before the name.
DatedEntry birthday(int day, int month, const std::string& name)
{
    DatedEntry entry;
    entry.name = name;
    entry.date = exchange::PartialDate{day, month, std::nullopt};
    return entry;
}

// Differs from a birthday in the occasion alone. The title then goes into the line as it is,
// without a word in front.
DatedEntry yearly(int day, int month, const std::string& title)
{
    DatedEntry entry = birthday(day, month, title);
    entry.occasion = Occasion::YearlyEvent;
    return entry;
}

// One import with the text before and after it. Entries that end up hidden are still in the after
// text; a skipped entry is not.
struct HidingCase {
    const char* why;
    std::string before;
    std::vector<DatedEntry> entries;
    std::string after;
    std::vector<std::string> hiddenBehind;  // what prints instead of each hidden line
    std::optional<SkipReason> skip;         // of the one entry skipped, if any
};

// Every day that printed a text before the import prints the same text after it.
TEST(DayInfoImport, WhatPrintedBeforeStillPrints)
{
    // A day can be written plain (3.1.) or with zeros (03.01.), and the lookup prefers the plain
    // form wherever it stands in the text. A new "3.1." below the user's "03.01. Oma" would
    // therefore take over the day, which is why the new line copies the zero form and goes below.
    // The same preference makes a title containing "3.1" dangerous: it would be found as the entry
    // for that day, so the import skips it when the day already has a text in the zero form.
    const HidingCase cases[] = {
        {"the user's line in the zero form: the new line takes that form and comes second",
         "03.01. Geburtstag Oma Hilde",
         {birthday(3, 1, "Anna")},
         "03.01. Geburtstag Oma Hilde\r\n03.01. Geburtstag Anna",
         {"Geburtstag Oma Hilde"},
         std::nullopt},
        {"a date with a year in the zero form",
         "21.03.1988 Geburtstag Jonas",
         {birthday(21, 3, "Lisa")},
         "21.03.1988 Geburtstag Jonas\r\n21.03. Geburtstag Lisa",
         {"Geburtstag Jonas"},
         std::nullopt},
        {"the user's line in the plain form stays first anyway",
         "3.1. Oma",
         {birthday(3, 1, "Anna")},
         "3.1. Oma\r\n3.1. Geburtstag Anna",
         {"Oma"},
         std::nullopt},
        {"two new entries on one day: the first prints",
         "",
         {birthday(3, 1, "Anna"), birthday(3, 1, "Ben")},
         "3.1. Geburtstag Anna\r\n3.1. Geburtstag Ben",
         {"Geburtstag Anna"},
         std::nullopt},
        {"an empty entry of the zero form prints nothing, so the new line may print",
         "07.07.",
         {birthday(7, 7, "Eva")},
         "07.07.\r\n7.7. Geburtstag Eva",
         {},
         std::nullopt},
        {"an empty entry of the plain form keeps the new line from print",
         "7.7.",
         {birthday(7, 7, "Eva")},
         "7.7.\r\n7.7. Geburtstag Eva",
         {""},
         std::nullopt},
        {"a title holding another day's date would push that day's entry out: skipped",
         "03.01. Oma",
         {yearly(5, 5, "Nachtreffen vom 3.1."), birthday(6, 5, "Paul")},
         "03.01. Oma\r\n6.5. Geburtstag Paul",
         {},
         SkipReason::WouldHideDay},
        {"a title holding its own day's date in the plain form: skipped",
         "03.01. Oma",
         {yearly(3, 1, "Treffen 3.1 abends")},
         "03.01. Oma",
         {},
         SkipReason::WouldHideDay},
        {"another day's date on a day without a text is no harm",
         "",
         {yearly(5, 5, "Nachtreffen vom 3.1.")},
         "5.5. Nachtreffen vom 3.1.",
         {},
         std::nullopt},
    };
    for (const HidingCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The import edits the text in place, so it works on a copy and c.before stays available
        // for the comparison by day.
        std::string text = c.before;
        const exchange::ImportReport report = exchange::importDayInfo(text, c.entries);
        EXPECT_EQ(text, c.after);
        std::vector<std::string> behind;
        for (const exchange::HiddenLine& h : report.hiddenLines) behind.push_back(h.shown);
        EXPECT_EQ(behind, c.hiddenBehind);
        // An ASSERT, because the check below reads the first skipped entry.
        ASSERT_EQ(report.skipped.size(), c.skip ? 1u : 0u);
        if (c.skip) {
            EXPECT_EQ(report.skipped[0].skip, c.skip);
        }
        // The import's own account of changed days has to agree with the independent sweep that
        // follows.
        EXPECT_TRUE(report.changedDays.empty());
        // Goes through 12 × 31 pairs, including dates that do not exist, such as 31.2. Days
        // without a text before are left out, since filling them is what the import is for.
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const std::string was = core::dayInfoFor(day, month, c.before);
                if (!was.empty()) {
                    EXPECT_EQ(core::dayInfoFor(day, month, text), was) << day << "." << month;
                }
            }
        }
    }
}

// Whatever title the import writes, the lookup gives it back for its day, whether the
// line takes the plain or the zero form.
TEST(DayInfoImport, TitlesComeBackExactly)
{
    // Titles that begin or end with digits, dots or a slash, or look like a date themselves.
    // Directly after the date of the line, a careless lookup could take such characters for part
    // of it, for example reading "1950" as the year of "1.5.".
    const char* const titles[] = {"1777 Louis Poinsot",
                                  "1. Mai Kundgebung",
                                  "2. Weihnachtstag bei Oma",
                                  "1950",
                                  ".NET-Treffen",
                                  "/ Schrägstrich",
                                  "24.12.",
                                  "3.4. Nachfeier",
                                  "Geburtstag (1950)",
                                  "Ende mit Punkt 12.",
                                  "0815-Party"};
    // The empty text makes the import write "1.5.", the existing zero-form line makes it write
    // "01.05.".
    for (const char* before : {"", "01.05. Tag der Arbeit"}) {
        for (const char* title : titles) {
            SCOPED_TRACE(std::string(before) + " / " + title);
            std::string text = before;
            const auto report = exchange::importDayInfo(text, {yearly(1, 5, title)});
            ASSERT_EQ(report.addedLines.size(), 1u);
            // Looks at the added line by itself, because in the whole text an earlier line may be
            // the one that prints.
            EXPECT_EQ(core::dayInfoFor(1, 5, report.addedLines[0]), title);
            // With the other starting text, "Tag der Arbeit" holds the day and the new title stays
            // hidden.
            if (*before == '\0') {
                EXPECT_EQ(core::dayInfoFor(1, 5, text), title);
            }
        }
    }
}

// A character the file cannot hold costs its entry, not the import.
TEST(DayInfoImport, EntriesWithCharactersTheFileCannotHold)
{
    std::string text;
    // Four entries for three treatments: one with no writable form, one whose '~' and '|' have
    // look-alikes in the character set, one with both a replaceable letter and an emoji, and one
    // that fits as it is.
    const auto report = exchange::importDayInfo(
        text, {birthday(1, 2, "王小明"), yearly(2, 2, "Treffen ~ Team | Raum"),
               birthday(3, 2, "Łukasz 🎂"), birthday(4, 2, "Zoë")});
    EXPECT_EQ(text, "2.2. Treffen ˜ Team ¦ Raum\r\n4.2. Geburtstag Zoë");
    // Skipped entries keep the order of the input, and the detail holds just the characters that
    // stood in the way. For the second that is the cake alone; the Ł is not held against it.
    ASSERT_EQ(report.skipped.size(), 2u);
    EXPECT_EQ(report.skipped[0].name, "王小明");
    EXPECT_EQ(report.skipped[0].skip, SkipReason::Unwritable);
    EXPECT_EQ(report.skipped[0].detail, "王小明");
    EXPECT_EQ(report.skipped[1].detail, "🎂");
    // Only entries that are actually written are listed as rewritten, so the skipped one with the
    // Ł does not appear.
    ASSERT_EQ(report.rewritten.size(), 1u);
    EXPECT_EQ(report.rewritten[0].written, "Treffen ˜ Team ¦ Raum");
    // Tells an import where some entries failed from one where nothing could be written. In the
    // second case, below, the text stays as it was.
    EXPECT_FALSE(exchange::nothingWritable(report));

    std::string untouched = "1.1. Neujahr";
    EXPECT_TRUE(
        exchange::nothingWritable(exchange::importDayInfo(untouched, {birthday(1, 2, "王小明")})));
    EXPECT_EQ(untouched, "1.1. Neujahr");
}

TEST(DayInfoImport, ChangedDaysNamesEveryDayThatNoLongerPrintsItsText)
{
    // Three kinds of day: a text in the zero form, one in the plain form, and an entry that prints
    // nothing.
    const core::DayInfoIndex before("03.01. Oma\r\n1.5. Maifest\r\n7.7.");
    EXPECT_TRUE(exchange::changedDays(before, before).empty());
    // "3.1. Anna" takes the day from "03.01. Oma" although it stands further down, because the
    // plain form is preferred. 7.7. gains a text but had none to lose, so it is not named.
    EXPECT_EQ(exchange::changedDays(before, core::DayInfoIndex("03.01. Oma\r\n1.5. Maifest\r\n"
                                                               "3.1. Anna\r\n7.7. Eva")),
              std::vector<std::string>{"3.1."});
    // Both later lines are gone, yet only 1.5. is named, again because 7.7. printed nothing
    // before. A day that loses its text counts just like one whose text is replaced.
    EXPECT_EQ(exchange::changedDays(before, core::DayInfoIndex("03.01. Oma")),
              std::vector<std::string>{"1.5."});
}

TEST(DayInfoImport, ReportNamesWhatWillNotPrintAndWhatWasChanged)
{
    // The three entries cover the three sections of the report: Anna is added but hidden, Zoë is
    // added with a changed character, and the reception is skipped for its emoji. A hidden line
    // still counts as added, hence "2 Tagesinfos".
    std::string text = "03.01. Geburtstag Oma Hilde";
    const auto report =
        exchange::importDayInfo(text, {birthday(3, 1, "Anna"), birthday(4, 1, "Zoë ~ Ben"),
                                       yearly(5, 1, "Neujahrsempfang 🥂")});
    // The hidden line is reported with the plain date 3.1., although in the text it takes the zero
    // form of the line above it.
    EXPECT_EQ(exchange::describeImport(report),
              "2 Tagesinfos hinzugefügt, 0 waren schon vorhanden, 1 Eintrag übersprungen.\n"
              "Übersprungen:\n"
              "  Termin Neujahrsempfang 🥂: das Zeichen „🥂“ kann die Kalenderdatei nicht "
              "speichern\n"
              "Angepasst, damit die Kalenderdatei sie speichern kann:\n"
              "  „Geburtstag Zoë ~ Ben“ → „Geburtstag Zoë ˜ Ben“\n"
              "Nicht gedruckt (an jedem Tag wird nur die erste Tagesinfo gedruckt):\n"
              "  „Geburtstag Anna“ am 3.1. wird nicht gedruckt, weil dort schon „Geburtstag Oma "
              "Hilde“ steht");
}

// What is saved can be loaded: an import that would take the calendar file past the
// reader's limit changes nothing.
TEST(DayInfoImport, AnImportTheFileCouldNotHoldIsRefused)
{
    document::CalendarDocument doc;
    doc.setSlot(document::DayInfoTextSlot, "1.1. Neujahr");
    const document::CalendarFileState state;
    // The name alone is MaxTextBytes long, so with the date, the word before it and the existing
    // text the result is certain to be over the limit.
    const auto refused = exchange::importIntoDocument(
        doc, state, {birthday(2, 1, std::string(document::MaxTextBytes, 'a'))});
    ASSERT_FALSE(refused.taken);
    EXPECT_TRUE(refused.taken.problem().is(exchange::ImportProblem::TooMuchText));
    // The refusal has to come before the document is changed, not after.
    EXPECT_EQ(doc.dayInfoText(), "1.1. Neujahr");

    // The same document takes a small import afterwards, so a refusal leaves nothing behind that
    // blocks the next one.
    const auto taken = exchange::importIntoDocument(doc, state, {birthday(2, 1, "Karl")});
    EXPECT_TRUE(taken.taken);
    EXPECT_EQ(doc.dayInfoText(), "1.1. Neujahr\r\n2.1. Geburtstag Karl");
}

}  // namespace
