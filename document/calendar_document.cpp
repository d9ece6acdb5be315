#include "document/calendar_document.h"

#include "core/number_text.h"

#include <cmath>

namespace document {

const std::array<std::string_view, 12> MonthName = {"Januar",    "Februar", "März",     "April",
                                                    "Mai",       "Juni",    "Juli",     "August",
                                                    "September", "Oktober", "November", "Dezember"};

const std::array<std::string_view, 12> MonthMotto = {"Ein neues Jahr - ein neuer Anfang",
                                                     "Der Monat der Kälte",
                                                     "Der Frühling bekommt",
                                                     "Der April macht was er will",
                                                     "Der erste Badetag naht",
                                                     "Oft Regen verdirbt den Monat",
                                                     "Der Monat der Hitze",
                                                     "Baden - Baden - Baden",
                                                     "Ideal für Wanderer und Radfahrer",
                                                     "Hoffentlich ein goldener Oktober",
                                                     "Der Monat der Trauer",
                                                     "Glühwein und Kekse sind angesagt"};

namespace {
const std::string EmptyText;
}

CalendarDocument::CalendarDocument(Edition edition) : m_edition(edition) {}

const std::string& CalendarDocument::slot(int n) const
{
    if (n < 1 || n > SlotCount) return EmptyText;
    return m_slots[static_cast<std::size_t>(n - 1)];
}

void CalendarDocument::setSlot(int n, std::string text)
{
    if (n < 1 || n > SlotCount) return;
    m_slots[static_cast<std::size_t>(n - 1)] = std::move(text);
}

void CalendarDocument::clearSlots()
{
    for (std::string& text : m_slots) text.clear();
}

const std::string& CalendarDocument::parameterLine(int n) const
{
    if (n < 1 || n > ParameterLineCount) return EmptyText;
    return m_parameterLines[static_cast<std::size_t>(n - 1)];
}

void CalendarDocument::setParameterLine(int n, std::string text)
{
    if (n < 1 || n > ParameterLineCount) return;
    m_parameterLines[static_cast<std::size_t>(n - 1)] = std::move(text);
}

int CalendarDocument::layoutKindOf() const
{
    return core::truncateToInt(core::numberFromText(layoutNumberText()));
}

double CalendarDocument::calendarYearOf() const
{
    return core::numberFromText(calendarYearText());
}

std::optional<int> CalendarDocument::usableCalendarYear() const
{
    double year = std::trunc(calendarYearOf());
    if (year < 1 || year > 9999) return std::nullopt;
    return static_cast<int>(year);
}

core::HolidaySelection CalendarDocument::holidaySelection() const
{
    core::HolidaySelection selection;
    for (int i = 0; i < HolidaySwitchCount; ++i)
        selection.holidaySwitch[static_cast<std::size_t>(i)] =
            parameterLine(FirstHolidaySwitchLine + i);
    for (std::size_t k = 0; k < 2; ++k) {
        int line = OwnHolidayLines[k];
        selection.ownHoliday[k] = {parameterLine(line), parameterLine(line + 1),
                                   parameterLine(line + 2), parameterLine(line + 3)};
    }
    return selection;
}

void CalendarDocument::setHolidaySelection(const core::HolidaySelection& selection)
{
    for (int i = 0; i < HolidaySwitchCount; ++i)
        setParameterLine(FirstHolidaySwitchLine + i,
                         selection.holidaySwitch[static_cast<std::size_t>(i)]);
    for (std::size_t k = 0; k < 2; ++k) {
        const core::OwnHoliday& own = selection.ownHoliday[k];
        const int line = OwnHolidayLines[k];
        setParameterLine(line, own.switchText);
        setParameterLine(line + 1, own.name);
        setParameterLine(line + 2, own.day);
        setParameterLine(line + 3, own.month);
    }
}

core::Birthday CalendarDocument::birthday() const
{
    return {core::numberFromText(slot(BirthdayDaySlot)),
            core::numberFromText(slot(BirthdayMonthSlot)),
            core::numberFromText(slot(BirthdayYearSlot))};
}

}  // namespace document
