// Fuzz target: the bytes of an address book (.vcf) through the vCard reader and into a
// day-info text, as the birthday import does.
#include "exchange/text_decoding.h"
#include "exchange/vcard_reader.h"
#include "import_checks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The import hands the reader the file without its byte order mark, as readImportFile
    // does.
    const std::string text =
        exchange::withoutByteOrderMark(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<exchange::DatedEntry> entries = exchange::readVCardEntries(text);
    // At most one entry per line, and no name longer than four bytes per input byte
    // (the widest character set conversion).
    fuzz::checkBounded(entries, size, {.bytesPerEntry = 4, .nameBytesPerByte = 4});
    // A text with entries of both date forms, so that the merge meets days it must not
    // take over.
    fuzz::checkMerge(entries, "3.4. Geburtstag Karl (1950)\r\n03.01. Geburtstag Oma Hilde\r\n"
                              "21.03.1988 Jonas\r\n24.12. Heiligabend\r\n");
    return 0;
}
