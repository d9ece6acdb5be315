#include "core/day_info_index.h"
#include "core/holiday_calendar.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using core::DateForm;
using core::DayInfoIndex;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Texts made of the pieces that decide a lookup: digits touching a date, leading zeros,
// both key forms, years, line ends of every kind, the whole-text mark.
std::string generatedText(std::mt19937& random)
{
    static const char* const Pieces[] = {
        "3",      ".",     "1",   "0",        "12", "03.01. Oma", "3.1 Opa", "21.03.1988 Jonas",
        " ",      "\r\n",  "\n",  "\r",       "x",  "/",          "31.12",   "1.10.",
        "\u00A0", "29.2.", "010", "5.05 Fest"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    std::string text;
    for (int n = length(random); n > 0; --n) text += Pieces[piece(random)];
    return text;
}

// The index is what the import and the export rely on: it must give what the lookup
// gives, for the whole text and for each line, on every day.
TEST(DayInfoIndex, AgreesWithTheLookupOnEveryDayOfGeneratedTexts)
{
    std::mt19937 random(2027);
    for (int round = 0; round < 1000; ++round) {
        const std::string text = generatedText(random);
        const DayInfoIndex index(text);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                SCOPED_TRACE(testing::Message() << day << "." << month << " in \"" << text << "\"");
                const core::DayInfoEntry* printed = index.printed(day, month);
                const std::string lookup = core::dayInfoFor(day, month, text);
                EXPECT_EQ(printed ? printed->text : std::string(), lookup);
                // A line names the day when the lookup finds it with a mark put at the
                // line's end (the mark is no digit, so it changes no key).
                std::vector<std::string> perLine;
                for (const std::string& line : linesOf(text)) {
                    const std::string marked = core::dayInfoFor(day, month, line + "\x01");
                    if (!marked.empty()) perLine.push_back(marked.substr(0, marked.size() - 1));
                }
                EXPECT_EQ(index.lineTexts(day, month), perLine);
            }
        }
    }
}

TEST(DayInfoIndex, EntriesNameTheirForm)
{
    struct Row {
        const char* text;
        int day, month;
        DateForm form;
        const char* entryText;
    } rows[] = {
        {"3.1. Opa", 3, 1, DateForm::Plain, "Opa"},
        {"03.01. Oma", 3, 1, DateForm::ZeroMonth, "Oma"},
        {"3.01 Oma", 3, 1, DateForm::ZeroMonth, "Oma"},
        {"103.1 drei", 3, 1, DateForm::Plain, "drei"},  // the 0 is a leading zero
        {"3.010 zehn", 3, 10, DateForm::ZeroMonth, "zehn"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const auto entries = core::dayInfoEntries(r.text);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].day, r.day);
        EXPECT_EQ(entries[0].month, r.month);
        EXPECT_EQ(entries[0].form, r.form);
        EXPECT_EQ(entries[0].text, r.entryText);
    }
    // No month 13, no day 0 or 32, no three-digit month.
    EXPECT_TRUE(core::dayInfoEntries("13.13 x 0.1 y 32.1 z 1.123").empty());
}

}  // namespace
