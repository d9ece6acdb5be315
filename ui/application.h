#pragma once
// The program's life with windows: start-up (defaults, "default.kal" or the file
// selector, "kalender.par", the main window), the event loop, and the end.
#include "core/problem.h"
#include "document/calendar_document.h"
#include "ui/session.h"

#include <filesystem>
#include <optional>

namespace ui {

class Application {
public:
    explicit Application(document::Edition edition);

    // The start-up steps up to the shown and filled main window; `calendarFile`, when
    // given, takes the place of "default.kal". False when the user ended the program
    // already (" Programm beenden" in the extension alert).
    bool start(const std::optional<std::filesystem::path>& calendarFile = std::nullopt);
    // Takes event records and handles them until the program ends; waits in the Qt
    // event loop meanwhile. Returns the exit code.
    int run();
    // Handles the records waiting now, without waiting (tests).
    void processPendingEvents();

    Session& session() { return m_session; }

private:
    Session m_session;
};

// Sets the edition's defaults: font faces, page count, alignments, empty slots and
// parameter lines, the screen size.
void initialiseDefaults(Session& session);

// Exit status of a windowed start that found no display.
inline constexpr int ExitNoDisplay = core::ExitUsage;

// Makes German Qt's default locale, whatever the system's is: every number, size and date
// that Qt formats for the program (the file selector's list too) is German.
void useGermanLocale();

// Loads Qt's own German texts (file selector, context menus, standard buttons) and makes
// German the default locale, so that nothing of the toolkit speaks English in a German
// program. False when the translations are not installed; Qt's texts stay English then.
bool installGermanTranslations();

// The entry point of the program with windows: creates the QApplication, starts, runs
// the loop and returns the exit code (0 after the user ended the program). The printer
// is chosen by KAL_PRINTER ("system", "pdf", "auto"); the PDF printer writes into
// "Druckausgabe" in the current directory. `hook`, when given, answers alerts and file
// selectors before they are shown (see ScriptedAnswers).
int startApplication(int argc, char** argv, document::Edition edition, DialogHook* hook = nullptr);

}  // namespace ui
