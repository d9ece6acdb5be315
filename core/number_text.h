#pragma once
// Conversion between the texts a user types and the numbers the program computes with.
#include <string>
#include <string_view>

namespace core {

// Reads a number from the start of `text`: leading blanks are skipped, then an optional
// sign, digits with an optional decimal point and fraction, and an optional exponent
// (E or D in either case). "$" starts hexadecimal, "%" binary digits; "&H", "&X", "&O"
// start hexadecimal, binary or octal digits. Reading stops at the first character that
// does not fit. A text with no number there gives 0. Blanks are spaces only; the letters
// after "&" may be in either case. Overflow gives the largest finite number of that sign,
// underflow 0: the result is always finite. Never throws.
double numberFromText(std::string_view text);

// Writes a number without leading blank: "25", "-3", "1.3"; at most 15 significant
// digits; numbers of 1E+15 and above or below 1E-04 in magnitude with an exponent
// ("1E+15", "2.5E-05"). Negative zero gives "0". Independent of the C locale.
std::string textFromNumber(double value);

// `value` truncated toward zero and clamped to the int range; NaN gives 0. Use it wherever
// a number typed by the user becomes a whole number (layout, year, day), so that odd input
// never leads to undefined behaviour.
int truncateToInt(double value);

}  // namespace core
