#include "ui/settings_dialog.h"

#include "document/calendar_document.h"
#include "ui/file_commands.h"
#include "ui/session.h"

#include <array>
#include <string_view>

namespace ui {

namespace {

constexpr std::uint32_t CheckBoxStyle = style::TabStop | style::AutoCheckBox;
constexpr std::uint32_t EditStyle = style::TabStop | style::EditAutoHScroll;

// The own holidays: the box, then the edits for name, day and month, and the first of
// their four parameter lines (switch, name, day, month).
struct OwnHolidayControls {
    int box;
    std::array<int, 3> edits;
    int firstLine;
};
constexpr std::array<OwnHolidayControls, 2> OwnHolidays = {{
    {FirstOwnBox,
     {FirstOwnNameEdit, FirstOwnDayEdit, FirstOwnMonthEdit},
     document::OwnHolidayLines[0]},
    {SecondOwnBox,
     {SecondOwnNameEdit, SecondOwnDayEdit, SecondOwnMonthEdit},
     document::OwnHolidayLines[1]},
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
    const WindowId w = SettingsDialogWindow;
    for (int n = 1; n <= document::HolidaySwitchCount; ++n)
        toolkit.setCheck(w, holidayBox(n), doc.parameterLine(n) != "nein");
    for (const OwnHolidayControls& own : OwnHolidays) {
        toolkit.setCheck(w, own.box, doc.parameterLine(own.firstLine) == "ja");
        for (int i = 0; i < 3; ++i)
            toolkit.writeControlText(w, own.edits[std::size_t(i)],
                                     doc.parameterLine(own.firstLine + 1 + i));
    }
}

void readSettingsDialog(WindowToolkit& toolkit, document::CalendarDocument& doc)
{
    const WindowId w = SettingsDialogWindow;
    for (int n = 1; n <= document::HolidaySwitchCount; ++n)
        doc.setParameterLine(n, yesNo(toolkit.isChecked(w, holidayBox(n))));
    for (const OwnHolidayControls& own : OwnHolidays) {
        doc.setParameterLine(own.firstLine, yesNo(toolkit.isChecked(w, own.box)));
        for (int i = 0; i < 3; ++i)
            doc.setParameterLine(own.firstLine + 1 + i,
                                 toolkit.readControlText(w, own.edits[std::size_t(i)]));
    }
}

void handleSettingsCommand(Session& session, int controlId)
{
    if (controlId == SettingsCancelButton) {
        session.toolkit.closeWindow(SettingsDialogWindow);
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
