#pragma once
// The calendar document: the 30 numbered text slots, print settings, holiday settings
// and the constant tables every renderer reads.
#include "core/biorhythm.h"
#include "core/holiday_calendar.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace document {

enum class Edition { Calendar, Planner };

// Slot numbers of the document; they are the order of the .kal file and the offsets
// of the main window's control identifiers.
enum Slot : int {
    FirstPicturePathSlot = 1,  // 1..12: picture of January..December
    CalendarYearTextSlot = 13,
    DayInfoTextSlot = 14,
    HeadlineSlot = 15,
    BottomTextSlot = 16,
    LayoutNumberTextSlot = 20,
    BirthdayDaySlot = 21,
    BirthdayMonthSlot = 22,
    BirthdayYearSlot = 23,
    BiorhythmSwitchSlot = 24,
    PageFormatChoiceSlot = 25,
    CustomPageWidthSlot = 26,
    CustomPageHeightSlot = 27,
};
inline constexpr int SlotCount = 30;
inline constexpr int ParameterLineCount = 200;

// Parameter line numbers of the holiday settings.
inline constexpr int FirstHolidaySwitchLine = 1;  // lines 1..19
inline constexpr int HolidaySwitchCount = 19;
inline constexpr int OwnHolidayLines[2] = {41, 45};  // switch, name, day, month

// Layout numbers that have a renderer.
enum LayoutKind : int {
    WallCalendar = 1,
    DeskCalendar = 2,
    PocketCalendar = 3,
    PictureCalendar = 4,
    PictureStripCalendar = 5,
    WeekPlanner = 8,
    FourDayPlanner = 9,
    DayPlanner = 10,
};

extern const std::array<std::string_view, 12> MonthName;   // "Januar".."Dezember"
extern const std::array<std::string_view, 12> MonthMotto;  // one line per month
inline constexpr std::string_view BiorhythmLegend =
    "Biorhythmusbalken: Körper - Gefühl - Intellekt - Feinsinn";
inline constexpr std::string_view BiorhythmCaption = "Biorhythmusbalken: ";
inline constexpr std::string_view BiorhythmBodyLabel = "Körper - ";
inline constexpr std::string_view BiorhythmFeelingLabel = "Gefühl - ";
inline constexpr std::string_view BiorhythmIntellectLabel = "Intellekt - ";
inline constexpr std::string_view BiorhythmSensitivityLabel = "Feinsinn";

inline constexpr std::string_view DefaultFontFace = "times new roman";

// Every text is UTF-8 and stored exactly as typed; numbers are taken from the texts
// only where needed (numberFromText).
class CalendarDocument {
public:
    explicit CalendarDocument(Edition edition = Edition::Calendar);

    Edition edition() const { return m_edition; }
    bool plannerEdition() const { return m_edition == Edition::Planner; }

    // Slot n = 1..30; numbers outside that range read as empty and are not written.
    const std::string& slot(int n) const;
    void setSlot(int n, std::string text);
    void clearSlots();

    // ParameterLines n = 1..200; same rule for numbers outside the range.
    const std::string& parameterLine(int n) const;
    void setParameterLine(int n, std::string text);

    const std::string& picturePath(int month) const
    {
        return slot(FirstPicturePathSlot + month - 1);
    }
    const std::string& calendarYearText() const { return slot(CalendarYearTextSlot); }
    const std::string& dayInfoText() const { return slot(DayInfoTextSlot); }
    const std::string& headline() const { return slot(HeadlineSlot); }
    const std::string& bottomText() const { return slot(BottomTextSlot); }
    const std::string& layoutNumberText() const { return slot(LayoutNumberTextSlot); }
    const std::string& biorhythmSwitch() const { return slot(BiorhythmSwitchSlot); }
    const std::string& pageFormatChoice() const { return slot(PageFormatChoiceSlot); }

    // Fields that are not slots.
    double horizontalAlignment = 25;  // 1..AlignmentRangeMax; shift = value - 25 mm
    double verticalAlignment = 25;
    static constexpr double AlignmentRangeMax = 50;
    std::string pageCountText = "1";
    std::string colourPrintSwitch;
    std::string holidayPrintSwitch;
    std::string headlineFontFace{DefaultFontFace};
    std::string textFontFace{DefaultFontFace};

    // The switches count as on only for exactly "an"; the custom format only for "eigen".
    bool colourPrint() const { return colourPrintSwitch == "an"; }
    bool holidayPrint() const { return holidayPrintSwitch == "an"; }
    bool biorhythm() const { return biorhythmSwitch() == "an"; }
    bool customPageFormat() const { return pageFormatChoice() == "eigen"; }
    // Own paper sizes, in millimetres, that a printer can take: from a narrow label
    // strip to a large-format roll.
    static constexpr double MinCustomPageMm = 10;
    static constexpr double MaxCustomPageMm = 1000;

    // numberFromText of LayoutNumberText truncated toward zero; 0 for text that is no number.
    int layoutKindOf() const;
    // numberFromText of CalendarYearText, unchecked.
    double calendarYearOf() const;
    // The calendar year when it is a whole-numbered year the calendar can be drawn for
    // (1..9999 after truncation), otherwise nothing.
    std::optional<int> usableCalendarYear() const;

    // The holiday switches and own holidays of the ParameterLines (lines 1..19, 41..48).
    core::HolidaySelection holidaySelection() const;
    // Writes them back into the same lines; the other lines stay as they are.
    void setHolidaySelection(const core::HolidaySelection& selection);
    core::Birthday birthday() const;

private:
    Edition m_edition;
    std::array<std::string, SlotCount> m_slots;
    std::array<std::string, ParameterLineCount> m_parameterLines;
};

}  // namespace document
