// The holiday and date functions for any year, day, month and holiday settings, and a
// state's holidays applied to those settings.
#include "core/biorhythm.h"
#include "core/federal_states.h"
#include "core/holiday_calendar.h"
#include "core/number_text.h"
#include "fuzz_support.h"

#include <cstring>

namespace {

// Reads values off the front of the input; zeros when it runs out.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    template <typename T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), size);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
    std::string text(std::size_t most)
    {
        const std::size_t n = std::min<std::size_t>(take<std::uint8_t>() % (most + 1), size);
        std::string t(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in{data, size};
    const int year = in.take<int>();
    const int day = in.take<int>();
    const int month = in.take<int>();
    const int steps = in.take<std::uint16_t>();
    core::HolidaySelection selection;
    for (auto& s : selection.holidaySwitch) s = in.take<std::uint8_t>() % 2 ? "nein" : "";
    for (auto& own : selection.ownHoliday) {
        own.switchText = in.take<std::uint8_t>() % 2 ? "ja" : "";
        own.name = in.text(8);
        own.day = in.text(12);
        own.month = in.text(12);
    }
    const core::Birthday birthday{in.take<double>(), in.take<double>(), in.take<double>()};

    const core::MovableFeasts feasts = core::computeYear(year);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= core::daysInMonth(m, year); ++d) {
            (void)core::holidayName(d, m, feasts, selection);
            (void)core::observanceName(d, m, feasts);
            fuzz::expect(core::weekdayOf(d, m, year).valid, "every day of a month is a date");
        }
    (void)core::holidayName(day, month, feasts, selection);
    (void)core::observanceName(day, month, feasts);
    const core::WeekdayResult weekday = core::weekdayOf(day, month, year);
    if (weekday.valid) fuzz::expect(weekday.number >= 0 && weekday.number <= 6, "weekday 0..6");
    (void)core::daysInMonth(month, year);
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        (void)core::stepForward({day, month}, steps, year);
        (void)core::stepBackward({day, month}, steps, year);
    }
    for (int level : core::biorhythmLevels(day, month, year, birthday))
        fuzz::expect(level >= 0 && level <= 30, "biorhythm levels 0..30");

    const auto state = core::AllFederalStates[in.take<std::uint8_t>() % 16];
    const core::StateChoice once = core::applyFederalState(selection, state, year);
    const core::StateChoice twice = core::applyFederalState(once.selection, state, year);
    fuzz::expect(twice.selection.holidaySwitch == once.selection.holidaySwitch,
                 "a state applied twice sets the same switches");
    for (std::size_t k = 0; k < 2; ++k)
        fuzz::expect(twice.selection.ownHoliday[k].name == once.selection.ownHoliday[k].name,
                     "a state applied twice fills the same own holidays");
    for (std::size_t n = 1; n <= selection.holidaySwitch.size(); ++n) {
        const bool stateDependent = n == 2 || n == 11 || n == 12 || n == 14 || n == 15;
        if (!stateDependent)
            fuzz::expect(once.selection.holidaySwitch[n - 1] == selection.holidaySwitch[n - 1],
                         "a state leaves the other switches alone");
    }
    for (const core::StateNotice& notice : once.notices)
        fuzz::expect(!core::describeStateNotice(notice).empty(), "every notice is worded");
    return 0;
}
