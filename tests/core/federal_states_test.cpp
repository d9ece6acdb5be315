#include "core/federal_states.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using core::FederalState;
using core::FixedHoliday;
using core::HolidaySelection;
using core::OwnHoliday;
using core::StateNoticeKind;
using enum core::FederalState;

std::vector<std::string_view> furtherNames(FederalState state, int year)
{
    std::vector<std::string_view> names;
    for (const FixedHoliday& holiday : core::furtherHolidays(state, year))
        names.push_back(holiday.name);
    return names;
}

TEST(FurtherHolidays, FollowTheYearsOfChange)
{
    using Names = std::vector<std::string_view>;
    struct Case {
        FederalState state;
        int year;
        Names expected;
    };
    const Case cases[] = {
        {Niedersachsen, 2016, {}},
        {Niedersachsen, 2017, {"Reformationstag"}},  // the nationwide one-off
        {Niedersachsen, 2018, {"Reformationstag"}},  // yearly from here on
        {Hamburg, 2019, {"Reformationstag"}},
        {Hessen, 2017, {"Reformationstag"}},  // the one-off reached every state
        {Hessen, 2018, {}},
        {Brandenburg, 1989, {}},                   // before the eastern states took it up again
        {Brandenburg, 2017, {"Reformationstag"}},  // yearly and one-off: one date, once
        {Berlin, 2018, {}},
        {Berlin, 2019, {"Frauentag"}},
        {Berlin, 2020, {"Frauentag", "Tag der Befreiung"}},  // 8 May once, for its 75th year
        {Berlin, 2021, {"Frauentag"}},
        {Berlin, 2025, {"Frauentag", "Tag der Befreiung"}},  // and for its 80th
        {MecklenburgVorpommern, 2022, {"Reformationstag"}},
        {MecklenburgVorpommern, 2023, {"Reformationstag", "Frauentag"}},
        {Thueringen, 2018, {"Reformationstag"}},
        {Thueringen, 2019, {"Reformationstag", "Weltkindertag"}},
        {Bayern, 2027, {}},  // the Augsburg festival holds in one city only
    };
    for (const Case& c : cases)
        EXPECT_EQ(furtherNames(c.state, c.year), c.expected)
            << core::federalStateCode(c.state) << " " << c.year;
}

TEST(FurtherHolidays, CarryTheirDates)
{
    const std::vector<FixedHoliday> th = core::furtherHolidays(Thueringen, 2027);
    ASSERT_EQ(th.size(), 2u);
    EXPECT_EQ(th[0], (FixedHoliday{"Reformationstag", 31, 10}));
    EXPECT_EQ(th[1], (FixedHoliday{"Weltkindertag", 20, 9}));
    EXPECT_EQ(core::furtherHolidays(Berlin, 2027),
              (std::vector<FixedHoliday>{{"Frauentag", 8, 3}}));
    EXPECT_EQ(core::furtherHolidays(Berlin, 2025)[1], (FixedHoliday{"Tag der Befreiung", 8, 5}));
}

// Which of the switches 2 Hl. Drei Könige, 11 Fronleichnam, 12 Maria Himmelfahrt,
// 14 Allerheiligen, 15 Buß- und Bettag each state turns on.
TEST(StateSwitches, OneRowPerState)
{
    using Switches = std::set<int>;
    struct Case {
        FederalState state;
        int year;
        Switches on;
    };
    const Case cases[] = {
        {BadenWuerttemberg, 2027, {2, 11, 14}},
        {Bayern, 2027, {2, 11, 12, 14}},  // Maria Himmelfahrt in most communities
        {Berlin, 2027, {}},
        {Brandenburg, 2027, {}},
        {Bremen, 2027, {}},
        {Hamburg, 2027, {}},
        {Hessen, 2027, {11}},
        {MecklenburgVorpommern, 2027, {}},
        {Niedersachsen, 2027, {}},
        {NordrheinWestfalen, 2027, {11, 14}},
        {RheinlandPfalz, 2027, {11, 14}},
        {Saarland, 2027, {11, 12, 14}},
        {Sachsen, 2027, {15}},  // Fronleichnam only around Bautzen: off
        {SachsenAnhalt, 2027, {2}},
        {SchleswigHolstein, 2027, {}},
        {Thueringen, 2027, {}},                    // Fronleichnam only in Catholic communities: off
        {NordrheinWestfalen, 1994, {11, 14, 15}},  // Buß- und Bettag everywhere until 1994
        {SachsenAnhalt, 1992, {15}},               // Hl. Drei Könige from 1993
    };
    for (const Case& c : cases) {
        Switches on;
        for (int n : core::StateDependentSwitches)
            if (core::stateHasSwitchedHoliday(c.state, n, c.year)) on.insert(n);
        EXPECT_EQ(on, c.on) << core::federalStateCode(c.state) << " " << c.year;
    }
}

TEST(StateCodes, EveryCodeAndNameLeadsBackToItsState)
{
    for (FederalState state : core::AllFederalStates) {
        EXPECT_EQ(core::federalStateFromCode(core::federalStateCode(state)), state);
        EXPECT_EQ(core::federalStateFromName(core::federalStateName(state)), state);
    }
    EXPECT_EQ(core::federalStateFromCode("by"), Bayern);
    EXPECT_EQ(core::federalStateFromCode("nW"), NordrheinWestfalen);
    for (const char* wrong : {"", "B", "BYX", "XX", "Bayern", "NRW"})
        EXPECT_EQ(core::federalStateFromCode(wrong), std::nullopt) << wrong;
    EXPECT_EQ(core::federalStateFromName("bayern"), std::nullopt);
    EXPECT_EQ(core::federalStateCodeList(),
              "BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH");
}

HolidaySelection selectionWith(OwnHoliday first, OwnHoliday second)
{
    HolidaySelection s;
    s.holidaySwitch.fill("ja");
    s.holidaySwitch[0] = "nein";  // Neujahr off by hand
    s.holidaySwitch[4] = "";      // Ostersonntag as after a missing parameter file
    s.ownHoliday = {std::move(first), std::move(second)};
    return s;
}

const OwnHoliday Empty{"nein", "", "", ""};
const OwnHoliday Jubilee{"ja", "Jubiläum", "12", "7"};
const OwnHoliday CompanyDay{"nein", "Betriebsfest", "15", "6"};

std::vector<StateNoticeKind> kinds(const core::StateChoice& choice)
{
    std::vector<StateNoticeKind> result;
    for (const core::StateNotice& notice : choice.notices) result.push_back(notice.kind);
    return result;
}

TEST(ApplyFederalState, SetsTheStateSwitchesAndLeavesTheOthers)
{
    const core::StateChoice choice =
        core::applyFederalState(selectionWith(Empty, Empty), NordrheinWestfalen, 2027);
    const auto& sw = choice.selection.holidaySwitch;
    EXPECT_EQ(sw[1], "nein");   // Hl. Drei Könige
    EXPECT_EQ(sw[10], "ja");    // Fronleichnam
    EXPECT_EQ(sw[11], "nein");  // Maria Himmelfahrt
    EXPECT_EQ(sw[13], "ja");    // Allerheiligen
    EXPECT_EQ(sw[14], "nein");  // Buß- und Bettag
    EXPECT_EQ(sw[0], "nein");
    EXPECT_EQ(sw[4], "");
    EXPECT_EQ(sw[15], "ja");
    EXPECT_EQ(choice.selection.ownHoliday[0].switchText, "nein");
    EXPECT_TRUE(choice.notices.empty());
}

TEST(ApplyFederalState, OwnHolidaysTakeTheFurtherHolidays)
{
    using Own = std::array<OwnHoliday, 2>;
    struct Case {
        FederalState state;
        Own before;
        Own after;
        std::vector<StateNoticeKind> notices;
    };
    const OwnHoliday reformation{"ja", "Reformationstag", "31", "10"};
    const OwnHoliday childrenOff{"nein", "Weltkindertag", "20", "9"};
    using K = StateNoticeKind;
    const Case cases[] = {
        // One further holiday, printed.
        {Niedersachsen, {Empty, Empty}, {reformation, Empty}, {}},
        // The second cannot print while the first is on: it is kept, switched off, and named.
        {Thueringen,
         {Empty, Empty},
         {reformation, childrenOff},
         {K::SwitchOffForPartOfState, K::HolidayNotPrinted}},
        // The user's entry moves behind the state's holiday.
        {Niedersachsen, {Jubilee, Empty}, {reformation, Jubilee}, {K::OwnHolidayNoLongerPrinted}},
        // Two entries of the user's and two of the state's: the user's first one is kept.
        {Thueringen,
         {Jubilee, CompanyDay},
         {reformation, Jubilee},
         {K::SwitchOffForPartOfState, K::HolidayNotPrinted, K::OwnHolidayNoLongerPrinted,
          K::OwnHolidayReplaced}},
        // No further holiday: the user's entries stay as they are.
        {BadenWuerttemberg, {Empty, Jubilee}, {Empty, Jubilee}, {}},
        // An earlier state's holidays give way.
        {BadenWuerttemberg, {reformation, childrenOff}, {Empty, Empty}, {}},
        // An earlier state's holiday gives way, the user's stays in its place.
        {Saarland, {reformation, CompanyDay}, {Empty, CompanyDay}, {}},
        // The user's entry gives way to the holiday the state puts first.
        {Niedersachsen, {CompanyDay, reformation}, {reformation, CompanyDay}, {}},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE("case " + std::to_string(n));
        const HolidaySelection start = selectionWith(c.before[0], c.before[1]);
        const core::StateChoice choice = core::applyFederalState(start, c.state, 2027);
        for (std::size_t i = 0; i < 2; ++i) {
            const OwnHoliday& own = choice.selection.ownHoliday[i];
            EXPECT_EQ(own.switchText, c.after[i].switchText) << "slot " << i;
            EXPECT_EQ(own.name, c.after[i].name) << "slot " << i;
            EXPECT_EQ(own.day, c.after[i].day) << "slot " << i;
            EXPECT_EQ(own.month, c.after[i].month) << "slot " << i;
        }
        EXPECT_EQ(kinds(choice), c.notices);
    }
}

TEST(ApplyFederalState, ChoosingTheSameStateAgainChangesNothing)
{
    const core::StateChoice once =
        core::applyFederalState(selectionWith(Jubilee, Empty), Thueringen, 2027);
    const core::StateChoice twice = core::applyFederalState(once.selection, Thueringen, 2027);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(twice.selection.ownHoliday[i].name, once.selection.ownHoliday[i].name);
        EXPECT_EQ(twice.selection.ownHoliday[i].switchText,
                  once.selection.ownHoliday[i].switchText);
    }
    EXPECT_EQ(twice.selection.holidaySwitch, once.selection.holidaySwitch);
}

// The calendar prints what the state asks for, through the ordinary holiday lookup.
TEST(ApplyFederalState, TheCalendarPrintsTheStatesHolidays)
{
    const core::MovableFeasts feasts = core::computeYear(2027);
    const HolidaySelection start = selectionWith(Empty, Empty);
    const HolidaySelection bavaria = core::applyFederalState(start, Bayern, 2027).selection;
    EXPECT_EQ(core::holidayName(15, 8, feasts, bavaria), "Maria Himmelfahrt");
    EXPECT_EQ(core::holidayName(1, 11, feasts, bavaria), "Allerheiligen");
    EXPECT_EQ(core::holidayName(31, 10, feasts, bavaria), "");
    const HolidaySelection north = core::applyFederalState(bavaria, Niedersachsen, 2027).selection;
    EXPECT_EQ(core::holidayName(15, 8, feasts, north), "");
    EXPECT_EQ(core::holidayName(1, 11, feasts, north), "");
    EXPECT_EQ(core::holidayName(31, 10, feasts, north), "Reformationstag");
    EXPECT_EQ(core::holidayName(17, 11, feasts, north), "");  // Buß- und Bettag 2027
    const HolidaySelection saxony = core::applyFederalState(north, Sachsen, 2027).selection;
    EXPECT_EQ(core::holidayName(17, 11, feasts, saxony), "Buß- und Bettag");
}

TEST(StateNotices, NameTheHolidayAndADayInfoLineThatPrintsIt)
{
    const core::StateChoice choice =
        core::applyFederalState(selectionWith(Empty, Empty), Thueringen, 2027);
    ASSERT_EQ(choice.notices.size(), 2u);
    EXPECT_EQ(core::describeStateNotice(choice.notices[0]),
              "Fronleichnam ist nur in Gemeinden mit überwiegend katholischer Bevölkerung (vor "
              "allem im Eichsfeld) Feiertag: nicht angekreuzt.");
    const std::string notPrinted = core::describeStateNotice(choice.notices[1]);
    EXPECT_NE(notPrinted.find("Weltkindertag (20.9.) wird nicht gedruckt"), std::string::npos)
        << notPrinted;
    // The day-info line the notice proposes is one the calendar reads.
    const std::size_t open = notPrinted.find("„");
    const std::size_t close = notPrinted.find("“");
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    const std::size_t start = open + std::string("„").size();
    const std::string line = notPrinted.substr(start, close - start);
    EXPECT_EQ(core::dayInfoFor(20, 9, line), "Weltkindertag") << line;
}

}  // namespace
