// Fuzz target: the bytes of an address book (.vcf) through the vCard reader and into a
// day-info text, as the birthday import does. Nothing may crash, every added line must
// stay one line of valid UTF-8, the text may only grow by the added lines, and a second
// import of the same entries adds nothing.
#include "exchange/day_info_import.h"
#include "exchange/text_decoding.h"
#include "exchange/vcard_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

// What an address book of `size` bytes may give at most: one entry per line, and no
// line longer than four bytes per input byte (the widest character set conversion).
void checkBounded(const std::vector<exchange::DatedEntry>& entries, std::size_t size)
{
    require(entries.size() <= size / 4 + 1);
    for (const exchange::DatedEntry& entry : entries) {
        require(entry.name.size() <= 4 * size + 16);
        require(entry.name.find_first_of("\r\n") == std::string::npos);
        require(exchange::isValidUtf8(entry.name));
        require(entry.date.has_value() || entry.skip.has_value());
    }
}

void checkMerge(const std::vector<exchange::DatedEntry>& entries)
{
    const std::string before = "3.4. Geburtstag Karl (1950)\r\n24.12. Heiligabend\r\n";
    std::string text = before;
    const exchange::ImportReport report = exchange::importDayInfo(text, entries);
    std::size_t added = 0;
    for (const std::string& line : report.addedLines) {
        require(line.find_first_of("\r\n") == std::string::npos);
        require(exchange::isValidUtf8(line));
        added += line.size() + 2;
    }
    require(text.starts_with(before) && text.size() <= before.size() + added);
    require(report.addedLines.size() + report.skipped.size() +
                static_cast<std::size_t>(report.alreadyPresent) ==
            entries.size());
    std::string again = text;
    require(exchange::importDayInfo(again, entries).addedLines.empty() && again == text);
    require(!exchange::describeImport(report, 5).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<exchange::DatedEntry> entries = exchange::readVCardEntries(bytes);
    checkBounded(entries, size);
    checkMerge(entries);
    return 0;
}
