#include "app/year_listing.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(YearListing, OneLinePerRealDateWithHolidaysAndInfos)
{
    document::CalendarDocument doc;
    doc.setSlot(document::DayInfoTextSlot, "3.10 Hochzeitstag\r\n29.2. Schalttag");
    std::ostringstream out;
    app::writeYearListing(doc, 2024, out);
    const auto listed = lines(out.str());
    ASSERT_EQ(listed.size(), 366u);
    EXPECT_EQ(listed.front(), "01.01.2024\tMo\tNeujahr\t\t\t\t\t\t");
    EXPECT_EQ(listed[59], "29.02.2024\tDo\t\t\tSchalttag\t\t\t\t");
    // Day info and holiday on one day: the listing shows both.
    EXPECT_EQ(listed[276], "03.10.2024\tDo\tTag d. Dt. Einheit\t\tHochzeitstag\t\t\t\t");
    EXPECT_EQ(listed.back(), "31.12.2024\tDi\t\tSilvester\t\t\t\t\t");
}

TEST(YearListing, HolidayNamesEvenWhenHolidayPrintIsOffAndBiorhythmWhenOn)
{
    document::CalendarDocument doc;
    doc.holidayPrintSwitch = "aus";
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "1");
    doc.setSlot(document::BirthdayMonthSlot, "1");
    doc.setSlot(document::BirthdayYearSlot, "2027");
    std::ostringstream out;
    app::writeYearListing(doc, 2027, out);
    const auto listed = lines(out.str());
    ASSERT_EQ(listed.size(), 365u);
    // On the birthday every cycle is at its zero line; a day later the levels rise.
    EXPECT_EQ(listed[0], "01.01.2027\tFr\tNeujahr\t\t\t15\t15\t15\t15");
    EXPECT_EQ(listed[1], "02.01.2027\tSa\t\t\t\t19\t18\t17\t17");
}

TEST(YearListing, LinesThatMatchNoDateAreNamed)
{
    const std::string text = "3.10 Hochzeitstag\r\n"
                             "31.4 Gibt es nicht\r\n"  // April has 30 days
                             "29.2 Schalttag\r\n"      // only in leap years
                             "\r\n"                    // empty lines are no mistake
                             "Zahnarzt anrufen\r\n"    // no date at all
                             "24. 12 Bescherung";      // blank between day and month
    EXPECT_EQ(app::unmatchedDayInfoLines(text, 2027),
              (std::vector<std::string>{"31.4 Gibt es nicht", "29.2 Schalttag", "Zahnarzt anrufen",
                                        "24. 12 Bescherung"}));
    EXPECT_EQ(app::unmatchedDayInfoLines(text, 2028).size(), 3u);
}

}  // namespace
