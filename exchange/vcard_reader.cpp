#include "exchange/vcard_reader.h"

#include "core/date_arithmetic.h"
#include "document/windows1252.h"
#include "exchange/text_decoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace exchange {

namespace {

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char& ch : result) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return result;
}

struct Property {
    std::string group;                    // upper case, "ITEM1" of "item1.X-ABDATE", or empty
    std::string name;                     // upper case, without a group prefix
    std::vector<std::string> parameters;  // as written, upper case ("ENCODING=QUOTED-PRINTABLE")
    std::string rawValue;                 // bytes after the colon, unfolded
};

std::optional<std::string> parameterValue(const Property& p, std::string_view key)
{
    for (const std::string& parameter : p.parameters) {
        if (parameter.size() > key.size() && parameter.starts_with(key) &&
            parameter[key.size()] == '=') {
            std::string value = parameter.substr(key.size() + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

bool isQuotedPrintable(const Property& p)
{
    // Version 2.1 also allows the bare parameter "QUOTED-PRINTABLE".
    return std::ranges::find(p.parameters, "QUOTED-PRINTABLE") != p.parameters.end() ||
           parameterValue(p, "ENCODING") == "QUOTED-PRINTABLE";
}

// Splits "group.NAME;PARAM=x;PARAM:value" at the first colon outside double quotes.
std::optional<Property> parseProperty(std::string_view line)
{
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    Property p;
    p.rawValue = std::string(line.substr(colon + 1));
    std::string_view head = line.substr(0, colon);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] != ';') continue;
        const std::string part = upper(head.substr(start, i - start));
        if (start == 0) {
            const std::size_t dot = part.rfind('.');
            p.name = part.substr(dot == std::string::npos ? 0 : dot + 1);
            if (dot != std::string::npos) p.group = part.substr(0, dot);
        } else if (!part.empty())
            p.parameters.push_back(part);
        start = i + 1;
    }
    return p;
}

bool endsSoftLineBreak(std::string_view line)
{
    return !line.empty() && line.back() == '=';
}

// Physical lines (with any line end) joined into logical ones: a line that starts with a
// blank or tab continues the one before (without that blank); a quoted-printable value
// that ends in "=" continues on the next line whatever it starts with.
std::vector<std::string> unfoldedLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    bool softBreak = false;
    for (std::string_view line : linesOf(bytes)) {
        if (softBreak && !lines.empty()) {
            lines.back().pop_back();  // the "=" of the soft line break
            lines.back() += line;
        } else if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            lines.back() += line.substr(1);
        } else {
            lines.emplace_back(line);
        }
        const auto property = parseProperty(lines.back());
        softBreak = property && isQuotedPrintable(*property) && endsSoftLineBreak(lines.back());
    }
    return lines;
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::string decodeQuotedPrintable(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (text[i] != '=' || i + 1 < text.size()) {
            bytes += text[i];
        }
    }
    return bytes;
}

// The value as UTF-8: quoted-printable decoded, then read in its CHARSET, else as UTF-8
// where valid, else as Windows-1252 (what older Windows address books wrote).
std::string decodedValue(const Property& p)
{
    const std::string bytes = isQuotedPrintable(p) ? decodeQuotedPrintable(p.rawValue) : p.rawValue;
    if (auto charset = parameterValue(p, "CHARSET")) {
        if (auto text = utf8FromCharset(bytes, *charset)) return *text;
    }
    if (document::isValidUtf8(bytes)) return bytes;
    return document::utf8FromWindows1252(bytes);
}

// Backslash escapes of versions 3.0 and 4.0; control characters become blanks, so that
// a name stays on its day-info line.
std::string unescaped(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            ch = (next == 'n' || next == 'N') ? ' ' : next;
        }
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
        result += ch;
    }
    return result;
}

std::string trimmed(std::string text)
{
    std::string result;
    for (char ch : text) {
        if (ch == ' ' && (result.empty() || result.back() == ' ')) continue;
        result += ch;
    }
    while (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

// The components of a structured value (N) split at unescaped semicolons.
std::vector<std::string> components(std::string_view text)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            parts.back() += text.substr(i, 2);
            ++i;
        } else if (text[i] == ';') {
            parts.emplace_back();
        } else {
            parts.back() += text[i];
        }
    }
    return parts;
}

// N is family;given;additional;prefix;suffix: written as "prefix given additional family".
std::string nameFromStructured(std::string_view text)
{
    const std::vector<std::string> parts = components(text);
    const auto part = [&parts](std::size_t i) {
        return i < parts.size() ? unescaped(parts[i]) : std::string();
    };
    return trimmed(part(3) + " " + part(1) + " " + part(2) + " " + part(0) + " " + part(4));
}

// A yearly date of a card, with the group of its property (an X-ABDATE's label is the
// X-ABLABEL of the same group).
struct CardDate {
    DatedEntry entry;
    std::string group;
};

struct Card {
    std::string formattedName, structuredName, organisation;
    std::vector<CardDate> dates;
    std::vector<std::pair<std::string, std::string>> labels;  // group and X-ABLABEL text
};

// The year Apple's and other address books write for a date without a year.
constexpr int NoYearPlaceholder = 1604;

DatedEntry dateEntry(const Property& p, Occasion occasion)
{
    DatedEntry entry;
    entry.occasion = occasion;
    entry.dateText = trimmed(unescaped(decodedValue(p)));
    // A date given as free text ("VALUE=text") is never read as a date.
    if (parameterValue(p, "VALUE") != "TEXT") entry.date = parseVCardDate(entry.dateText);
    // Address books store a date without a year under a placeholder year: 1604 (a leap
    // year long past), some naming it in X-APPLE-OMIT-YEAR as well.
    if (entry.date && entry.date->year) {
        const auto omit = parameterValue(p, "X-APPLE-OMIT-YEAR");
        if (*entry.date->year == NoYearPlaceholder ||
            (omit && *omit == std::to_string(*entry.date->year)))
            entry.date->year.reset();
    }
    if (!entry.date) entry.skip = SkipReason::NoUsableDate;
    return entry;
}

// Apple's codes for the built-in labels look like "_$!<Anniversary>!$_".
bool isLabelCode(std::string_view label)
{
    return label.starts_with("_$!<") && label.ends_with(">!$_");
}

// The word of a labelled date: the label the user gave, or "Jahrestag" for a built-in one
// (or none at all).
std::string labelWord(const Card& card, const std::string& group)
{
    for (const auto& [labelGroup, text] : card.labels)
        if (!group.empty() && labelGroup == group && !text.empty() && !isLabelCode(text))
            return text;
    return "Jahrestag";
}

void finishCard(Card& card, std::vector<DatedEntry>& out)
{
    std::string name = card.formattedName;
    if (name.empty()) name = card.structuredName;
    if (name.empty()) name = card.organisation;
    for (auto& [entry, group] : card.dates) {
        if (entry.occasion == Occasion::LabelledDate) entry.label = labelWord(card, group);
        entry.name = name;
        if (name.empty() && !entry.skip) entry.skip = SkipReason::NoName;
        out.push_back(std::move(entry));
    }
    card = Card{};
}

// The properties that carry a yearly date of the card (names in upper case).
std::optional<Occasion> dateOccasion(std::string_view name)
{
    static constexpr std::string_view Anniversaries[] = {
        "ANNIVERSARY",                   // vCard 4.0
        "X-ANNIVERSARY",                 // phones and web address books on 2.1 and 3.0
        "X-MS-ANNIVERSARY",              // Outlook
        "X-EVOLUTION-ANNIVERSARY",       // Evolution
        "X-KADDRESSBOOK-X-ANNIVERSARY",  // KAddressBook
        "X-WAB-WEDDING_ANNIVERSARY",     // Windows address book and Windows contacts
    };
    if (name == "BDAY") return Occasion::Birthday;
    if (name == "X-ABDATE") return Occasion::LabelledDate;  // Apple, Google
    if (std::ranges::find(Anniversaries, name) != std::end(Anniversaries))
        return Occasion::Anniversary;
    return std::nullopt;
}

void takeProperty(const Property& p, Card& card)
{
    if (p.name == "FN")
        card.formattedName = trimmed(unescaped(decodedValue(p)));
    else if (p.name == "N")
        card.structuredName = nameFromStructured(decodedValue(p));
    else if (p.name == "ORG")
        card.organisation = nameFromStructured(decodedValue(p));
    else if (p.name == "X-ABLABEL")
        card.labels.emplace_back(p.group, trimmed(unescaped(decodedValue(p))));
    else if (const std::optional<Occasion> occasion = dateOccasion(p.name))
        card.dates.push_back({dateEntry(p, *occasion), p.group});
}

bool readNumber(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::ranges::all_of(text, [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

std::optional<PartialDate> parseVCardDate(std::string_view text)
{
    if (const std::size_t t = text.find_first_of("Tt"); t != std::string_view::npos)
        text = text.substr(0, t);
    PartialDate date;
    std::string digits;
    bool withYear = true;
    if (text.starts_with("--")) {
        withYear = false;
        text.remove_prefix(2);
    }
    for (char ch : text) {
        if (ch != '-') digits += ch;
    }
    const std::size_t dashes = static_cast<std::size_t>(std::ranges::count(text, '-'));
    const bool shapeOk =
        withYear ? (digits.size() == 8 &&
                    (dashes == 0 || (dashes == 2 && text[4] == '-' && text[7] == '-')))
                 : (digits.size() == 4 && (dashes == 0 || (dashes == 1 && text[2] == '-')));
    if (!allDigits(digits) || !shapeOk) return std::nullopt;
    const std::string_view all(digits);
    int year = 0;
    if (withYear && !readNumber(all.substr(0, 4), year)) return std::nullopt;
    const std::string_view monthDay = all.substr(withYear ? 4 : 0);
    if (!readNumber(monthDay.substr(0, 2), date.month) ||
        !readNumber(monthDay.substr(2, 2), date.day))
        return std::nullopt;
    // Year 0 is what some phones write for "no year".
    if (withYear && year != 0) date.year = year;
    if (date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    if (date.day > core::daysInMonth(date.month, date.year.value_or(2000))) return std::nullopt;
    return date;
}

std::vector<DatedEntry> readVCardEntries(std::string_view text)
{
    // The character set of each value is decided per property (CHARSET=), so the text is
    // decoded no further here.
    std::vector<DatedEntry> entries;
    Card card;
    bool inCard = false;
    for (const std::string& line : unfoldedLines(text)) {
        const auto property = parseProperty(line);
        if (!property) continue;
        const std::string value = upper(property->rawValue);
        if (property->name == "BEGIN" && value == "VCARD") {
            card = Card{};
            inCard = true;
        } else if (property->name == "END" && value == "VCARD") {
            if (inCard) finishCard(card, entries);
            inCard = false;
        } else if (inCard) {
            takeProperty(*property, card);
        }
    }
    // A last card without its END line still counts.
    if (inCard) finishCard(card, entries);
    return entries;
}

}  // namespace exchange
