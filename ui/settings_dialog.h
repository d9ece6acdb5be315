#pragma once
// The settings dialog "Einstellungen" (dialog window 6): which of the 19 built-in
// holidays are printed, and two holidays of the user's own; a state ("Bundesland") can
// fill both in at once.
namespace document {
class CalendarDocument;
}

namespace ui {

struct Session;
class WindowToolkit;

enum SettingsButton : int { SettingsOkButton = 301, SettingsCancelButton = 302 };
// The two own holidays: a box, the edits for name, day and month, and their labels.
enum OwnHolidayControl : int {
    FirstOwnBox = 391,
    FirstOwnNameEdit = 201,
    FirstOwnDayEdit = 202,
    FirstOwnMonthEdit = 203,
    FirstOwnDayLabel = 123,
    FirstOwnMonthLabel = 124,
    SecondOwnBox = 395,
    SecondOwnNameEdit = 204,
    SecondOwnDayEdit = 205,
    SecondOwnMonthEdit = 206,
    SecondOwnDayLabel = 127,
    SecondOwnMonthLabel = 129,
};
// The choice of a state, beside the switches it sets; its first entry is NoStateEntry.
enum StateChoiceControl : int { StateChoiceLabel = 130, StateChoiceList = 380 };
inline constexpr const char* NoStateEntry = "Keine Auswahl";

// The box of built-in holiday switch `n` (1..19).
constexpr int holidayBox(int n)
{
    return 350 + n;
}

// Builds and shows the dialog (an open one is closed first) and fills it.
void openSettingsDialog(Session& session);
// Box 350 + n ticked unless holiday switch n is "nein"; own holiday boxes ticked only
// for "ja"; the edits show names, days and months as stored.
void fillSettingsDialog(WindowToolkit& toolkit, const document::CalendarDocument& doc);
// The controls back into the ParameterLines: "ja" or "nein", texts as typed.
void readSettingsDialog(WindowToolkit& toolkit, document::CalendarDocument& doc);
// "Ok": stores the settings, writes "kalender.par" and closes the dialog (a failed write
// is reported; the settings then hold until the program ends). "Abbruch": closes the
// dialog without reading it. A state chosen in the list sets the controls for the
// calendar year of the main window (see core::applyFederalState) and names in an alert
// what the user should know; "Keine Auswahl" changes nothing. Nothing is stored until
// "Ok", and then only what the controls show.
void handleSettingsCommand(Session& session, int controlId);

}  // namespace ui
