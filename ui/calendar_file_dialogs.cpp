/*
 * Runs the dialogs around loading and saving a calendar file and leaves the file access itself to
 * the document functions. Both flows share the CalendarFileState: the name picked in either one
 * lands in documentFileName, from which a later save builds its proposal. Saving passes its gates
 * in order, first unsavable characters, then the selector, then the question about a damaged file,
 * and a chosen file is written only after the last.
 */
#include "ui/calendar_file_dialogs.h"

#include "document/file_backup.h"

namespace ui {

using document::AlertIcon;
using document::LoadOutcome;
using document::SaveOutcome;

namespace {

bool endsWithKal(std::string_view name)
{
    // Shorter names must leave here: size() - 4 is unsigned and would wrap, making substr throw.
    // The bare name ".kal" passes.
    if (name.size() < 4) return false;
    std::string_view end = name.substr(name.size() - 4);
    return end[0] == '.' && (end[1] == 'k' || end[1] == 'K') && (end[2] == 'a' || end[2] == 'A') &&
           (end[3] == 'l' || end[3] == 'L');
}

}  // namespace

document::LoadResult selectAndReadCalendarFile(document::CalendarDocument& doc,
                                               document::CalendarFileState& state,
                                               document::UserDialogs& dialogs)
{
    int alertChoice = 0;
    // A wrong extension brings the alert and then the selector again. With "plan.txt", button 1
    // and then "plan.KAL", the file is read and alertChoice is 1; without an alert it stays 0.
    for (;;) {
        state.documentFileName = dialogs.selectFile(std::string(CalendarFilePattern), "");
        if (state.documentFileName.empty())
            return {LoadOutcome::Cancelled, std::nullopt, alertChoice};
        if (endsWithKal(state.documentFileName)) break;
        alertChoice = dialogs.alertBox(AlertIcon::Exclamation, std::string(ExtensionAlertText), 1,
                                       std::string(ExtensionAlertButtons));
        if (alertChoice == 2) return {LoadOutcome::QuitRequested, std::nullopt, alertChoice};
    }
    document::LoadResult result = document::readCalendarFile(state.documentFileName, doc, state);
    result.alertChoice = alertChoice;
    return result;
}

std::string damagedFileQuestion(const std::filesystem::path& path)
{
    return "Die Datei „" + document::fileNamePart(path.string()) +
           "“ wurde beim Laden nicht vollständig gelesen.|Bevor sie ersetzt wird, bleibt ihr "
           "bisheriger Inhalt als „" +
           document::backupPathOf(path).filename().string() + "“ erhalten.|Jetzt speichern?";
}

document::SaveResult selectAndWriteCalendarFile(const document::CalendarDocument& doc,
                                                document::CalendarFileState& state,
                                                document::UserDialogs& dialogs,
                                                document::UnsavablePolicy policy)
{
    // Comes before documentFileName is overwritten below, so a repeated call with WriteAnyway can
    // still propose the former name.
    if (policy == document::UnsavablePolicy::Refuse &&
        !document::findUnsavableCharacters(doc, state).empty())
        return document::writeCalendarFile({}, doc, state, policy);
    state.saveProposal = document::fileNamePart(state.documentFileName);
    if (state.saveProposal.empty()) state.saveProposal = CalendarFilePattern;
    state.documentFileName = dialogs.selectFile(std::string(CalendarFilePattern),
                                                state.saveProposal, document::FilePurpose::Save);
    if (state.documentFileName.empty()) return {SaveOutcome::Cancelled, std::nullopt, {}};
    if (document::replacesDamagedFile(state, state.documentFileName) &&
        dialogs.alertBox(AlertIcon::Question, damagedFileQuestion(state.documentFileName), 1,
                         std::string(DamagedFileButtons)) != 1)
        return {SaveOutcome::Cancelled, std::nullopt, {}};
    document::SaveResult result =
        document::writeCalendarFile(state.documentFileName, doc, state, policy);
    // Only a successful write clears the damaged mark; after a failure the next save over this
    // file asks again.
    if (result.outcome == SaveOutcome::Saved)
        document::noteWrittenWhole(state, state.documentFileName);
    return result;
}

}  // namespace ui
