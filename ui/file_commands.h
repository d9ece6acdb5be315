#pragma once
// Loading and saving from the windows: the file code asks through the toolkit's file
// selector and alerts, and every file problem it reports becomes a German alert here.
#include "document/calendar_document.h"
#include "document/file_problem.h"

#include <filesystem>
#include <string>

namespace ui {

struct Session;

// The asking load of "Laden" and of a start without "default.kal". A file that does not
// exist or cannot be read leaves the document as it was and is reported.
// QuitRequested when the user chose " Programm beenden" in the extension alert.
document::LoadOutcome loadCalendarFileAsking(Session& session);
// The load of "default.kal" at start-up; a damaged file is reported, the document stays
// empty.
document::LoadOutcome loadDefaultCalendarFile(Session& session);
// A calendar file named on the command line, read at start-up as "default.kal" would
// be; its name is the one saving proposes. A file that is missing or damaged is
// reported; NotFound lets start-up ask for a file as without "default.kal".
document::LoadOutcome loadCalendarFileNamed(Session& session, const std::filesystem::path& path);
// "kalender.par" at start-up: missing is normal, a damaged or short file is reported.
void readParameterFile(Session& session);

enum class SaveStatus { Saved, Cancelled, Failed };

// "Speichern" of the document as it is: characters the file cannot hold are named and
// written only when the user agrees; a failed write is reported (`failureNote` is added
// to that alert as a last line when not empty).
SaveStatus saveCalendarFile(Session& session, const std::string& failureNote = {});
// Writes the ParameterLines of `doc` to "kalender.par", with the same questions and
// reports. Cancelled when the user declined to change unsavable characters.
SaveStatus saveParameterFile(Session& session, const document::CalendarDocument& doc,
                             const std::string& failureNote = {});

}  // namespace ui
