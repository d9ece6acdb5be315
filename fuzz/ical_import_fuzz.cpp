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
    const std::vector<exchange::DatedEntry> entries = exchange::readICalendarEntries(text, 2027);
    // At most one event per "BEGIN:VEVENT" (12 bytes), and no summary longer than the
    // text it came from (three UTF-8 bytes per Windows-1252 byte).
    fuzz::checkBounded(entries, size, {.bytesPerEntry = 12, .nameBytesPerByte = 3});
    // A text with entries of both date forms, so that the merge meets days it must not
    // take over.
    fuzz::checkMerge(entries, "1.1. Neujahr\r\n03.01. Geburtstag Oma Hilde\r\n21.03.1988 "
                              "Jonas\r\n3.4. Geburtstag Karl (1950)\r\n07.07.");
    return 0;
}
