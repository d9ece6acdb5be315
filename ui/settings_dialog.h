#pragma once
// The settings dialog "Einstellungen" (dialog window 6): which of the 19 built-in
// holidays are printed, and two holidays of the user's own.
namespace document { class CalendarDocument; }

namespace ui {

struct Session;
class WindowToolkit;

enum SettingsButton : int { SettingsOkButton = 301, SettingsCancelButton = 302 };

// Builds and shows the dialog (an open one is closed first) and fills it.
void openSettingsDialog(Session& session);
// Box 350 + n ticked unless holiday switch n is "nein"; own holiday boxes ticked only
// for "ja"; the edits show names, days and months as stored.
void fillSettingsDialog(WindowToolkit& toolkit, const document::CalendarDocument& doc);
// The controls back into the ParameterLines: "ja" or "nein", texts as typed.
void readSettingsDialog(WindowToolkit& toolkit, document::CalendarDocument& doc);
// "Ok": stores the settings, writes "kalender.par" and closes the dialog (a failed write
// is reported; the settings then hold until the program ends). "Abbruch": closes the
// dialog without reading it.
void handleSettingsCommand(Session& session, int controlId);

}  // namespace ui
