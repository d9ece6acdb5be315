#include "ui/settings_dialog.h"

#include "core/federal_states.h"
#include "document/calendar_document.h"
#include "ui/file_commands.h"
#include "ui/main_window.h"
#include "ui/session.h"

#include <array>
#include <string_view>

namespace ui {

namespace {

constexpr std::uint32_t CheckBoxStyle = style::TabStop | style::AutoCheckBox;
constexpr std::uint32_t EditStyle = style::TabStop | style::EditAutoHScroll;

// The own holidays: the box, then the edits for name, day and month.
struct OwnHolidayControls {
    int box;
    std::array<int, 3> edits;
};
constexpr std::array<OwnHolidayControls, 2> OwnHolidays = {{
    {FirstOwnBox, {FirstOwnNameEdit, FirstOwnDayEdit, FirstOwnMonthEdit}},
    {SecondOwnBox, {SecondOwnNameEdit, SecondOwnDayEdit, SecondOwnMonthEdit}},
}};

struct HolidayBox {
    std::string_view caption;
    int x;
    int y;
    int width;
};
constexpr std::array<HolidayBox, 19> HolidayBoxes = {{
    {"Neujahr", 10, 10, 160},
    {"Hl. drei Könige", 10, 40, 160},
    {"Karfreitag", 10, 70, 160},
    {"Karsamstag", 10, 100, 160},
    {"Ostersonntag", 10, 130, 160},
    {"Ostermontag", 10, 160, 160},
    {"Maifeiertag", 10, 190, 160},
    {"Christi Himmelfahrt", 180, 10, 170},
    {"Pfingssonntag", 180, 40, 160},
    {"Pfingstmontag", 180, 70, 160},
    {"Fronleichnam", 180, 100, 160},
    {"Maria Himmelfahrt", 180, 130, 160},
    {"Tag der dt. Einheit", 180, 160, 160},
    {"Allerheiligen", 180, 190, 160},
    {"Buß- und Bettag", 370, 10, 160},
    {"Totensonntag", 370, 40, 160},
    {"Adventstage", 370, 70, 160},
    {"Heiliger Abend", 370, 100, 160},
    {"Weihnachten", 370, 130, 160},
}};

// Where a row's "am: Tag" and "Monat" labels go: after both edits, or each before its edit.
enum class LabelPlacement { AfterEdits, BeforeEachEdit };

void addOwnHolidayRow(WindowToolkit& toolkit, const OwnHolidayControls& own, int dayLabelId,
                      int monthLabelId, int y, LabelPlacement placement)
{
    const auto edit = [&toolkit, y](int id, int x, int width) {
        toolkit.addControl("Text", id, ControlClass::Edit, EditStyle, x, y, width, 20);
    };
    const auto labels = [&toolkit, y, dayLabelId, monthLabelId] {
        toolkit.addControl("am: Tag", dayLabelId, ControlClass::Static, 0, 240, y, 60, 20);
        toolkit.addControl("Monat", monthLabelId, ControlClass::Static, 0, 400, y, 60, 20);
    };
    toolkit.addControl("", own.box, ControlClass::Button, CheckBoxStyle, 10, y, 20, 20);
    edit(own.edits[0], 40, 170);
    if (placement == LabelPlacement::AfterEdits) {
        edit(own.edits[1], 320, 40);
        edit(own.edits[2], 470, 40);
        labels();
        return;
    }
    // The second row interleaves its labels with the edits.
    toolkit.addControl("am: Tag", dayLabelId, ControlClass::Static, 0, 240, y, 60, 20);
    edit(own.edits[1], 320, 40);
    toolkit.addControl("Monat", monthLabelId, ControlClass::Static, 0, 400, y, 60, 20);
    edit(own.edits[2], 470, 40);
}

std::string yesNo(bool on)
{
    return on ? "ja" : "nein";
}

// The state list stands in the free row under the own holidays, which it fills as well
// as the switches, wide enough for "Mecklenburg-Vorpommern"; no control moves for it.
void addStateChoice(WindowToolkit& toolkit)
{
    std::string entries = NoStateEntry;
    for (core::FederalState state : core::AllFederalStates)
        entries += "|" + std::string(core::federalStateName(state));
    toolkit.addControl("Bundesland:", StateChoiceLabel, ControlClass::Static, 0, 10, 314, 100, 20);
    toolkit.addControl(entries, StateChoiceList, ControlClass::ComboBox, style::TabStop, 110, 310,
                       230, 25);
}

// The controls as the document would store them.
core::HolidaySelection dialogSelection(WindowToolkit& toolkit)
{
    const WindowId w = SettingsDialogWindow;
    core::HolidaySelection selection;
    for (int n = 1; n <= document::HolidaySwitchCount; ++n)
        selection.holidaySwitch[std::size_t(n - 1)] = yesNo(toolkit.isChecked(w, holidayBox(n)));
    for (std::size_t k = 0; k < OwnHolidays.size(); ++k) {
        const OwnHolidayControls& own = OwnHolidays[k];
        selection.ownHoliday[k] = {
            yesNo(toolkit.isChecked(w, own.box)), toolkit.readControlText(w, own.edits[0]),
            toolkit.readControlText(w, own.edits[1]), toolkit.readControlText(w, own.edits[2])};
    }
    return selection;
}

void showSelection(WindowToolkit& toolkit, const core::HolidaySelection& selection)
{
    const WindowId w = SettingsDialogWindow;
    for (int n = 1; n <= document::HolidaySwitchCount; ++n)
        toolkit.setCheck(w, holidayBox(n), selection.holidaySwitch[std::size_t(n - 1)] != "nein");
    for (std::size_t k = 0; k < OwnHolidays.size(); ++k) {
        const OwnHolidayControls& own = OwnHolidays[k];
        const core::OwnHoliday& holiday = selection.ownHoliday[k];
        toolkit.setCheck(w, own.box, holiday.switchText == "ja");
        toolkit.writeControlText(w, own.edits[0], holiday.name);
        toolkit.writeControlText(w, own.edits[1], holiday.day);
        toolkit.writeControlText(w, own.edits[2], holiday.month);
    }
}

// Applies the state chosen in the list to the controls. The holidays depend on the year,
// so the main window's year is read as every action reads it.
void chooseState(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    const WindowId w = SettingsDialogWindow;
    const auto state = core::federalStateFromName(toolkit.readControlText(w, StateChoiceList));
    if (!state) return;
    readDocumentFromWindow(session);
    const std::optional<int> year = session.document.usableCalendarYear();
    if (!year) {
        toolkit.writeControlText(w, StateChoiceList, NoStateEntry);
        session.alertChoice = toolkit.alertBox(
            AlertIcon::Exclamation,
            "Die Feiertage eines Bundeslands hängen vom Kalenderjahr ab.|Bitte tragen Sie im "
            "Hauptfenster ein Jahr zwischen 1 und 9999 ein und wählen Sie das Bundesland noch "
            "einmal.",
            1, " Ok ");
        return;
    }
    const core::StateChoice choice =
        core::applyFederalState(dialogSelection(toolkit), *state, *year);
    showSelection(toolkit, choice.selection);
    if (choice.notices.empty()) return;
    std::string text = std::string(core::federalStateName(*state)) + ", Kalenderjahr " +
                       std::to_string(*year) + ":";
    for (const core::StateNotice& notice : choice.notices)
        text += "|" + core::describeStateNotice(notice);
    session.alertChoice = toolkit.alertBox(AlertIcon::Information, text, 1, " Ok ");
}

}  // namespace

void openSettingsDialog(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    toolkit.openDialogWindow(SettingsDialogWindow.number, session.screenWidth / 2 - 272, 10, 545,
                             460, "Einstellungen", frame::Caption, DialogFontHeight,
                             std::string(document::DefaultFontFace), MainWindow);
    for (std::size_t i = 0; i < HolidayBoxes.size(); ++i) {
        const HolidayBox& box = HolidayBoxes[i];
        toolkit.addControl(std::string(box.caption), holidayBox(int(i) + 1), ControlClass::Button,
                           CheckBoxStyle, box.x, box.y, box.width, 25);
    }
    addOwnHolidayRow(toolkit, OwnHolidays[0], FirstOwnDayLabel, FirstOwnMonthLabel, 230,
                     LabelPlacement::AfterEdits);
    addOwnHolidayRow(toolkit, OwnHolidays[1], SecondOwnDayLabel, SecondOwnMonthLabel, 270,
                     LabelPlacement::BeforeEachEdit);
    addStateChoice(toolkit);
    toolkit.addControl("Ok", SettingsOkButton, ControlClass::Button, style::PushButton, 410, 390,
                       104, 30);
    toolkit.addControl("Abbruch", SettingsCancelButton, ControlClass::Button, style::PushButton, 10,
                       390, 104, 30);
    toolkit.endDialogWindow();
    toolkit.showWindow(SettingsDialogWindow);
    toolkit.setBackground(SettingsDialogWindow, QColor(192, 192, 0));
    fillSettingsDialog(toolkit, session.document);
}

void fillSettingsDialog(WindowToolkit& toolkit, const document::CalendarDocument& doc)
{
    showSelection(toolkit, doc.holidaySelection());
}

void readSettingsDialog(WindowToolkit& toolkit, document::CalendarDocument& doc)
{
    doc.setHolidaySelection(dialogSelection(toolkit));
}

void handleSettingsCommand(Session& session, int controlId)
{
    if (controlId == SettingsCancelButton) {
        session.toolkit.closeWindow(SettingsDialogWindow);
        return;
    }
    if (controlId == StateChoiceList) {
        chooseState(session);
        return;
    }
    if (controlId != SettingsOkButton) return;
    // Read into a copy first: when the user declines to have unsavable characters
    // changed, the dialog stays open with the text as typed and nothing is taken over.
    // A failed write still takes the settings over for this session, and says so.
    document::CalendarDocument changed = session.document;
    readSettingsDialog(session.toolkit, changed);
    const SaveStatus status =
        saveParameterFile(session, changed, "Die Einstellungen gelten bis zum Programmende.");
    if (status == SaveStatus::Cancelled) return;
    for (int n = 1; n <= document::ParameterLineCount; ++n)
        session.document.setParameterLine(n, changed.parameterLine(n));
    session.toolkit.closeWindow(SettingsDialogWindow);
}

}  // namespace ui
