#include "ui/event_handler.h"

#include "document/file_problem.h"
#include "ui/file_commands.h"
#include "ui/import_command.h"
#include "ui/main_window.h"
#include "ui/preview.h"
#include "ui/print_dialog.h"
#include "ui/session.h"
#include "ui/settings_dialog.h"

namespace ui {

namespace {

constexpr char NotSavedNote[] = "Das Programm bleibt geöffnet.";

void loadCommand(Session& session)
{
    readDocumentFromWindow(session);
    if (loadCalendarFileAsking(session) == document::LoadOutcome::QuitRequested) {
        // The extension alert's " Programm beenden": the main window goes, nothing else.
        session.toolkit.closeWindow(MainWindow);
        session.ended = true;
        return;
    }
    writeDocumentToWindow(session);
}

void mainWindowCommand(Session& session, int controlId)
{
    switch (controlId) {
    case LoadButton: loadCommand(session); break;
    case SaveButton:
        readDocumentFromWindow(session);
        saveCalendarFile(session);
        break;
    case PrintButton:
        readDocumentFromWindow(session);
        // A dialog still open is built anew; what was typed into it counts, as its
        // "Abbruch" would keep it.
        readPrintDialog(session.toolkit, session.document);
        openPrintDialog(session);
        break;
    case EndButton: endDialog(session); break;
    case ImportBirthdaysCommand: importBirthdays(session); break;
    case PreviewButton: previewDocument(session); break;
    case OptionsButton:
        readDocumentFromWindow(session);
        openSettingsDialog(session);
        break;
    default: break;
    }
}

// A change of either alignment scroll bar reaches its step at once.
void alignmentScroll(Session& session, const EventRecord& record)
{
    if (record.window != PrintDialogWindow || !isScrollKind(record.kind)) return;
    if (record.controlId == HorizontalAlignmentBar)
        stepAlignment(session, Orientation::Horizontal, record);
    else if (record.controlId == VerticalAlignmentBar)
        stepAlignment(session, Orientation::Vertical, record);
}

}  // namespace

void handleEvent(Session& session, const EventRecord& record)
{
    if (session.ended) return;
    alignmentScroll(session, record);
    const bool command = record.kind == EventKind::ControlActivated;
    const bool closeRequest = record.kind == EventKind::CloseRequest;
    if (record.window == MainWindow) {
        // The window manager can always close the main window: it gets the end
        // question with its offer to save instead of being ignored.
        if (command)
            mainWindowCommand(session, record.controlId);
        else if (closeRequest)
            endDialog(session);
    } else if (record.window == PrintDialogWindow) {
        if (command)
            handlePrintDialogCommand(session, record.controlId);
        else if (closeRequest)
            handlePrintDialogCommand(session, PrintCancelButton);
    } else if (record.window == SettingsDialogWindow) {
        if (command)
            handleSettingsCommand(session, record.controlId);
        else if (closeRequest)
            handleSettingsCommand(session, SettingsCancelButton);
    } else if (record.window == PreviewWindow) {
        handlePreviewEvent(session, record);
    }
}

void endDialog(Session& session)
{
    session.alertChoice =
        session.toolkit.alertBox(AlertIcon::Exclamation, EndQuestion, 1, EndButtons);
    if (session.alertChoice == EndProgramChoice) {
        endProgram(session);
        return;
    }
    if (session.alertChoice != SaveAndEndChoice) return;
    readDocumentFromWindow(session);
    // Ending after a cancelled or failed save would throw away everything typed.
    switch (saveCalendarFile(session, NotSavedNote)) {
    case SaveStatus::Saved: endProgram(session); break;
    case SaveStatus::Cancelled:
        session.alertChoice = session.toolkit.alertBox(
            AlertIcon::Exclamation,
            std::string("Die Daten wurden nicht gespeichert.|") + NotSavedNote, 1, " Ok ");
        break;
    case SaveStatus::Failed: break;
    }
}

void endProgram(Session& session)
{
    session.toolkit.closeWindow(MainWindow);
    if (session.previewOpen) closePreview(session);
    session.toolkit.closeWindow(PrintDialogWindow);
    session.toolkit.closeWindow(SettingsDialogWindow);
    session.ended = true;
    session.toolkit.interruptWait();
}

}  // namespace ui
