#pragma once
// Reading birthdays and anniversaries from address books exported as vCard, versions
// 2.1, 3.0 and 4.0: folded lines, quoted-printable values and their character sets,
// escaped texts, dates with and without a year.
#include "exchange/dated_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// One entry per yearly date of every card, in file order: BDAY; ANNIVERSARY and the
// address books' anniversary properties (X-ANNIVERSARY, X-MS-ANNIVERSARY,
// X-EVOLUTION-ANNIVERSARY, X-KADDRESSBOOK-X-ANNIVERSARY, X-WAB-WEDDING_ANNIVERSARY, in
// any case); X-ABDATE as a LabelledDate whose word is the X-ABLABEL of its group, or
// "Jahrestag" for a built-in label ("_$!<Anniversary>!$_") or none. A card without a
// formatted name (FN) is named from N (given name before family name), then ORG. A year
// 1604 or 0000 is the address books' "no year". Never fails: lines that are not
// properties are passed over, unusable dates come back with skip set. `text` is the whole
// file as withoutByteOrderMark gives it, lines ended by CR LF, LF, CR or CR CR LF: each
// value is read in its CHARSET, else as UTF-8 where valid, else as Windows-1252.
std::vector<DatedEntry> readVCardEntries(std::string_view text);

// The dates address books write: "19500403", "1950-04-03", "--0403", "--04-03", each
// optionally followed by a time ("T..."); nothing for any other text or an impossible date.
std::optional<PartialDate> parseVCardDate(std::string_view text);

}  // namespace exchange
