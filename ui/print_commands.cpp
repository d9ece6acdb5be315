/*
 * Runs the calendar print and the test corner, then turns the result into an alert. Both commands
 * start a new run in the print status, note how many files the printer has written and pass the
 * run's outcome to one reporting function. That function tells new files from old ones by the
 * earlier count, so the count has to be taken before the run starts.
 */
#include "ui/print_commands.h"

#include "layouts/print_command.h"
#include "output/discarding_surface.h"
#include "output/test_corner.h"
#include "ui/main_window.h"
#include "ui/preview.h"
#include "ui/print_dialog.h"
#include "ui/session.h"

namespace ui {

namespace {

// The files a printer has written so far; nothing for a printer on paper.
std::size_t filesWritten(output::Printer* printer)
{
    return printer ? printer->writtenFiles().size() : 0;
}

// Tells the user how the run ended: why it failed, or where the files of a PDF printer
// are. A printer on paper needs no word: the status line says how many pages went.
void reportOutcome(Session& session, const core::Outcome& delivered, const char* failureLead,
                   std::size_t filesBefore)
{
    output::Printer* printer = session.printer();
    if (!delivered) {
        const core::Outcome setup = session.printerSetup();
        // Without a printer the message from its setup goes first, as it names the cause; the
        // run's own message serves otherwise.
        const std::string& reason = !printer && !setup ? setup.message() : delivered.message();
        const std::string kept = output::keptFilesNotice(printer, filesBefore);
        session.alertChoice = session.toolkit.alertBox(
            AlertIcon::Stop,
            std::string(failureLead) + "|" + reason + (kept.empty() ? "" : "|" + kept), 1, " Ok ");
        return;
    }
    // Also covers a missing printer: it counts as 0 files, so the code below has a printer to ask.
    if (filesWritten(printer) <= filesBefore) return;
    // With 3 files before the run and 5 after it, the last two are named.
    const std::string names = output::describeFiles(printer->writtenFiles().subspan(filesBefore));
    session.alertChoice = session.toolkit.alertBox(
        AlertIcon::Information,
        "Die Seiten wurden als PDF-Dateien gespeichert:|" + names + "|" + printer->description(), 1,
        " Ok ");
}

}  // namespace

void printCommand(Session& session)
{
    readDocumentFromWindow(session);
    // Changes nothing when the dialog is closed; the document then prints with the settings it
    // holds.
    readPrintDialog(session.toolkit, session.document);
    session.printStatus.newRun();
    // Fills the place where the preview passes its image surface; here the pages go to the
    // printer.
    output::DiscardingSurface window;
    output::PrintRun run(session.document, window, session.printer(), &session.printStatus);
    run.rendererMemory = &monthPictureFor(session);
    layouts::PrintCommandHooks hooks;
    hooks.turnSheet = [&session] {
        session.alertChoice =
            session.toolkit.alertBox(AlertIcon::Exclamation, SecondSideText, 1, " Ok ");
    };
    hooks.beforeLastRun = [&session] {
        if (session.previewOpen) closePreview(session);
    };
    const std::size_t filesBefore = filesWritten(session.printer());
    reportOutcome(session, layouts::runPrintCommand(run, hooks),
                  "Der Kalender wurde nicht gedruckt.", filesBefore);
}

void printTestCornerCommand(Session& session)
{
    session.printStatus.newRun();
    output::DiscardingSurface window;
    output::PrintRun run(session.document, window, session.printer(), &session.printStatus);
    const std::size_t filesBefore = filesWritten(session.printer());
    reportOutcome(session, output::printTestCorner(run), "Das Testeck wurde nicht gedruckt.",
                  filesBefore);
}

}  // namespace ui
