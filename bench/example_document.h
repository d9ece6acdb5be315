#pragma once
// The calendar the benchmarks print: a family calendar for 2027 with birthdays, the
// biorhythm bars, colour and holidays, in the planner edition so that every layout can
// be chosen.
#include "document/calendar_document.h"

#include <string>

namespace bench {

inline document::CalendarDocument exampleDocument(int layout)
{
    document::CalendarDocument doc(document::Edition::Planner);
    doc.setSlot(document::CalendarYearTextSlot, "2027");
    doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    doc.setSlot(document::HeadlineSlot, "Familienkalender 2027");
    doc.setSlot(document::BottomTextSlot, "Viel Freude im neuen Jahr!");
    doc.setSlot(document::DayInfoTextSlot,
                "3.1 Geburtstag Oma\r\n12.5.1985 Geburtstag Paul\r\n28.6 Hochzeitstag");
    doc.setSlot(document::BiorhythmSwitchSlot, "an");
    doc.setSlot(document::BirthdayDaySlot, "12");
    doc.setSlot(document::BirthdayMonthSlot, "5");
    doc.setSlot(document::BirthdayYearSlot, "1985");
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "an";
    return doc;
}

}  // namespace bench
