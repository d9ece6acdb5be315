/*
 * Merges dated entries into the day-info text and words the result in German. Usable entries are
 * sorted by day and pass one by one through a Merge, which turns each into a line, parses that
 * line again to see which days it touches, and then appends it, counts it as present or gives a
 * reason to skip it. Afterwards the lookups of the old and the new text are compared, and a
 * changed day undoes the whole merge. The document import works on a copy of the text and puts the
 * old text back when the resulting file would be too large.
 */
#include "exchange/day_info_import.h"

#include "core/holiday_calendar.h"
#include "document/file_problem.h"
#include "document/windows1252.h"
#include "exchange/import_problem.h"
#include "exchange/storable_text.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace exchange {

namespace {

// Each month gets 31 slots, so that a slot follows from day and month without month lengths; those
// of days such as 31.2. merely stay unused.
constexpr int DaySlots = 12 * 31;

std::size_t slotOf(int day, int month)
{
    // 3.4. gives 3 * 31 + 2 = 95 and 31.12. gives 371, the last slot. A day or month outside its
    // range would index outside the array.
    return static_cast<std::size_t>((month - 1) * 31 + day - 1);
}

std::string dayName(int day, int month)
{
    return std::to_string(day) + "." + std::to_string(month) + ".";
}

// `at` must lie inside the text, so callers test for empty text first.
bool isBlank(std::string_view text, std::size_t at)
{
    return text[at] == ' ' || text.substr(at).starts_with(core::WholeTextMark);
}

// Without blanks and no-break spaces at either end.
std::string trimmed(std::string_view text)
{
    // The mark is removed as a whole, never byte by byte, which would leave a broken character
    // behind.
    while (!text.empty() && isBlank(text, 0))
        text.remove_prefix(text[0] == ' ' ? 1 : core::WholeTextMark.size());
    while (!text.empty() && (text.back() == ' ' || text.ends_with(core::WholeTextMark)))
        text.remove_suffix(text.back() == ' ' ? 1 : core::WholeTextMark.size());
    return std::string(text);
}

// Unlike trimmed, this also drops tabs but keeps the mark and leading blanks.
std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Day and text of one line entry, as "already there" compares them.
std::string presenceKey(int day, int month, const std::string& text)
{
    // A day name has only digits and dots, so the separator keeps day and text apart whatever the
    // text holds.
    return dayName(day, month) + '\x1F' + withoutTrailingBlanks(text);
}

// The text each day of a line gives when the lookup reads that line alone.
std::vector<const core::DayInfoEntry*> lineChoices(const std::vector<core::DayInfoEntry>& entries)
{
    // The pointers refer into `entries`, which must outlive the result.
    std::vector<const core::DayInfoEntry*> chosen;
    for (const core::DayInfoEntry& entry : entries) {
        auto same = std::ranges::find_if(chosen, [&](const core::DayInfoEntry* c) {
            return c->day == entry.day && c->month == entry.month;
        });
        // The first entry of a day wins, except that a Plain one replaces an earlier ZeroMonth
        // one.
        if (same == chosen.end())
            chosen.push_back(&entry);
        else if ((*same)->form == core::DateForm::ZeroMonth && entry.form == core::DateForm::Plain)
            *same = &entry;
    }
    return chosen;
}

void appendLine(std::string& text, const std::string& line)
{
    // The break goes before the new line and not after it, so a text without a final line break
    // does not run into the first added line, and an empty text gets no blank line at its start.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += line;
}

// What the lookup prints on a day as the merge goes on.
struct Printed {
    // False while no key gives the day a text; an entry with an empty text still sets it.
    bool set = false;
    core::DateForm form = core::DateForm::Plain;
    std::string text;
};

// The merge of one import: the state of the text before it and as it grows.
class Merge {
public:
    // m_before is built from the text before anything is appended and is not updated later; the
    // two members filled below follow the growing text instead.
    Merge(std::string& text, ImportReport& report) : m_text(text), m_report(report), m_before(text)
    {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                // All texts the lines give for a day count as present, also those that are not
                // printed, so importing the same file twice does not add a hidden line again.
                for (const std::string& t : m_before.lineTexts(day, month))
                    m_present.insert(presenceKey(day, month, t));
                if (const core::DayInfoEntry* e = m_before.printed(day, month))
                    m_printed[slotOf(day, month)] = {true, e->form, e->text};
            }
        }
    }

    const core::DayInfoIndex& before() const { return m_before; }

    // Adds the entry's line or says why not: nothing when added or already there.
    std::optional<Skip> add(const DatedEntry& entry)
    {
        // The entry must have a date, which importDayInfo ensures. Each check comes before commit,
        // so a skipped entry leaves the text and the state as they were.
        const std::string read = entryText(entry);
        const StorableText storable = storableText(read);
        if (!storable.unstorable.empty()) return Skip{SkipReason::Unwritable, storable.unstorable};
        // Trimming follows the conversion, so that a text left with nothing but blanks is caught
        // by the next check.
        const std::string text = trimmed(storable.text);
        if (text.empty()) return Skip{SkipReason::NoName, {}};
        const PartialDate& date = *entry.date;
        // This also catches a duplicate within the same import, because commit records each added
        // line. It comes before the checks on hidden days, so an entry already there is counted
        // and not skipped.
        if (m_present.contains(presenceKey(date.day, date.month, text))) {
            ++m_report.alreadyPresent;
            return std::nullopt;
        }
        // On a day that prints a text of the ZeroMonth form, a Plain line would take its
        // place: the new line takes the ZeroMonth form as well and so comes second.
        const std::string line =
            dayInfoLine(date.day, date.month,
                        printsZeroMonth(date.day, date.month) ? core::DateForm::ZeroMonth
                                                              : core::DateForm::Plain,
                        text);
        // The text itself may hold dates, so one line can give entries for several days. An event
        // "Ausflug 1.5." on 3.4. can also act on 1.5.
        const std::vector<core::DayInfoEntry> entries = core::dayInfoEntries(line);
        if (auto hidden = dayItWouldHide(entries)) return Skip{SkipReason::WouldHideDay, *hidden};
        // Read alone, the line must give exactly the text for its own day. A date inside the text
        // could cut it short, and the entry is then skipped under its own day.
        if (core::dayInfoFor(date.day, date.month, line) != text)
            return Skip{SkipReason::WouldHideDay, dayName(date.day, date.month)};
        commit(line, entries);
        // Blanks removed by trimming alone are not reported as a change.
        if (storable.text != read) m_report.rewritten.push_back({read, text});
        const Printed& after = m_printed[slotOf(date.day, date.month)];
        // With two birthdays on 3.4. the first one added keeps the day, and the second is stored
        // but reported as hidden.
        if (after.text != text)
            m_report.hiddenLines.push_back({line, date.day, date.month, text, after.text});
        return std::nullopt;
    }

private:
    // A day of the line's entries whose text from before would no longer print: a Plain
    // key in the new line outranks every ZeroMonth key of the text.
    std::optional<std::string> dayItWouldHide(const std::vector<core::DayInfoEntry>& entries) const
    {
        // The position in the text does not help here: a Plain key takes the day even when its
        // line comes last.
        for (const core::DayInfoEntry& e : entries)
            if (e.form == core::DateForm::Plain && printsZeroMonth(e.day, e.month))
                return dayName(e.day, e.month);
        return std::nullopt;
    }

    // Whether the day printed a text from a ZeroMonth key before the import.
    bool printsZeroMonth(int day, int month) const
    {
        // An empty text is not protected, as nothing is printed that could be lost.
        const core::DayInfoEntry* was = m_before.printed(day, month);
        return was && !was->text.empty() && was->form == core::DateForm::ZeroMonth;
    }

    void commit(const std::string& line, const std::vector<core::DayInfoEntry>& entries)
    {
        // Text, report, m_present and m_printed must change together, or later entries are judged
        // against an outdated state.
        appendLine(m_text, line);
        m_report.addedLines.push_back(line);
        // Of several texts for one day in the line, the winning one alone becomes present.
        for (const core::DayInfoEntry* e : lineChoices(entries))
            m_present.insert(presenceKey(e->day, e->month, e->text));
        for (const core::DayInfoEntry& e : entries) {
            Printed& p = m_printed[slotOf(e.day, e.month)];
            // Follows the lookup's order of rank: the first key stays unless it is ZeroMonth and
            // the new one is Plain.
            if (!p.set || (p.form == core::DateForm::ZeroMonth && e.form == core::DateForm::Plain))
                p = {true, e.form, e.text};
        }
    }

    std::string& m_text;
    ImportReport& m_report;
    core::DayInfoIndex m_before;
    std::unordered_set<std::string> m_present;
    std::array<Printed, DaySlots> m_printed;
};

// These words become part of the stored text, and presence is compared by the whole text. With
// another word, entries imported earlier would no longer be recognised and would be added again.
// "Termin" is used in messages alone, since entryText returns an event's summary unchanged.
std::string occasionWord(const DatedEntry& entry)
{
    switch (entry.occasion) {
    case Occasion::Birthday: return "Geburtstag";
    case Occasion::Anniversary: return "Hochzeitstag";
    case Occasion::LabelledDate: return entry.label;
    case Occasion::YearlyEvent: return "Termin";
    }
    return {};
}

// Counts characters instead of bytes, so that a single two-byte letter still gets the singular in
// the message.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    document::forEachUtf8Character(
        text, [&](const document::Utf8Character&, std::string_view) { ++count; });
    return count;
}

std::string seriesReasonText(const DatedEntry& entry)
{
    // Handles the four reasons about a series, whose `detail` holds the year or the name of the
    // calendar; other reasons give an empty text.
    switch (entry.skip.value_or(SkipReason::NotYearly)) {
    case SkipReason::NotGregorian:
        return "die Serie folgt nicht dem gregorianischen Kalender, sondern " +
               core::quoted(entry.detail);
    case SkipReason::EndsBeforeYear: return "die Serie endet vor dem Jahr " + entry.detail;
    case SkipReason::StartsAfterYear: return "die Serie beginnt erst nach dem Jahr " + entry.detail;
    case SkipReason::NoDayInYear: return "die Serie hat im Jahr " + entry.detail + " keinen Termin";
    default: return {};
    }
}

std::string reasonText(const DatedEntry& entry)
{
    const std::string date =
        entry.dateText.empty() ? std::string("ohne Datum") : core::quoted(entry.dateText);
    // An entry can be skipped for lacking a date without having a reason set; it is then worded as
    // NoUsableDate.
    switch (entry.skip.value_or(SkipReason::NoUsableDate)) {
    case SkipReason::NoName:
        return entry.occasion == Occasion::YearlyEvent
                   ? "der Termin hat keinen Titel"
                   : "die Karte hat keinen Namen (" + date + ")";
    case SkipReason::NoUsableDate:
        return entry.dateText.empty() ? date : date + " ist kein Datum mit Tag und Monat";
    case SkipReason::NotYearly: return "wiederholt sich nicht jährlich";
    case SkipReason::NotFixedDate: return "liegt nicht jedes Jahr am selben Tag";
    case SkipReason::NotAllDay: return "ist kein ganztägiger Termin";
    case SkipReason::NotGregorian:
    case SkipReason::EndsBeforeYear:
    case SkipReason::StartsAfterYear:
    case SkipReason::NoDayInYear: return seriesReasonText(entry);
    case SkipReason::Unwritable:
        return (characterCount(entry.detail) > 1 ? "die Zeichen " : "das Zeichen ") +
               document::characterList(entry.detail) + " kann die Kalenderdatei nicht speichern";
    case SkipReason::WouldHideDay:
        return "der Text enthält das Datum " + entry.detail +
               " und würde die Tagesinfo dieses Tages verdrängen";
    }
    return {};
}

// Zero takes the plural: "0 Einträge übersprungen".
std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

template <typename Item, typename Text>
void appendList(std::string& out, const std::vector<Item>& items, std::size_t limit, Text text)
{
    // With 5 items and a limit of 3, three are listed and the last line says "… und 2 weitere".
    const std::size_t shown = limit == 0 ? items.size() : std::min(limit, items.size());
    for (std::size_t i = 0; i < shown; ++i) out += "\n  " + text(items[i]);
    if (shown < items.size())
        out += "\n  … und " + std::to_string(items.size() - shown) + " weitere";
}

// Whether the lookup would drop the start of `text` after a date key and a blank: a
// character it passes over, or a WholeTextMark.
bool startsWithSkippedCharacter(std::string_view text)
{
    return !text.empty() &&
           (core::isSkippedAfterDateKey(text[0]) || text.starts_with(core::WholeTextMark));
}

}  // namespace

std::string entryText(const DatedEntry& entry)
{
    if (entry.occasion == Occasion::YearlyEvent) return entry.name;
    std::string text = occasionWord(entry) + " " + entry.name;
    // The year belongs to the compared text, so "Geburtstag Karl" and "Geburtstag Karl (1950)"
    // count as two different entries.
    if (entry.date && entry.date->year) text += " (" + std::to_string(*entry.date->year) + ")";
    return text;
}

std::string dayInfoLine(int day, int month, core::DateForm form, std::string_view text)
{
    std::string line =
        form == core::DateForm::Plain
            ? std::to_string(day) + "." + std::to_string(month) + "."
            : (day < 10 ? "0" : "") + std::to_string(day) + ".0" + std::to_string(month) + ".";
    // After a plain blank the lookup would pass over a leading digit or dot and return a shortened
    // text, which the mark prevents.
    line += startsWithSkippedCharacter(text) ? core::WholeTextMark : " ";
    return line + std::string(text);
}

ImportReport importDayInfo(std::string& dayInfoText, const std::vector<DatedEntry>& entries)
{
    ImportReport report;
    // Kept for undoing the merge, which appends directly to the caller's text.
    const std::string original = dayInfoText;
    std::vector<std::size_t> usable;
    std::vector<DatedEntry> outcome = entries;  // the skip each entry ends with
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].skip && entries[i].date) usable.push_back(i);
    // Positions are sorted and not the entries, so `outcome` keeps the file order. The stable sort
    // leaves entries of the same day in file order too, which decides which of them is printed.
    std::ranges::stable_sort(usable, [&](std::size_t a, std::size_t b) {
        return std::pair(entries[a].date->month, entries[a].date->day) <
               std::pair(entries[b].date->month, entries[b].date->day);
    });
    Merge merge(dayInfoText, report);
    for (std::size_t i : usable) {
        if (auto skip = merge.add(entries[i])) {
            outcome[i].skip = skip->reason;
            outcome[i].detail = skip->detail;
        }
    }
    // An entry without a date never reached the merge and is reported as skipped even when it has
    // no reason set.
    for (DatedEntry& entry : outcome)
        if (entry.skip || !entry.date) report.skipped.push_back(std::move(entry));
    // The promise of the import, checked rather than trusted: every day keeps its text.
    report.changedDays = changedDays(merge.before(), core::DayInfoIndex(dayInfoText));
    // All or nothing: one changed day takes back every added line and the lists about them, while
    // the skipped entries and the count of those already present stay in the report.
    if (!report.changedDays.empty()) {
        dayInfoText = original;
        report.addedLines.clear();
        report.hiddenLines.clear();
        report.rewritten.clear();
    }
    return report;
}

std::vector<std::string> changedDays(const core::DayInfoIndex& before,
                                     const core::DayInfoIndex& after)
{
    std::vector<std::string> changed;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            const core::DayInfoEntry* was = before.printed(day, month);
            const core::DayInfoEntry* is = after.printed(day, month);
            // A day that printed nothing, or an empty text, may gain one without counting as
            // changed.
            if (was && !was->text.empty() && (!is || is->text != was->text))
                changed.push_back(dayName(day, month));
        }
    }
    return changed;
}

// The opening sentence is written even when all counts are zero, each list only when it has items.
// After an undone merge the lists of rewritten and hidden texts are empty and so do not appear.
std::string describeImport(const ImportReport& report, std::size_t listLimit)
{
    std::string out =
        counted(report.addedLines.size(), "Tagesinfo hinzugefügt", "Tagesinfos hinzugefügt") +
        ", " +
        counted(static_cast<std::size_t>(report.alreadyPresent), "war schon vorhanden",
                "waren schon vorhanden") +
        ", " + counted(report.skipped.size(), "Eintrag übersprungen", "Einträge übersprungen") +
        ".";
    if (!report.changedDays.empty()) {
        out += "\nEs wurde nichts übernommen: Die Tagesinfo dieser Tage hätte sich geändert:";
        appendList(out, report.changedDays, listLimit, [](const std::string& day) { return day; });
    }
    if (!report.skipped.empty()) {
        out += "\nÜbersprungen:";
        appendList(out, report.skipped, listLimit, [](const DatedEntry& entry) {
            const std::string name = entry.name.empty() ? std::string("(ohne Namen)") : entry.name;
            return occasionWord(entry) + " " + name + ": " + reasonText(entry);
        });
    }
    if (!report.rewritten.empty()) {
        out += "\nAngepasst, damit die Kalenderdatei sie speichern kann:";
        appendList(out, report.rewritten, listLimit, [](const RewrittenText& r) {
            return core::quoted(r.read) + " → " + core::quoted(r.written);
        });
    }
    if (!report.hiddenLines.empty()) {
        out += "\nNicht gedruckt (an jedem Tag wird nur die erste Tagesinfo gedruckt):";
        appendList(out, report.hiddenLines, listLimit, [](const HiddenLine& h) {
            // An empty text can hold a day as well; it is named in words because quoting it would
            // show nothing.
            const std::string there =
                h.shown.empty() ? std::string("eine leere Tagesinfo") : core::quoted(h.shown);
            return core::quoted(h.text) + " am " + dayName(h.day, h.month) +
                   " wird nicht gedruckt, weil dort schon " + there + " steht";
        });
    }
    return out;
}

bool nothingWritable(const ImportReport& report)
{
    // Must come first: after an undone merge, entries already present would otherwise lead to
    // false below.
    if (!report.changedDays.empty()) return true;
    if (!report.addedLines.empty() || report.alreadyPresent > 0) return false;
    // Entries skipped for other reasons, such as a missing yearly recurrence, do not count as
    // entries to write, so a file with nothing but those gives false, as does an empty one.
    return std::ranges::any_of(report.skipped, [](const DatedEntry& entry) {
        return entry.skip == SkipReason::Unwritable || entry.skip == SkipReason::WouldHideDay;
    });
}

DocumentImport importIntoDocument(document::CalendarDocument& doc,
                                  const document::CalendarFileState& state,
                                  const std::vector<DatedEntry>& entries)
{
    const std::string before = doc.dayInfoText();
    std::string text = before;
    DocumentImport result{importDayInfo(text, entries), {}};
    // With no new line the document is not touched and `taken` keeps its default value.
    if (result.report.addedLines.empty()) return result;
    // The limit is checked on the document itself, so the new text has to be set first and taken
    // back when the check fails.
    doc.setSlot(document::DayInfoTextSlot, text);
    if (!document::checkCalendarFileLimit(doc, state)) {
        doc.setSlot(document::DayInfoTextSlot, before);
        // The report still lists the lines as added in this case, so callers must look at `taken`
        // before they describe the import as done.
        result.taken = importProblem(ImportProblem::TooMuchText);
    }
    return result;
}

}  // namespace exchange
