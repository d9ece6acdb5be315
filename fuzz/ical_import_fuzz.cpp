// Fuzz target: the bytes of a calendar file (.ics) through the iCalendar reader and into
// a day-info text, as the birthday import does.
#include "exchange/ical_reader.h"
#include "import_checks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The import reads a calendar file as UTF-8 text first, as readImportFile does.
    const std::string text =
        exchange::utf8FromFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<exchange::DatedEntry> entries = exchange::readICalendarEntries(text);
    // At most one event per "BEGIN:VEVENT" (12 bytes), and no summary longer than the
    // text it came from (three UTF-8 bytes per Windows-1252 byte).
    fuzz::checkBounded(entries, size, {.bytesPerEntry = 12, .nameBytesPerByte = 3});
    fuzz::checkMerge(entries, "1.1. Neujahr\r\n3.4. Geburtstag Karl (1950)\r\n");
    return 0;
}
