#pragma once
// What an address book or a calendar file gives for one yearly day: the occasion, the
// name and the date as far as the file knows it.
#include <optional>
#include <string>

namespace exchange {

// A day of the year, with the year when the source knows it (a birthday "--0403" has none).
struct PartialDate {
    int day = 0;    // 1..31, valid for the month (29 February allowed without a year)
    int month = 0;  // 1..12
    std::optional<int> year;
    friend bool operator==(const PartialDate&, const PartialDate&) = default;
};

enum class Occasion {
    Birthday,      // vCard BDAY
    Anniversary,   // vCard ANNIVERSARY and the address books' wedding anniversaries
    LabelledDate,  // a date with a label of its own (X-ABDATE with X-ABLabel): the label
                   // is the word before the name
    YearlyEvent,   // a yearly all-day event of a calendar file, its summary as the text
};

// Why an entry gives no day-info line. The readers set the first group; the import the
// last two.
enum class SkipReason {
    NoName,           // a card with a date but no name at all, an event without a title
    NoUsableDate,     // the date is text ("circa 1950"), has no month or is no real date
    NotYearly,        // a calendar event without a yearly recurrence
    NotFixedDate,     // a yearly rule that moves ("second Sunday of May") or skips years
    NotAllDay,        // a yearly event with a time of day
    NotGregorian,     // a rule of another calendar (RSCALE): `detail` names it
    EndsBeforeYear,   // the series ends before the calendar year (`detail`)
    StartsAfterYear,  // the series begins after the calendar year (`detail`)
    NoDayInYear,      // the series has no occurrence in the calendar year (`detail`), as a
                      // yearly 29 February in a common year
    Unwritable,       // characters the calendar file cannot hold, without a Latin form:
                      // `detail` lists them
    WouldHideDay,     // the text holds the date of another day (`detail`, "1.5.") whose
                      // entry the user wrote it would push out of print
};

// A skip reason with what it names.
struct Skip {
    SkipReason reason = SkipReason::NoUsableDate;
    std::string detail;  // see SkipReason
};

struct DatedEntry {
    Occasion occasion = Occasion::Birthday;
    std::string label;     // LabelledDate: the word before the name ("Jahrestag", "Taufe")
    std::string name;      // UTF-8 on one line: the card's name or the event's summary
    std::string dateText;  // the date as the file wrote it, for messages
    std::optional<PartialDate> date;
    std::optional<SkipReason> skip;  // set when the entry cannot give a line
    std::string detail;              // what the skip reason names, see SkipReason
};

}  // namespace exchange
