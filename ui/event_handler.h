#pragma once
// The one handler of every event of every window: it finds out which window the event
// belongs to and what the user did, and starts the action.
#include "ui/event_record.h"

namespace ui {

struct Session;

inline constexpr char EndQuestion[] = "Programm beenden?";
inline constexpr char EndButtons[] = " Ende | Abbruch|Daten speichern";
enum EndChoice : int { EndProgramChoice = 1, EndCancelChoice = 2, SaveAndEndChoice = 3 };

void handleEvent(Session& session, const EventRecord& record);

// The question before ending: " Ende " ends, " Abbruch" goes back, "Daten speichern"
// saves and ends only when the file was written; otherwise the user is told and the
// program stays open.
void endDialog(Session& session);

// Closes the main window and the preview and marks the program as ended.
void endProgram(Session& session);

}  // namespace ui
