/*
 * Checks the conversion between numbers and their text form in both directions, and the cut from
 * double to int. numberFromText reads as much of the start as fits and yields 0 when nothing does,
 * so odd input gives a finite value instead of an error. textFromNumber writes up to 15
 * significant digits, and both keep to the decimal point whatever the C locale says.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>

namespace {

using core::numberFromText;
using core::textFromNumber;

TEST(NumberFromText, Table)
{
    struct Row {
        std::string_view text;
        double value;
        const char* why;
    } rows[] = {
        {"1995", 1995, "plain digits"},
        {"  25", 25, "leading blanks are skipped"},
        {"-3", -3, "sign"},
        {"+7", 7, "plus sign"},
        {"1.3", 1.3, "fraction"},
        {".5", 0.5, "no digits before the point"},
        {"8.9", 8.9, "the layout number is truncated later, not here"},
        {"12abc", 12, "stops at the first character that does not fit"},
        {"1.2.3", 1.2, "a second point does not fit"},
        {"2E3", 2000, "exponent"},
        {"2d3", 2000, "exponent letter D, lower case"},
        {"1.5e-1", 0.15, "negative exponent"},
        {"3e", 3, "an exponent letter without digits is not read"},
        {"3e+", 3, "nor with only a sign"},
        {"$FF", 255, "hexadecimal"},
        {"$1g", 1, "hexadecimal stops at g"},
        {"%101", 5, "binary"},
        {"%102", 2, "binary stops at 2"},
        {"&H1F", 31, "hexadecimal with &H"},
        {"&hff", 255, "either case"},
        {"&X11", 3, "binary with &X"},
        {"&O17", 15, "octal with &O"},
        {"&O8", 0, "8 is no octal digit"},
        {"&", 0, "ampersand alone"},
        {"$", 0, "no digits"},
        {"", 0, "empty"},
        {"abc", 0, "no number"},
        {"-", 0, "sign alone"},
        {" - 3", 0, "blank between sign and digits"},
        {"\t5", 0, "only blanks are skipped"},
        {"1e-400", 0, "underflow"},
    };
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so a fraction such as 0.15 need not match
    // bit for bit.
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(numberFromText(r.text), r.value) << r.why << ": " << r.text;
}

TEST(NumberFromText, IsAlwaysFinite)
{
    EXPECT_EQ(numberFromText("1e400"), std::numeric_limits<double>::max());
    EXPECT_EQ(numberFromText("-1e400"), -std::numeric_limits<double>::max());
    // 400 hexadecimal digits reach about 16^400, far above the largest double (about 1.8e308), so
    // the prefixed forms need the same cap as decimal ones.
    EXPECT_EQ(numberFromText("$" + std::string(400, 'F')), std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(numberFromText(std::string(500, '9'))));
}

TEST(TextFromNumber, Table)
{
    // Fixed point covers magnitudes from 1E-04 up to, but not including, 1E+15; beyond that the
    // exponent has a sign and at least two digits.
    struct Row {
        double value;
        std::string_view text;
        const char* why;
    } rows[] = {
        {25, "25", "whole number without point"},
        {-3, "-3", "negative"},
        {1.3, "1.3", "fraction"},
        {0.5, "0.5", "fraction below 1"},
        {0, "0", "zero"},
        {-0.0, "0", "negative zero"},
        {1.0 / 3, "0.333333333333333", "15 significant digits"},
        {123456789012345, "123456789012345", "largest fixed-point whole number"},
        {1e15, "1E+15", "exponent from 1E+15 on"},
        {2.5e-5, "2.5E-05", "exponent below 1E-04"},
        {0.0001, "0.0001", "1E-04 still in fixed point"},
    };
    for (const Row& r : rows) EXPECT_EQ(textFromNumber(r.value), r.text) << r.why;
}

// The program runs under a German locale in the windows; numbers in files must still
// use a point.
TEST(TextFromNumber, IgnoresTheCLocale)
{
    // setlocale returns null and changes nothing when the locale is missing; the checks then still
    // run, under the locale already set.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(textFromNumber(1.5), "1.5");
    EXPECT_DOUBLE_EQ(numberFromText("1.5"), 1.5);
    // The locale belongs to the whole process, so it is reset before GTEST_SKIP leaves the test.
    std::setlocale(LC_NUMERIC, "C");
    if (!german) GTEST_SKIP() << "no German locale installed";
}

TEST(NumberText, RoundTrip)
{
    // These values need no more than 15 significant digits; 1.0 / 3 would come back as
    // 0.333333333333333. 1e20 and 3e-7 take the exponent form.
    for (double v : {25.0, 1.3, -17.25, 1e20, 3e-7, 123456.789})
        EXPECT_DOUBLE_EQ(numberFromText(textFromNumber(v)), v) << v;
}

TEST(TruncateToInt, TruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(core::truncateToInt(8.9), 8);
    EXPECT_EQ(core::truncateToInt(-8.9), -8);
    EXPECT_EQ(core::truncateToInt(1e300), INT_MAX);
    EXPECT_EQ(core::truncateToInt(-1e300), INT_MIN);
    // Casting NaN or an out-of-range double to int is undefined in C++, so such values have to be
    // sorted out before the cast.
    EXPECT_EQ(core::truncateToInt(std::nan("")), 0);
    EXPECT_EQ(core::truncateToInt(std::numeric_limits<double>::infinity()), INT_MAX);
}

}  // namespace
