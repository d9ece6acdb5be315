#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr double Largest = std::numeric_limits<double>::max();

double clampFinite(double value)
{
    if (std::isnan(value)) return 0;
    if (value > Largest) return Largest;
    if (value < -Largest) return -Largest;
    return value;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Digits of a base from `pos` on, as far as they fit; no digits give 0.
double readDigitsInBase(std::string_view text, std::size_t pos, int base)
{
    double value = 0;
    for (; pos < text.size() && digitValue(text[pos]) < base; ++pos)
        value = value * base + digitValue(text[pos]);
    return clampFinite(value);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal form: collects the longest prefix that fits the grammar into a buffer in
// the form from_chars understands (exponent letter D becomes E, no plus sign).
double readDecimal(std::string_view text, std::size_t pos)
{
    std::string number;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool anyDigit = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos, anyDigit = true) number += text[pos];
    if (pos < text.size() && text[pos] == '.') {
        number += '.';
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos, anyDigit = true)
            number += text[pos];
    }
    if (!anyDigit) return 0;
    bool exponentNegative = false;
    if (pos < text.size() &&
        (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
        std::size_t p = pos + 1;
        std::string exponent = "e";
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            exponentNegative = text[p] == '-';
            if (exponentNegative) exponent += '-';
            ++p;
        }
        if (p < text.size() && isDigit(text[p])) {
            for (; p < text.size() && isDigit(text[p]); ++p) exponent += text[p];
            number += exponent;
        } else {
            exponentNegative = false;
        }
    }
    if (number.front() == '.') number.insert(number.begin(), '0');
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: decide by the direction of the exponent.
        value = exponentNegative ? 0.0 : Largest;
    }
    return negative ? -value : value;
}

}  // namespace

double numberFromText(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) return 0;
    if (text[pos] == '$') return readDigitsInBase(text, pos + 1, 16);
    if (text[pos] == '%') return readDigitsInBase(text, pos + 1, 2);
    if (text[pos] == '&' && pos + 1 < text.size()) {
        switch (text[pos + 1]) {
        case 'H':
        case 'h': return readDigitsInBase(text, pos + 2, 16);
        case 'X':
        case 'x': return readDigitsInBase(text, pos + 2, 2);
        case 'O':
        case 'o': return readDigitsInBase(text, pos + 2, 8);
        default: return 0;
        }
    }
    return readDecimal(text, pos);
}

std::string textFromNumber(double value)
{
    if (value == 0) return "0";  // also for -0
    std::array<char, 64> buffer{};
    // general format with 15 digits switches to the exponent form at 1e15 and below 1e-4
    // and drops trailing zeros, independent of the C locale.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    if (error != std::errc()) return "0";
    std::string text(buffer.data(), end);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int truncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace core
