#include "app/command_document.h"

#include "document/calendar_file.h"
#include "document/parameter_file.h"
#include "app/command_problem.h"

namespace app {

namespace {

// The problem of a load that did not succeed; the reader names it in all but odd cases.
core::Problem loadProblem(const document::LoadResult& result, const std::filesystem::path& path)
{
    if (result.problem) return *result.problem;
    return commandProblem(CommandProblem::UnreadableFile, {.path = path.string()});
}

core::Outcome readCalendar(const Options& options, document::CalendarDocument& doc,
                           std::ostream& warnings)
{
    std::optional<std::filesystem::path> path = options.file;
    if (!path) {
        if (auto found = document::findDefaultCalendarFile()) path = *found;
    }
    if (!path) return {};
    document::CalendarFileState state;
    return readCommandCalendar(*path, doc, state, warnings);
}

core::Outcome readSettings(document::CalendarDocument& doc, std::ostream& warnings)
{
    const document::LoadResult result = document::readParameterFile(doc);
    switch (result.outcome) {
    case document::LoadOutcome::Loaded:
    case document::LoadOutcome::NotFound: return {};
    case document::LoadOutcome::LoadedIncomplete:
        if (result.problem) warnings << result.problem->message() << '\n';
        return {};
    default: return loadProblem(result, document::ParameterFileName);
    }
}

void applyOptions(const Options& options, document::CalendarDocument& doc)
{
    if (options.year) doc.setSlot(document::CalendarYearTextSlot, *options.year);
    if (options.layout) doc.setSlot(document::LayoutNumberTextSlot, *options.layout);
    if (options.copies) doc.pageCountText = *options.copies;
    // A document saved before any layout was chosen prints the first one, as the main
    // window would show it.
    if (doc.layoutNumberText().empty()) doc.setSlot(document::LayoutNumberTextSlot, "1");
    // A run prints as "Ok" in the print dialog would. The calendar edition's dialog offers
    // no paper format and stores the standard one before every run, so a custom format
    // in the file counts only in the planner edition.
    if (!doc.plannerEdition()) doc.setSlot(document::PageFormatChoiceSlot, "an");
}

// The holidays of the state given with --state, for the year of this run; the parameter
// file is not written. A year that is no year is left to the command to report.
void applyState(const Options& options, document::CalendarDocument& doc, std::ostream& warnings)
{
    if (!options.state) return;
    const std::optional<int> year = doc.usableCalendarYear();
    if (!year) return;
    const core::StateChoice choice =
        core::applyFederalState(doc.holidaySelection(), *options.state, *year);
    doc.setHolidaySelection(choice.selection);
    for (const core::StateNotice& notice : choice.notices)
        warnings << "Hinweis zu --state " << core::federalStateCode(*options.state) << ": "
                 << core::describeStateNotice(notice) << '\n';
}

}  // namespace

core::Outcome readCommandCalendar(const std::filesystem::path& path,
                                  document::CalendarDocument& doc,
                                  document::CalendarFileState& state, std::ostream& warnings)
{
    const document::LoadResult result = document::readCalendarFile(path, doc, state);
    for (const core::Problem& notice : result.notices) warnings << notice.message() << '\n';
    if (result.outcome == document::LoadOutcome::Loaded) return {};
    return loadProblem(result, path);
}

core::Result<document::CalendarDocument>
commandDocument(const Options& options, document::Edition edition, std::ostream& warnings)
{
    document::CalendarDocument doc(edition);
    if (core::Outcome read = readCalendar(options, doc, warnings); !read) return read.problem();
    if (core::Outcome read = readSettings(doc, warnings); !read) return read.problem();
    applyOptions(options, doc);
    applyState(options, doc, warnings);
    return doc;
}

}  // namespace app
