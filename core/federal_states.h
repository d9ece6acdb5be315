#pragma once
// The sixteen German states ("Bundesländer") and their public holidays by year: which of
// the state-dependent holiday switches a state turns on, and which further fixed-date
// holidays it adds, filled into the two own holidays.
#include "core/holiday_calendar.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class FederalState : int {
    BadenWuerttemberg,
    Bayern,
    Berlin,
    Brandenburg,
    Bremen,
    Hamburg,
    Hessen,
    MecklenburgVorpommern,
    Niedersachsen,
    NordrheinWestfalen,
    RheinlandPfalz,
    Saarland,
    Sachsen,
    SachsenAnhalt,
    SchleswigHolstein,
    Thueringen,
};

// Every state, in the order of their codes BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL,
// SN, ST, SH, TH.
inline constexpr std::array<FederalState, 16> AllFederalStates = {
    FederalState::BadenWuerttemberg,
    FederalState::Bayern,
    FederalState::Berlin,
    FederalState::Brandenburg,
    FederalState::Bremen,
    FederalState::Hamburg,
    FederalState::Hessen,
    FederalState::MecklenburgVorpommern,
    FederalState::Niedersachsen,
    FederalState::NordrheinWestfalen,
    FederalState::RheinlandPfalz,
    FederalState::Saarland,
    FederalState::Sachsen,
    FederalState::SachsenAnhalt,
    FederalState::SchleswigHolstein,
    FederalState::Thueringen,
};

// The holiday switches whose setting depends on the state: 2 Hl. Drei Könige,
// 11 Fronleichnam, 12 Maria Himmelfahrt, 14 Allerheiligen, 15 Buß- und Bettag. Choosing a
// state sets each of them to "ja" or "nein" and leaves the other fourteen alone.
inline constexpr std::array<int, 5> StateDependentSwitches = {2, 11, 12, 14, 15};

// "BW", "BY", ... (two capital letters).
std::string_view federalStateCode(FederalState state);
// "Baden-Württemberg", "Bayern", ... as shown to the user.
std::string_view federalStateName(FederalState state);
// The state of a code in either case ("by", "BY"); nothing for any other text.
std::optional<FederalState> federalStateFromCode(std::string_view code);
// The state of a name exactly as federalStateName gives it; nothing for any other text.
std::optional<FederalState> federalStateFromName(std::string_view name);
// "BW, BY, BE, ..., TH": the codes for a message that lists them.
std::string federalStateCodeList();

// Whether `state` has holiday switch `switchNumber` (one of StateDependentSwitches) as a
// public holiday in `year` for the whole state or most of it. False for other numbers.
bool stateHasSwitchedHoliday(FederalState state, int switchNumber, int year);

// A holiday on the same day and month every year it holds.
struct FixedHoliday {
    std::string_view name;  // as printed in the calendar
    int day = 0;
    int month = 0;
    friend bool operator==(const FixedHoliday&, const FixedHoliday&) = default;
};

// The state's public holidays in `year` that no switch covers and that hold in the
// whole state: the longest-standing first (a holiday of many years before a one-off
// one), each date once.
std::vector<FixedHoliday> furtherHolidays(FederalState state, int year);

// What the user should know after a state has been applied.
enum class StateNoticeKind {
    SwitchOnForMostOfState,     // a holiday of most of the state's communities: switched on
    SwitchOffForPartOfState,    // a holiday of a few of its communities: switched off
    HolidayOfPartOfState,       // a fixed-date holiday of a part of the state: not filled in
    HolidayNotPrinted,          // a further holiday that the own holidays cannot print
    OwnHolidayReplaced,         // an own holiday of the user's that had to give way
    OwnHolidayNoLongerPrinted,  // an own holiday of the user's now in the second place
};

struct StateNotice {
    StateNoticeKind kind;
    std::string holiday;  // the holiday's name
    std::string date;     // "31.10." for fixed dates and own holidays, else empty
    std::string area;     // where a part-of-state holiday holds, else empty
};

// The notice as one German sentence.
std::string describeStateNotice(const StateNotice& notice);

struct StateChoice {
    HolidaySelection selection;
    std::vector<StateNotice> notices;
};

// `selection` with the state's holidays of `year` applied:
// - the StateDependentSwitches are "ja" where stateHasSwitchedHoliday, else "nein";
// - the first further holiday goes into own holiday 1, switched on ("ja"), as only one
//   own holiday is ever printed (the second only while the first is off);
// - the user's own entries (anything but an empty slot or a holiday of the state table)
//   follow, unchanged, then the remaining further holidays, switched off ("nein");
// - slots left over are emptied and switched off;
// - a state without further holidays that year leaves the user's entries where they are
//   and empties the slots that hold holidays of the table.
// Whatever cannot be printed, or had to give way, is named in the notices, as is every
// holiday that holds in a part of the state only. The other switches stay as they were.
StateChoice applyFederalState(const HolidaySelection& selection, FederalState state, int year);

}  // namespace core
