#include "core/federal_states.h"

#include "core/number_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {
namespace {

using enum FederalState;

struct StateNames {
    FederalState state;
    std::string_view code;
    std::string_view name;
};
constexpr std::array<StateNames, 16> Names = {{
    {BadenWuerttemberg, "BW", "Baden-Württemberg"},
    {Bayern, "BY", "Bayern"},
    {Berlin, "BE", "Berlin"},
    {Brandenburg, "BB", "Brandenburg"},
    {Bremen, "HB", "Bremen"},
    {Hamburg, "HH", "Hamburg"},
    {Hessen, "HE", "Hessen"},
    {MecklenburgVorpommern, "MV", "Mecklenburg-Vorpommern"},
    {Niedersachsen, "NI", "Niedersachsen"},
    {NordrheinWestfalen, "NW", "Nordrhein-Westfalen"},
    {RheinlandPfalz, "RP", "Rheinland-Pfalz"},
    {Saarland, "SL", "Saarland"},
    {Sachsen, "SN", "Sachsen"},
    {SachsenAnhalt, "ST", "Sachsen-Anhalt"},
    {SchleswigHolstein, "SH", "Schleswig-Holstein"},
    {Thueringen, "TH", "Thüringen"},
}};

const StateNames& namesOf(FederalState state)
{
    return Names[static_cast<std::size_t>(state)];
}

using StateSet = std::uint32_t;
constexpr StateSet only(FederalState state)
{
    return StateSet{1} << static_cast<int>(state);
}
constexpr StateSet AllStates = (StateSet{1} << 16) - 1;

// The calendar years in which a rule holds, both ends included.
struct Years {
    int first;
    int last;
    constexpr bool contains(int year) const { return year >= first && year <= last; }
};
constexpr int Earliest = std::numeric_limits<int>::min();
constexpr int Latest = std::numeric_limits<int>::max();
constexpr Years Always{Earliest, Latest};
constexpr Years since(int year)
{
    return {year, Latest};
}
constexpr Years until(int year)
{
    return {Earliest, year};
}
constexpr Years onlyIn(int year)
{
    return {year, year};
}

// How much of a state a holiday covers. A holiday of most of the state's communities
// counts as the state's (its switch goes on); one of a few communities does not (its
// switch goes off, or its date is not filled in). Either way the user is told.
enum class Reach { WholeState, MostOfState, PartOfState };

constexpr int Epiphany = 2;        // Hl. Drei Könige
constexpr int CorpusChristi = 11;  // Fronleichnam
constexpr int Assumption = 12;     // Maria Himmelfahrt
constexpr int AllSaints = 14;      // Allerheiligen
constexpr int Repentance = 15;     // Buß- und Bettag

struct SwitchRow {
    StateSet states;
    int switchNumber;
    Years years;
    Reach reach = Reach::WholeState;
    std::string_view area = {};  // for MostOfState and PartOfState: where it holds
};

// The switchable holidays that are public holidays in a state; a switch of the list
// StateDependentSwitches without a row for a state is off there. The states' holiday laws
// are the source, named per row. A row without a first year holds as far back as the
// table goes; it follows the law since 1990.
constexpr SwitchRow SwitchRows[] = {
    {only(BadenWuerttemberg), Epiphany, Always},       // FTG BW § 1
    {only(BadenWuerttemberg), CorpusChristi, Always},  // FTG BW § 1
    {only(BadenWuerttemberg), AllSaints, Always},      // FTG BW § 1
    {only(Bayern), Epiphany, Always},                  // FTG Bayern Art. 1 Abs. 1 Nr. 1
    {only(Bayern), CorpusChristi, Always},             // FTG Bayern Art. 1 Abs. 1 Nr. 1
    {only(Bayern), AllSaints, Always},                 // FTG Bayern Art. 1 Abs. 1 Nr. 1
    // FTG Bayern Art. 1 Abs. 1 Nr. 2: in communities with more Catholic than Protestant
    // inhabitants, 1708 of the 2056 by the census of 2022.
    {only(Bayern), Assumption, Always, Reach::MostOfState,
     "in Gemeinden mit überwiegend katholischer Bevölkerung (den meisten in Bayern)"},
    {only(Hessen), CorpusChristi, Always},              // HFeiertagsG § 1 Abs. 1 Nr. 7
    {only(NordrheinWestfalen), CorpusChristi, Always},  // FeiertagsG NW § 2 Abs. 1 Nr. 7
    {only(NordrheinWestfalen), AllSaints, Always},      // FeiertagsG NW § 2 Abs. 1 Nr. 9
    {only(RheinlandPfalz), CorpusChristi, Always},      // LFtG RP § 2 Abs. 1
    {only(RheinlandPfalz), AllSaints, Always},          // LFtG RP § 2 Abs. 1
    {only(Saarland), CorpusChristi, Always},            // SFG Saarland § 2 Abs. 1 Nr. 7
    {only(Saarland), Assumption, Always},               // SFG Saarland § 2 Abs. 1 Nr. 8
    {only(Saarland), AllSaints, Always},                // SFG Saarland § 2 Abs. 1 Nr. 10
    {only(Sachsen), Repentance, Always},                // SächsSFG § 1 Abs. 1
    // SächsSFG § 1 Abs. 1: only in the communities named by ordinance, the Catholic
    // Sorbian ones around Bautzen.
    {only(Sachsen), CorpusChristi, Always, Reach::PartOfState,
     "in einigen Gemeinden des Landkreises Bautzen"},
    {only(SachsenAnhalt), Epiphany, since(1993)},  // FeiertG LSA § 2 Nr. 2, law of 1992
    // ThürFGtG § 2 Abs. 2: by ordinance for communities with a Catholic majority.
    {only(Thueringen), CorpusChristi, Always, Reach::PartOfState,
     "in Gemeinden mit überwiegend katholischer Bevölkerung (vor allem im Eichsfeld)"},
    // Every state's law until 1994; struck from 1995 on to pay for the long-term care
    // insurance (SGB XI § 58), everywhere but Sachsen.
    {AllStates, Repentance, until(1994)},
};

struct FurtherRow {
    StateSet states;
    FixedHoliday holiday;
    Years years;
    Reach reach = Reach::WholeState;
    std::string_view area = {};
};

constexpr FixedHoliday ReformationDay{"Reformationstag", 31, 10};
constexpr FixedHoliday WomensDay{"Frauentag", 8, 3};
constexpr FixedHoliday ChildrensDay{"Weltkindertag", 20, 9};
constexpr FixedHoliday LiberationDay{"Tag der Befreiung", 8, 5};
constexpr FixedHoliday PeaceFestival{"Friedensfest", 8, 8};

// The fixed-date public holidays that no switch covers. The five eastern states took up
// Reformationstag again in 1990, before their own laws of 1991 to 1994 kept it.
constexpr FurtherRow FurtherRows[] = {
    {only(Brandenburg), ReformationDay, since(1990)},            // FTG BB § 2 Abs. 1 Nr. 10
    {only(MecklenburgVorpommern), ReformationDay, since(1990)},  // FTG M-V § 2 Abs. 1
    {only(Sachsen), ReformationDay, since(1990)},                // SächsSFG § 1 Abs. 1
    {only(SachsenAnhalt), ReformationDay, since(1990)},          // FeiertG LSA § 2 Nr. 9
    {only(Thueringen), ReformationDay, since(1990)},             // ThürFGtG § 2 Abs. 1
    {only(Bremen), ReformationDay, since(2018)},                 // FTG HB § 2 Abs. 1, law of 2018
    {only(Hamburg), ReformationDay, since(2018)},                // FeiertagsG HH § 1, law of 2018
    {only(Niedersachsen), ReformationDay, since(2018)},          // NFeiertagsG § 2 Abs. 1 h
    {only(SchleswigHolstein), ReformationDay, since(2018)},      // SFTG SH § 2 Abs. 1 Nr. 8
    // The 500th anniversary of the Reformation, once in every state by its own law or
    // ordinance (for example FTG HB § 2 Abs. 1 j, Landesverordnung SH of 24.11.2014).
    {AllStates, ReformationDay, onlyIn(2017)},
    {only(Berlin), WomensDay, since(2019)},                 // FTG Berlin § 1, law of 2019
    {only(MecklenburgVorpommern), WomensDay, since(2023)},  // FTG M-V § 2 Abs. 1, law of 2022
    {only(Thueringen), ChildrensDay, since(2019)},          // ThürFGtG § 2 Abs. 1, law of 2019
    {only(Berlin), LiberationDay, onlyIn(2020)},  // FTG Berlin § 1, 75th anniversary, once
    {only(Berlin), LiberationDay, onlyIn(2025)},  // FTG Berlin, 80th anniversary, once
    // FTG Bayern Art. 1 Abs. 2: the Augsburg peace festival, in that city only.
    {only(Bayern), PeaceFestival, Always, Reach::PartOfState, "in der Stadt Augsburg"},
};

// The printed name of a state-dependent switch's holiday.
std::string_view switchedHolidayName(int switchNumber)
{
    switch (switchNumber) {
    case Epiphany: return "Hl. Drei Könige";
    case CorpusChristi: return "Fronleichnam";
    case Assumption: return "Maria Himmelfahrt";
    case AllSaints: return "Allerheiligen";
    case Repentance: return "Buß- und Bettag";
    default: return {};
    }
}

bool holdsIn(StateSet states, FederalState state)
{
    return (states & only(state)) != 0;
}

std::string dateText(int day, int month)
{
    return std::to_string(day) + "." + std::to_string(month) + ".";
}

std::string dateText(const OwnHoliday& own)
{
    if (own.day.empty() && own.month.empty()) return {};
    return own.day + "." + own.month + ".";
}

OwnHoliday ownHolidayOf(const FixedHoliday& holiday, std::string_view switchText)
{
    return {std::string(switchText), std::string(holiday.name), std::to_string(holiday.day),
            std::to_string(holiday.month)};
}

bool isEmpty(const OwnHoliday& own)
{
    return own.name.empty() && own.day.empty() && own.month.empty();
}

// An own holiday that is one of the table's holidays, left by an earlier state choice or
// typed by hand: the state now chosen decides about it.
bool isTableHoliday(const OwnHoliday& own)
{
    return std::any_of(std::begin(FurtherRows), std::end(FurtherRows), [&own](const FurtherRow& r) {
        return own.name == r.holiday.name && numberFromText(own.day) == r.holiday.day &&
               numberFromText(own.month) == r.holiday.month;
    });
}

// The first own holiday prints while it is on; the second only while the first is not.
bool isPrinted(const HolidaySelection& selection, std::size_t slot)
{
    const bool firstOn = selection.ownHoliday[0].switchText == "ja";
    return slot == 0 ? firstOn : !firstOn && selection.ownHoliday[1].switchText == "ja";
}

void addPartOfStateNotices(std::vector<StateNotice>& notices, FederalState state, int year)
{
    for (const SwitchRow& row : SwitchRows) {
        if (!holdsIn(row.states, state) || !row.years.contains(year)) continue;
        if (row.reach == Reach::WholeState) continue;
        const auto kind = row.reach == Reach::MostOfState
                              ? StateNoticeKind::SwitchOnForMostOfState
                              : StateNoticeKind::SwitchOffForPartOfState;
        notices.push_back(
            {kind, std::string(switchedHolidayName(row.switchNumber)), {}, std::string(row.area)});
    }
    for (const FurtherRow& row : FurtherRows) {
        if (!holdsIn(row.states, state) || !row.years.contains(year)) continue;
        if (row.reach != Reach::PartOfState) continue;
        notices.push_back({StateNoticeKind::HolidayOfPartOfState, std::string(row.holiday.name),
                           dateText(row.holiday.day, row.holiday.month), std::string(row.area)});
    }
}

// One own holiday slot to be: what goes there, and which old slot it came from when it
// is an entry of the user's.
struct Placement {
    OwnHoliday own;
    std::optional<std::size_t> userSlot;
};

const OwnHoliday NoOwnHoliday{"nein", {}, {}, {}};

bool isUsersEntry(const OwnHoliday& own)
{
    return !isEmpty(own) && !isTableHoliday(own);
}

std::vector<Placement> placements(const HolidaySelection& selection,
                                  const std::vector<FixedHoliday>& further)
{
    std::vector<Placement> order;
    if (further.empty()) {
        // Nothing to add: the user's entries keep their places, the table's give way.
        for (std::size_t slot = 0; slot < selection.ownHoliday.size(); ++slot) {
            const OwnHoliday& own = selection.ownHoliday[slot];
            order.push_back(isUsersEntry(own) ? Placement{own, slot} : Placement{NoOwnHoliday, {}});
        }
        return order;
    }
    order.push_back({ownHolidayOf(further[0], "ja"), std::nullopt});
    for (std::size_t slot = 0; slot < selection.ownHoliday.size(); ++slot)
        if (isUsersEntry(selection.ownHoliday[slot]))
            order.push_back({selection.ownHoliday[slot], slot});
    for (std::size_t i = 1; i < further.size(); ++i)
        order.push_back({ownHolidayOf(further[i], "nein"), std::nullopt});
    return order;
}

void fillOwnHolidays(StateChoice& choice, const HolidaySelection& before,
                     const std::vector<FixedHoliday>& further)
{
    const std::vector<Placement> order = placements(before, further);
    auto& slots = choice.selection.ownHoliday;
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        slots[slot] = slot < order.size() ? order[slot].own : NoOwnHoliday;
    for (std::size_t i = 1; i < further.size(); ++i)
        choice.notices.push_back({StateNoticeKind::HolidayNotPrinted,
                                  std::string(further[i].name),
                                  dateText(further[i].day, further[i].month),
                                  {}});
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i].userSlot) continue;
        const OwnHoliday& own = order[i].own;
        if (i >= slots.size())
            choice.notices.push_back(
                {StateNoticeKind::OwnHolidayReplaced, own.name, dateText(own), {}});
        else if (isPrinted(before, *order[i].userSlot) && !isPrinted(choice.selection, i))
            choice.notices.push_back(
                {StateNoticeKind::OwnHolidayNoLongerPrinted, own.name, dateText(own), {}});
    }
}

}  // namespace

std::string_view federalStateCode(FederalState state)
{
    return namesOf(state).code;
}

std::string_view federalStateName(FederalState state)
{
    return namesOf(state).name;
}

std::optional<FederalState> federalStateFromCode(std::string_view code)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (const StateNames& names : Names) {
        if (code.size() == names.code.size() &&
            std::equal(code.begin(), code.end(), names.code.begin(),
                       [&upper](char a, char b) { return upper(a) == b; }))
            return names.state;
    }
    return std::nullopt;
}

std::optional<FederalState> federalStateFromName(std::string_view name)
{
    for (const StateNames& names : Names)
        if (names.name == name) return names.state;
    return std::nullopt;
}

std::string federalStateCodeList()
{
    std::string list;
    for (const StateNames& names : Names) {
        if (!list.empty()) list += ", ";
        list += names.code;
    }
    return list;
}

bool stateHasSwitchedHoliday(FederalState state, int switchNumber, int year)
{
    return std::any_of(std::begin(SwitchRows), std::end(SwitchRows), [&](const SwitchRow& row) {
        return row.switchNumber == switchNumber && holdsIn(row.states, state) &&
               row.years.contains(year) && row.reach != Reach::PartOfState;
    });
}

std::vector<FixedHoliday> furtherHolidays(FederalState state, int year)
{
    std::vector<const FurtherRow*> rows;
    for (const FurtherRow& row : FurtherRows)
        if (holdsIn(row.states, state) && row.years.contains(year) &&
            row.reach != Reach::PartOfState)
            rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const FurtherRow* a, const FurtherRow* b) {
        return a->years.first < b->years.first;
    });
    std::vector<FixedHoliday> holidays;
    for (const FurtherRow* row : rows) {
        const bool sameDate = std::any_of(holidays.begin(), holidays.end(), [row](const auto& h) {
            return h.day == row->holiday.day && h.month == row->holiday.month;
        });
        if (!sameDate) holidays.push_back(row->holiday);
    }
    return holidays;
}

std::string describeStateNotice(const StateNotice& notice)
{
    const std::string when = notice.date.empty() ? "" : " (" + notice.date + ")";
    const std::string own = "Der eigene Feiertag „" + notice.holiday + "“" + when;
    switch (notice.kind) {
    case StateNoticeKind::SwitchOnForMostOfState:
        return notice.holiday + " ist nur " + notice.area + " Feiertag: angekreuzt.";
    case StateNoticeKind::SwitchOffForPartOfState:
        return notice.holiday + " ist nur " + notice.area + " Feiertag: nicht angekreuzt.";
    case StateNoticeKind::HolidayOfPartOfState:
        return notice.holiday + when + " ist nur " + notice.area + " Feiertag: nicht eingetragen.";
    case StateNoticeKind::HolidayNotPrinted:
        return notice.holiday + when + " wird nicht gedruckt, da nur ein eigener Feiertag " +
               "gedruckt wird; als Tagesinfo „" + notice.date + " " + notice.holiday +
               "“ eingetragen, steht er im Kalender.";
    case StateNoticeKind::OwnHolidayReplaced:
        return own + " hat keinen Platz mehr und wurde ersetzt.";
    case StateNoticeKind::OwnHolidayNoLongerPrinted:
        return own + " steht jetzt an zweiter Stelle und wird nicht gedruckt, solange der " +
               "erste eingeschaltet ist.";
    }
    return {};
}

StateChoice applyFederalState(const HolidaySelection& selection, FederalState state, int year)
{
    StateChoice choice{selection, {}};
    for (int n : StateDependentSwitches)
        choice.selection.holidaySwitch[static_cast<std::size_t>(n - 1)] =
            stateHasSwitchedHoliday(state, n, year) ? "ja" : "nein";
    addPartOfStateNotices(choice.notices, state, year);
    fillOwnHolidays(choice, selection, furtherHolidays(state, year));
    return choice;
}

}  // namespace core
