#pragma once
// Conversion between the texts a user types and the numbers the program computes with.
#include <string>
#include <string_view>

namespace core {

// Reads a number from the start of `text`: leading blanks are skipped, then an optional
// sign, digits with an optional decimal point and fraction, and an optional exponent
// (E or D in either case). "$" starts hexadecimal, "%" binary digits; "&H", "&X", "&O"
// start hexadecimal, binary or octal digits. Reading stops at the first character that
// does not fit. A text with no number there gives 0. Never throws.
double numberFromText(std::string_view text);

// Writes a number without leading blank: "25", "-3", "1.3"; at most 15 significant
// digits; very large or small numbers with an exponent.
std::string textFromNumber(double value);

}  // namespace core
