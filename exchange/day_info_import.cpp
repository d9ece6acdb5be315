#include "exchange/day_info_import.h"

#include "core/holiday_calendar.h"

#include <algorithm>

namespace exchange {

namespace {

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// What the lookup shows for the day from `line`, compared without trailing blanks.
std::string shownText(const PartialDate& date, std::string_view line)
{
    return withoutTrailingBlanks(core::dayInfoFor(date.day, date.month, line));
}

bool alreadyThere(const PartialDate& date, const std::string& shown, std::string_view text)
{
    return std::ranges::any_of(
        linesOf(text), [&](std::string_view line) { return shownText(date, line) == shown; });
}

void appendLine(std::string& text, const std::string& line)
{
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += line;
}

std::string occasionWord(Occasion occasion)
{
    switch (occasion) {
    case Occasion::Birthday: return "Geburtstag";
    case Occasion::Anniversary: return "Hochzeitstag";
    case Occasion::YearlyEvent: return "Termin";
    }
    return {};
}

std::string reasonText(const DatedEntry& entry)
{
    const std::string date =
        entry.dateText.empty() ? std::string("ohne Datum") : "„" + entry.dateText + "“";
    switch (entry.skip.value_or(SkipReason::NoUsableDate)) {
    case SkipReason::NoName: return "die Karte hat keinen Namen (" + date + ")";
    case SkipReason::NoUsableDate:
        return entry.dateText.empty() ? date : date + " ist kein Datum mit Tag und Monat";
    case SkipReason::NotYearly: return "wiederholt sich nicht jährlich";
    case SkipReason::NotFixedDate: return "liegt nicht jedes Jahr am selben Tag";
    case SkipReason::NotAllDay: return "ist kein ganztägiger Termin";
    }
    return {};
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

template <typename Item, typename Text>
void appendList(std::string& out, const std::vector<Item>& items, std::size_t limit, Text text)
{
    const std::size_t shown = limit == 0 ? items.size() : std::min(limit, items.size());
    for (std::size_t i = 0; i < shown; ++i) out += "\n  " + text(items[i]);
    if (shown < items.size())
        out += "\n  … und " + std::to_string(items.size() - shown) + " weitere";
}

}  // namespace

std::string dayInfoLine(const DatedEntry& entry)
{
    if (!entry.date) return {};
    const PartialDate& date = *entry.date;
    std::string line = std::to_string(date.day) + "." + std::to_string(date.month) + ". ";
    if (entry.occasion == Occasion::YearlyEvent) return line + entry.name;
    line += occasionWord(entry.occasion) + " " + entry.name;
    if (date.year) line += " (" + std::to_string(*date.year) + ")";
    return line;
}

ImportReport importDayInfo(std::string& dayInfoText, const std::vector<DatedEntry>& entries)
{
    ImportReport report;
    std::vector<const DatedEntry*> usable;
    for (const DatedEntry& entry : entries) {
        if (entry.skip || !entry.date)
            report.skipped.push_back(entry);
        else
            usable.push_back(&entry);
    }
    std::ranges::stable_sort(usable, [](const DatedEntry* a, const DatedEntry* b) {
        return std::pair(a->date->month, a->date->day) < std::pair(b->date->month, b->date->day);
    });
    for (const DatedEntry* entry : usable) {
        const std::string line = dayInfoLine(*entry);
        const std::string shown = shownText(*entry->date, line);
        if (alreadyThere(*entry->date, shown, dayInfoText)) {
            ++report.alreadyPresent;
            continue;
        }
        appendLine(dayInfoText, line);
        report.addedLines.push_back(line);
        if (shownText(*entry->date, dayInfoText) != shown) report.hiddenLines.push_back(line);
    }
    return report;
}

std::string describeImport(const ImportReport& report, std::size_t listLimit)
{
    std::string out =
        counted(report.addedLines.size(), "Tagesinfo hinzugefügt", "Tagesinfos hinzugefügt") +
        ", " +
        counted(static_cast<std::size_t>(report.alreadyPresent), "war schon vorhanden",
                "waren schon vorhanden") +
        ", " + counted(report.skipped.size(), "Eintrag übersprungen", "Einträge übersprungen") +
        ".";
    if (!report.skipped.empty()) {
        out += "\nÜbersprungen:";
        appendList(out, report.skipped, listLimit, [](const DatedEntry& entry) {
            const std::string name = entry.name.empty() ? std::string("(ohne Namen)") : entry.name;
            return occasionWord(entry.occasion) + " " + name + ": " + reasonText(entry);
        });
    }
    if (!report.hiddenLines.empty()) {
        out += "\nAn diesen Tagen steht schon eine andere Tagesinfo; gedruckt wird nur die erste:";
        appendList(out, report.hiddenLines, listLimit,
                   [](const std::string& line) { return line; });
    }
    return out;
}

}  // namespace exchange
