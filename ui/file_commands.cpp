/*
 * Runs the loads and saves and turns their results into alerts and a short outcome for the caller.
 * Load functions hand their LoadResult to reportLoad, save functions hand their SaveResult to
 * statusOf, and both send problems through reportProblem. Characters the file cannot hold need the
 * user's yes before a write with WriteAnyway. The button chosen is left in session.alertChoice, so
 * after several alerts in a row the last one counts.
 */
#include "ui/file_commands.h"

#include "document/calendar_file.h"
#include "document/parameter_file.h"
#include "ui/calendar_file_dialogs.h"
#include "ui/session.h"

#include <algorithm>

namespace ui {

namespace {

// Alert lines are separated by "|"; the file code separates its lines by line feeds.
std::string alertLines(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', '|');
    return text;
}

void reportProblem(Session& session, const core::Problem& problem, const std::string& note)
{
    std::string text = alertLines(problem.message());
    if (!note.empty()) text += "|" + note;
    session.alertChoice = session.toolkit.alertBox(AlertIcon::Stop, text, 1, " Ok ");
}

// Asks whether to write although some characters will change. True for yes.
bool agreeToUnsavable(Session& session, const std::vector<document::UnsavableCharacter>& characters)
{
    session.alertChoice = session.toolkit.alertBox(
        AlertIcon::Exclamation, alertLines(document::describeUnsavable(characters)), 2,
        " Ja | Nein ");
    // Choices count from 1, so 1 is " Ja "; any other value is taken as a no.
    return session.alertChoice == 1;
}

// Refused and Failed both end as Failed, and only they can raise an alert here. `note` is
// therefore not shown for a cancelled save; a caller that wants to say something then, as
// endDialog does, raises its own alert.
SaveStatus statusOf(Session& session, const document::SaveResult& result, const std::string& note)
{
    switch (result.outcome) {
    case document::SaveOutcome::Saved: return SaveStatus::Saved;
    case document::SaveOutcome::Cancelled: return SaveStatus::Cancelled;
    case document::SaveOutcome::Refused:
    case document::SaveOutcome::Failed: break;
    }
    if (result.problem) reportProblem(session, *result.problem, note);
    return SaveStatus::Failed;
}

void reportLoad(Session& session, const document::LoadResult& result)
{
    if (result.outcome == document::LoadOutcome::Failed ||
        result.outcome == document::LoadOutcome::NotFound ||
        result.outcome == document::LoadOutcome::LoadedIncomplete) {
        if (result.problem) reportProblem(session, *result.problem, {});
    }
    // Notices are shown after a successful load too, joined into one alert that follows the one
    // for the problem.
    if (result.notices.empty()) return;
    std::string text;
    for (const core::Problem& notice : result.notices)
        text += (text.empty() ? "" : "|") + alertLines(notice.message());
    session.alertChoice = session.toolkit.alertBox(AlertIcon::Exclamation, text, 1, " Ok ");
}

}  // namespace

document::LoadOutcome loadCalendarFileAsking(Session& session)
{
    const document::LoadResult result =
        selectAndReadCalendarFile(session.document, session.fileState, session.toolkit);
    if (result.alertChoice != 0) session.alertChoice = result.alertChoice;
    reportLoad(session, result);
    return result.outcome;
}

document::LoadOutcome loadDefaultCalendarFile(Session& session)
{
    const document::LoadResult result =
        document::loadDefaultCalendarFile(session.document, session.fileState);
    // A missing file raises no alert here; the caller learns of it from the outcome.
    if (result.outcome != document::LoadOutcome::NotFound) reportLoad(session, result);
    return result.outcome;
}

document::LoadOutcome loadCalendarFileNamed(Session& session, const std::filesystem::path& path)
{
    // Set before the read and not taken back here when the read fails. The picture fields also
    // derive the calendar folder from this name.
    session.fileState.documentFileName = path.string();
    const document::LoadResult result =
        document::readCalendarFile(path, session.document, session.fileState);
    reportLoad(session, result);
    return result.outcome;
}

void readParameterFile(Session& session)
{
    const document::LoadResult result = document::readParameterFile(session.document);
    if (result.outcome != document::LoadOutcome::NotFound) reportLoad(session, result);
}

SaveStatus saveCalendarFile(Session& session, const std::string& failureNote)
{
    document::SaveResult result =
        selectAndWriteCalendarFile(session.document, session.fileState, session.toolkit);
    // A refusal with a list of characters is a question, not yet a failure: a yes repeats the
    // whole call with WriteAnyway. A refusal with an empty list goes on to statusOf and ends as
    // Failed.
    if (result.outcome == document::SaveOutcome::Refused && !result.unsavable.empty()) {
        if (!agreeToUnsavable(session, result.unsavable)) return SaveStatus::Cancelled;
        result = selectAndWriteCalendarFile(session.document, session.fileState, session.toolkit,
                                            document::UnsavablePolicy::WriteAnyway);
    }
    return statusOf(session, result, failureNote);
}

SaveStatus saveParameterFile(Session& session, const document::CalendarDocument& doc,
                             const std::string& failureNote)
{
    // The characters are looked for before writing, so the policy is settled first and
    // writeParameterFile is called at most once.
    const std::vector<document::UnsavableCharacter> unsavable =
        document::findUnsavableParameterCharacters(doc);
    auto policy = document::UnsavablePolicy::Refuse;
    if (!unsavable.empty()) {
        if (!agreeToUnsavable(session, unsavable)) return SaveStatus::Cancelled;
        policy = document::UnsavablePolicy::WriteAnyway;
    }
    const document::SaveResult result =
        document::writeParameterFile(doc, std::string(document::ParameterFileName), policy);
    return statusOf(session, result, failureNote);
}

}  // namespace ui
