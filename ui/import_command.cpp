/*
 * Takes the chosen file through reading, merging and reporting, and stops with an alert at the
 * first of these steps that fails. The window is rewritten only after the merge was accepted, so
 * until then it keeps showing what was typed.
 */
#include "ui/import_command.h"

#include "exchange/day_info_import.h"
#include "exchange/import_file.h"
#include "ui/main_window.h"
#include "ui/session.h"

#include <algorithm>

namespace ui {

namespace {

// At most this many names per list in the alert; the rest is counted.
constexpr std::size_t AlertListLimit = 12;

std::string alertLines(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
}

}  // namespace

void importBirthdays(Session& session)
{
    // Must come first: writeDocumentToWindow below fills the edits from the document, and text
    // typed since the last read would be lost.
    readDocumentFromWindow(session);
    const std::string path = session.toolkit.selectFile(exchange::ImportFilePattern, "");
    // An empty path means nothing was chosen, which needs no alert.
    if (path.empty()) return;
    const auto entries = exchange::readImportFile(path, exchange::importYearOf(session.document));
    if (!entries) {
        session.alertChoice =
            session.toolkit.alertBox(AlertIcon::Stop, entries.problem().message(), 1, " Ok ");
        return;
    }
    const exchange::DocumentImport imported =
        exchange::importIntoDocument(session.document, session.fileState, *entries);
    if (!imported.taken) {
        session.alertChoice = session.toolkit.alertBox(
            AlertIcon::Stop, alertLines(imported.taken.message()), 1, " Ok ");
        return;
    }
    writeDocumentToWindow(session);
    session.alertChoice = session.toolkit.alertBox(
        AlertIcon::Information,
        alertLines(exchange::describeImport(imported.report, AlertListLimit)), 1, " Ok ");
}

}  // namespace ui
