/*
 * Feeds small iCalendar texts to the reader and checks which events become day-info entries for
 * one calendar year. The helpers calendar and event wrap a few property lines into a complete
 * file; lineOf turns a usable entry into the line the import would write. An event that cannot be
 * used still comes back as an entry with a skip reason, whereas changed instances and cancelled
 * events do not come back at all. The last test goes through a file on disk, where the content
 * selects the reader.
 */
#include "exchange/day_info_import.h"
#include "exchange/ical_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The events are inserted as they are, so each has to end with its own line break.
std::string calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//DE\r\n" + events +
           "END:VCALENDAR\r\n";
}

std::string event(const std::string& body)
{
    // The UID is derived from the body, so events with different bodies in one calendar do not
    // pass for the same event.
    return "BEGIN:VEVENT\r\nUID:x" + std::to_string(std::hash<std::string>{}(body)) +
           "\r\nDTSTAMP:20240101T000000Z\r\n" + body + "END:VEVENT\r\n";
}

// A common year, which the case of 29 February depends on. The expected detail "2027" below has to
// change along with it.
constexpr int Year = 2027;

// Dereferences the date, so the tests call it only for entries without a skip reason.
std::string lineOf(const exchange::DatedEntry& entry)
{
    return exchange::dayInfoLine(entry.date->day, entry.date->month, core::DateForm::Plain,
                                 exchange::entryText(entry));
}

// A case sets either the line or the skip reason; with a reason the line stays empty and is not
// compared.
struct EventCase {
    const char* why;
    std::string body;
    std::string line;  // the day-info line, when usable
    std::optional<exchange::SkipReason> skip;
};

TEST(ICalendarImport, YearlyAllDayEventsBecomeLines)
{
    // A rule may repeat the month and day of DTSTART, but BYDAY=2SU (the second Sunday) or
    // INTERVAL=2 would put the event on another day or leave years out. In a folded line, the line
    // break and the one space after it disappear, so "Neujahrs" and "empfang" join into one word.
    // A backslash before ü is dropped without splitting the two bytes of the letter, and a doubled
    // backslash leaves one.
    const EventCase cases[] = {
        {"a birthday calendar's entry",
         "DTSTART;VALUE=DATE:19500403\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Karl hat Geburtstag\r\n",
         "3.4. Karl hat Geburtstag", std::nullopt},
        {"the month and day repeated in the rule",
         "DTSTART;VALUE=DATE:20100612\r\nRRULE:FREQ=YEARLY;BYMONTH=6;BYMONTHDAY=12\r\nSUMMARY:"
         "Hochzeitstag\r\n",
         "12.6. Hochzeitstag", std::nullopt},
        {"a folded summary with escapes",
         "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Neujahrs\r\n empfang\\, "
         "Rathaus\r\n",
         "1.1. Neujahrsempfang, Rathaus", std::nullopt},
        {"a backslash before a letter beyond ASCII keeps the letter whole",
         "DTSTART;VALUE=DATE:20000403\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Gr\\üße an J\\ürgen "
         "\\\\ü\r\n",
         "3.4. Grüße an Jürgen \\ü", std::nullopt},
        {"... and when the line is folded after the backslash",
         "DTSTART;VALUE=DATE:20000403\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Gr\\\r\n üße \\\r\n \\ü\r\n",
         "3.4. Grüße \\ü", std::nullopt},
        {"a single event is no yearly day", "DTSTART;VALUE=DATE:20240403\r\nSUMMARY:Zahnarzt\r\n",
         "", exchange::SkipReason::NotYearly},
        {"a weekly series", "DTSTART;VALUE=DATE:20240403\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Chor\r\n",
         "", exchange::SkipReason::NotYearly},
        {"a rule that moves the day every year",
         "DTSTART;VALUE=DATE:20240512\r\nRRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU\r\nSUMMARY:"
         "Muttertag\r\n",
         "", exchange::SkipReason::NotFixedDate},
        {"every second year",
         "DTSTART;VALUE=DATE:20240512\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\nSUMMARY:Treffen\r\n", "",
         exchange::SkipReason::NotFixedDate},
        {"a yearly event with a time of day",
         "DTSTART:20240512T190000Z\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Sitzung\r\n", "",
         exchange::SkipReason::NotAllDay},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.why);
        const auto entries = exchange::readICalendarEntries(calendar(event(c.body)), Year);
        // Also holds for the skipped events: they stay in the list so that the user can be told
        // about them.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].skip, c.skip);
        if (!c.skip) {
            EXPECT_EQ(lineOf(entries[0]), c.line);
        }
    }
}

// A series counts as it really is in the calendar's year, by libical's expansion.
TEST(ICalendarImport, SeriesAreTakenOnlyWhenTheyFallOnTheirDayInTheYear)
{
    using exchange::SkipReason;
    // The count includes the first occurrence: six from 2005 end in 2010, before 2027, while forty
    // from 2000 reach 2039. UNTIL is inclusive, so a series ending on 1 March 2027 still has its
    // day in that year. The yearly rule from 29 February 2000 has no occurrence in 2027, although
    // the series goes on.
    const EventCase cases[] = {
        {"a series that ended years ago (UNTIL)",
         "DTSTART;VALUE=DATE:20050505\r\nRRULE:FREQ=YEARLY;UNTIL=20051231\r\nSUMMARY:"
         "Christi Himmelfahrt\r\n",
         "", SkipReason::EndsBeforeYear},
        {"a series of six occurrences (COUNT)",
         "DTSTART;VALUE=DATE:20050530\r\nRRULE:FREQ=YEARLY;COUNT=6\r\nSUMMARY:Pfingsten\r\n", "",
         SkipReason::EndsBeforeYear},
        {"a series of one occurrence",
         "DTSTART;VALUE=DATE:20040426\r\nRRULE:FREQ=YEARLY;COUNT=1\r\nSUMMARY:Anzac Day\r\n", "",
         SkipReason::EndsBeforeYear},
        {"a counted series that reaches the year",
         "DTSTART;VALUE=DATE:20000301\r\nRRULE:FREQ=YEARLY;COUNT=40\r\nSUMMARY:Vereinsfest\r\n",
         "1.3. Vereinsfest", std::nullopt},
        {"a series that ends after the year",
         "DTSTART;VALUE=DATE:20100301\r\nRRULE:FREQ=YEARLY;UNTIL=20301231\r\nSUMMARY:Fest\r\n",
         "1.3. Fest", std::nullopt},
        {"a series that ends on its day in the year",
         "DTSTART;VALUE=DATE:20100301\r\nRRULE:FREQ=YEARLY;UNTIL=20270301\r\nSUMMARY:Fest\r\n",
         "1.3. Fest", std::nullopt},
        {"a series that begins in the year",
         "DTSTART;VALUE=DATE:20270301\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Neu\r\n", "1.3. Neu",
         std::nullopt},
        {"a series that begins after the year",
         "DTSTART;VALUE=DATE:20300301\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Später\r\n", "",
         SkipReason::StartsAfterYear},
        {"29 February in a common year",
         "DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Schalttag\r\n", "",
         SkipReason::NoDayInYear},
        {"a rule of the Hebrew calendar",
         "DTSTART;VALUE=DATE:20240512\r\nRRULE:RSCALE=HEBREW;FREQ=YEARLY\r\nSUMMARY:Jahrzeit\r\n",
         "", SkipReason::NotGregorian},
        {"RSCALE=GREGORIAN is the Gregorian calendar",
         "DTSTART;VALUE=DATE:20000301\r\nRRULE:RSCALE=GREGORIAN;FREQ=YEARLY\r\nSUMMARY:Fest\r\n",
         "1.3. Fest", std::nullopt},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.why);
        const auto entries = exchange::readICalendarEntries(calendar(event(c.body)), Year);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].skip, c.skip);
        // These reasons depend on the year, which the entry carries as its detail. A foreign
        // calendar is refused whatever the year, so its detail is not checked.
        if (c.skip && *c.skip != SkipReason::NotGregorian) {
            EXPECT_EQ(entries[0].detail, "2027");
        }
        if (!c.skip) {
            EXPECT_EQ(lineOf(entries[0]), c.line);
        }
    }
}

// A title of 200 bytes with a character of several bytes across byte 68 to 72 comes
// through whole whatever ends the lines (libical alone cuts lines that end in a lone CR).
TEST(ICalendarImport, LongTitlesComeThroughWithEveryLineEnd)
{
    // Besides the three common line ends, "\r\r\n" stands for a file whose line ends were
    // converted twice.
    for (const char* end : {"\r\n", "\n", "\r", "\r\r\n"}) {
        for (std::size_t across = 68; across <= 72; ++across) {
            // "Geburtstag " is 11 bytes long, so across - 12 further letters put the first byte of
            // the euro sign at byte number across. For 68 that means 56 letters and a sign on
            // bytes 68 to 70.
            std::string title = "Geburtstag " + std::string(across - 12, 'x') + "€";
            while (title.size() < 198) title += title.size() % 7 == 0 ? "ü" : "y";
            // The loop above ends at 199 bytes at the latest, so this only appends and never cuts
            // a ü in half.
            title.resize(200, 'y');
            // PrintToString shows the line end as escapes; raw control characters would garble the
            // trace.
            SCOPED_TRACE(testing::PrintToString(std::string(end)) + " at " +
                         std::to_string(across));
            // Put together by hand because the calendar helper has its line ends fixed.
            const std::string text =
                std::string("BEGIN:VCALENDAR") + end + "VERSION:2.0" + end + "BEGIN:VEVENT" + end +
                "UID:1" + end + "DTSTART;VALUE=DATE:20000403" + end + "RRULE:FREQ=YEARLY" + end +
                "SUMMARY:" + title + end + "END:VEVENT" + end + "END:VCALENDAR" + end;
            const auto entries = exchange::readICalendarEntries(text, Year);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].name, title);
        }
    }
}

TEST(ICalendarImport, ChangedInstancesAndCancelledEventsAreLeftOut)
{
    // The moved instance gets a UID of its own from the event helper, so it is its RECURRENCE-ID
    // that keeps it out, not a match with the series. Without that property it would come back as
    // an entry skipped for not being yearly.
    const std::string text =
        calendar(event("DTSTART;VALUE=DATE:19500403\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Karl\r\n") +
                 event("RECURRENCE-ID;VALUE=DATE:20240403\r\nDTSTART;VALUE=DATE:"
                       "20240404\r\nSUMMARY:Karl (verschoben)\r\n") +
                 event("DTSTART;VALUE=DATE:19600101\r\nRRULE:FREQ=YEARLY\r\nSTATUS:"
                       "CANCELLED\r\nSUMMARY:Abgesagt\r\n"));
    const auto entries = exchange::readICalendarEntries(text, Year);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Karl");
}

TEST(ICalendarImport, NotACalendarGivesNothing)
{
    EXPECT_TRUE(exchange::readICalendarEntries("", Year).empty());
    // The event is never closed and ends in control bytes. Whether the parser rescues something
    // from it is left open; the call has to return with one entry at most.
    EXPECT_TRUE(exchange::readICalendarEntries("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n\x01\x02", Year)
                    .size() <= 1);
}

}  // namespace

#include "exchange/import_file.h"
#include "exchange/import_problem.h"

#include <filesystem>
#include <fstream>

namespace {

// The format comes from the content: the first BEGIN decides, whatever the name says.
TEST(ImportFile, FormatIsTakenFromTheContent)
{
    const auto dir = std::filesystem::temp_directory_path() / "kal-import-file-test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read. The name says vCard and the description contains a BEGIN:VCARD, but the
    // first BEGIN in the content is that of a calendar.
    std::ofstream(dir / "termine.vcf", std::ios::binary)
        << calendar(event("DTSTART;VALUE=DATE:19500403\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Karl\r\n"
                          "DESCRIPTION:Karte: BEGIN:VCARD\r\n"));
    const auto read = exchange::readImportFile(dir / "termine.vcf", Year);
    ASSERT_TRUE(read);
    // Refers into the result, which has to outlive it.
    const std::vector<exchange::DatedEntry>& entries = *read;
    ASSERT_EQ(entries.size(), 1u);
    // The occasion shows which reader ran: the calendar reader gives a yearly event, not a
    // birthday.
    EXPECT_EQ(entries[0].occasion, exchange::Occasion::YearlyEvent);

    // The folder exists and only the file does not, so the problem is about the file itself.
    const auto missing = exchange::readImportFile(dir / "fehlt.vcf", Year);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.problem().is(exchange::ImportProblem::FileMissing));
    EXPECT_NE(missing.problem().message().find("gibt es nicht"), std::string::npos);
    // An ASSERT that fails above returns before this line. A folder left over that way does no
    // harm, since creating it again succeeds and the file is overwritten.
    std::filesystem::remove_all(dir);
}

}  // namespace
