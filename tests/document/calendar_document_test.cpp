#include "document/calendar_document.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using document::CalendarDocument;

TEST(CalendarDocument, StartsWithItsDefaults)
{
    CalendarDocument doc;
    for (int n = 1; n <= document::SlotCount; ++n) EXPECT_EQ(doc.slot(n), "") << n;
    for (int n = 1; n <= document::ParameterLineCount; ++n)
        EXPECT_EQ(doc.parameterLine(n), "") << n;
    EXPECT_EQ(doc.pageCountText, "1");
    EXPECT_EQ(doc.horizontalAlignment, 25);
    EXPECT_EQ(doc.verticalAlignment, 25);
    EXPECT_EQ(CalendarDocument::AlignmentRangeMax, 50);
    EXPECT_EQ(doc.headlineFontFace, "times new roman");
    EXPECT_EQ(doc.textFontFace, "times new roman");
    EXPECT_EQ(doc.colourPrintSwitch, "");
    EXPECT_EQ(doc.holidayPrintSwitch, "");
    EXPECT_FALSE(doc.plannerEdition());
    EXPECT_TRUE(CalendarDocument(document::Edition::Planner).plannerEdition());
}

TEST(CalendarDocument, SlotsAndParameterLinesOutsideTheirRangeAreIgnored)
{
    CalendarDocument doc;
    doc.setSlot(0, "x");
    doc.setSlot(31, "x");
    doc.setParameterLine(201, "x");
    EXPECT_EQ(doc.slot(0), "");
    EXPECT_EQ(doc.slot(31), "");
    EXPECT_EQ(doc.parameterLine(201), "");
    doc.setSlot(15, "Überschrift");
    EXPECT_EQ(doc.headline(), "Überschrift");
    doc.setSlot(3, "maerz.bmp");
    EXPECT_EQ(doc.picturePath(3), "maerz.bmp");
    doc.clearSlots();
    EXPECT_EQ(doc.headline(), "");
}

TEST(CalendarDocument, LayoutKindOf)
{
    struct Row {
        std::string text;
        int kind;
    } rows[] = {{"1", 1}, {"8.9", 8}, {"abc", 0}, {"", 0}, {"-2.5", -2}, {"1e300", INT32_MAX}};
    for (const Row& r : rows) {
        CalendarDocument doc;
        doc.setSlot(document::LayoutNumberTextSlot, r.text);
        EXPECT_EQ(doc.layoutKindOf(), r.kind) << "'" << r.text << "'";
    }
}

TEST(CalendarDocument, UsableCalendarYear)
{
    struct Row {
        std::string text;
        std::optional<int> year;
    } rows[] = {{"1995", 1995},        {"2006.7", 2006},        {"1", 1},
                {"9999", 9999},        {"9999.9", 9999},        {"0", std::nullopt},
                {"0.5", std::nullopt}, {"10000", std::nullopt}, {"-5", std::nullopt},
                {"", std::nullopt},    {"abc", std::nullopt},   {"1e300", std::nullopt}};
    for (const Row& r : rows) {
        CalendarDocument doc;
        doc.setSlot(document::CalendarYearTextSlot, r.text);
        EXPECT_EQ(doc.usableCalendarYear(), r.year) << "'" << r.text << "'";
    }
    CalendarDocument doc;
    doc.setSlot(document::CalendarYearTextSlot, "0");
    EXPECT_EQ(doc.calendarYearOf(), 0);  // unchecked
}

TEST(CalendarDocument, HolidaySelectionComesFromTheParameterLinesAndGoesBack)
{
    CalendarDocument doc;
    doc.setParameterLine(1, "nein");
    doc.setParameterLine(19, "ja");
    doc.setParameterLine(20, "nein");  // not a switch
    const char* own[] = {"ja", "Jubiläum", "12", "7", "nein", "Feier", "3", "10"};
    for (int i = 0; i < 8; ++i) doc.setParameterLine(41 + i, own[i]);
    core::HolidaySelection s = doc.holidaySelection();
    EXPECT_EQ(s.holidaySwitch[0], "nein");
    EXPECT_EQ(s.holidaySwitch[18], "ja");
    EXPECT_EQ(s.holidaySwitch[1], "");
    EXPECT_EQ(s.ownHoliday[0].switchText, "ja");
    EXPECT_EQ(s.ownHoliday[0].name, "Jubiläum");
    EXPECT_EQ(s.ownHoliday[0].day, "12");
    EXPECT_EQ(s.ownHoliday[0].month, "7");
    EXPECT_EQ(s.ownHoliday[1].switchText, "nein");
    EXPECT_EQ(s.ownHoliday[1].name, "Feier");
    EXPECT_EQ(s.ownHoliday[1].day, "3");
    EXPECT_EQ(s.ownHoliday[1].month, "10");

    s.holidaySwitch[1] = "nein";
    s.ownHoliday[1] = {"ja", "Reformationstag", "31", "10"};
    doc.setHolidaySelection(s);
    EXPECT_EQ(doc.parameterLine(1), "nein");
    EXPECT_EQ(doc.parameterLine(2), "nein");
    EXPECT_EQ(doc.parameterLine(20), "nein");  // not a switch, left alone
    EXPECT_EQ(doc.parameterLine(42), "Jubiläum");
    EXPECT_EQ(doc.parameterLine(45), "ja");
    EXPECT_EQ(doc.parameterLine(46), "Reformationstag");
    EXPECT_EQ(doc.parameterLine(47), "31");
    EXPECT_EQ(doc.parameterLine(48), "10");
}

TEST(CalendarDocument, BirthdayIsReadAsNumbers)
{
    CalendarDocument doc;
    doc.setSlot(document::BirthdayDaySlot, "10");
    doc.setSlot(document::BirthdayMonthSlot, "03");
    core::Birthday b = doc.birthday();
    EXPECT_EQ(b.day, 10);
    EXPECT_EQ(b.month, 3);
    EXPECT_EQ(b.year, 0);  // empty field
}

TEST(CalendarDocument, SwitchesAreOnOnlyForTheirExactWord)
{
    CalendarDocument doc;
    doc.colourPrintSwitch = "An";
    doc.holidayPrintSwitch = "an";
    doc.setSlot(document::PageFormatChoiceSlot, "an");
    EXPECT_FALSE(doc.colourPrint());
    EXPECT_TRUE(doc.holidayPrint());
    EXPECT_FALSE(doc.customPageFormat());
    doc.setSlot(document::PageFormatChoiceSlot, "eigen");
    EXPECT_TRUE(doc.customPageFormat());
}

TEST(CalendarDocument, ConstantTables)
{
    EXPECT_EQ(document::MonthName[0], "Januar");
    EXPECT_EQ(document::MonthName[2], "März");
    EXPECT_EQ(document::MonthName[11], "Dezember");
    EXPECT_EQ(document::MonthMotto[0], "Ein neues Jahr - ein neuer Anfang");
    EXPECT_EQ(document::MonthMotto[11], "Glühwein und Kekse sind angesagt");
}

}  // namespace
