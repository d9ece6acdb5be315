#pragma once
// "Laden" and "Speichern" of a calendar file as the user goes through them: the file
// selector for "*.kal", the alert for a name without that extension, and the question
// before the first save over a file that was read damaged. The file itself is read and
// written by document/calendar_file.h; the dialogs come through document::UserDialogs, so
// the flow runs the same with the real windows and with scripted answers.
#include "document/calendar_file.h"
#include "document/user_dialogs.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace ui {

inline constexpr std::string_view CalendarFilePattern = "*.kal";
inline constexpr std::string_view ExtensionAlertText =
    "Sie müssen eine Datei eröffnen, die mit|der Endung .kal versehen ist.";
inline constexpr std::string_view ExtensionAlertButtons = " wird gemacht | Programm beenden";
inline constexpr std::string_view DamagedFileButtons = " Speichern | Abbruch";

// "Laden": the selector for "*.kal" until the name is empty or ends in ".kal" (any case),
// the extension alert in between; then the file is read. Cancelled when the name is
// empty, QuitRequested when the user chose "Programm beenden" (the caller ends the
// program). state.documentFileName holds the chosen name afterwards, whatever the outcome.
document::LoadResult selectAndReadCalendarFile(document::CalendarDocument& doc,
                                               document::CalendarFileState& state,
                                               document::UserDialogs& dialogs);

// The question before the first save over a damaged file `path` (alert lines separated by
// "|"): the file was not read completely, its contents stay as the backup, save now?
std::string damagedFileQuestion(const std::filesystem::path& path);

// "Speichern": proposes fileNamePart of the last name (or "*.kal"), asks for the name and
// writes the file under exactly that name. Over a file of state.damagedFiles it first asks
// damagedFileQuestion (" Speichern " is the default; " Abbruch " gives Cancelled) and
// keeps the backup; once saved, the file is no longer counted as damaged. With
// UnsavablePolicy::Refuse and unsavable characters it returns Refused before showing the
// selector; the caller asks the user (describeUnsavable) and calls again with
// WriteAnyway.
document::SaveResult
selectAndWriteCalendarFile(const document::CalendarDocument& doc,
                           document::CalendarFileState& state, document::UserDialogs& dialogs,
                           document::UnsavablePolicy policy = document::UnsavablePolicy::Refuse);

}  // namespace ui
