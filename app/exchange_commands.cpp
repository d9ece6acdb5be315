#include "app/exchange_commands.h"

#include "document/calendar_file.h"
#include "document/file_backup.h"
#include "document/text_file.h"
#include "exchange/day_info_import.h"
#include "exchange/ics_export.h"
#include "exchange/import_file.h"

#include <cstdlib>
#include <ctime>

namespace app {

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

std::filesystem::path calendarPath(const Options& options)
{
    if (options.file) return *options.file;
    if (auto found = document::findDefaultCalendarFile()) return *found;
    return "default.kal";
}

// A calendar that does not exist yet starts empty: the import makes it. What the reader
// noticed (damaged lines, a UTF-8 file) goes to `err`.
std::optional<std::string> readCalendar(const std::filesystem::path& path, const Options& options,
                                        document::CalendarDocument& doc,
                                        document::CalendarFileState& state, std::ostream& err)
{
    std::error_code error;
    if (!options.file && !std::filesystem::exists(path, error)) return std::nullopt;
    const document::LoadResult result = document::readCalendarFile(path, doc, state);
    for (const document::FileProblem& notice : result.notices)
        err << document::describeProblem(notice) << '\n';
    if (result.outcome == document::LoadOutcome::Loaded) return std::nullopt;
    if (result.problem) return document::describeProblem(*result.problem);
    return "Die Kalenderdatei \"" + path.string() + "\" konnte nicht gelesen werden.";
}

// A calendar file read damaged is replaced as the windows' question would be answered by
// default: after its old contents are kept as the backup, which is named.
int saveImported(const std::filesystem::path& path, const document::CalendarDocument& doc,
                 const document::CalendarFileState& state, std::ostream& err)
{
    const bool keepsBackup = document::replacesDamagedFile(state, path);
    const document::SaveResult saved = document::writeCalendarFile(path, doc, state);
    if (saved.outcome == document::SaveOutcome::Saved) {
        if (keepsBackup)
            err << "Der bisherige Inhalt von " << path.string() << " bleibt als "
                << document::backupPathOf(path).string() << " erhalten.\n";
        return EXIT_SUCCESS;
    }
    if (saved.problem) err << document::describeProblem(*saved.problem) << '\n';
    if (saved.outcome == document::SaveOutcome::Refused)
        err << "Bitte ändern Sie diese Zeichen in der Kalenderdatei oder übernehmen Sie die "
               "Einträge im Programmfenster, das beim Speichern nachfragt.\n";
    return ExitFailure;
}

}  // namespace

int importBirthdaysCommand(const Options& options, document::Edition edition, std::ostream& out,
                           std::ostream& err)
{
    const std::filesystem::path path = calendarPath(options);
    document::CalendarDocument doc(edition);
    document::CalendarFileState state;
    if (auto problem = readCalendar(path, options, doc, state, err)) {
        err << *problem << '\n';
        return ExitUsage;
    }
    auto read = exchange::readImportFile(options.importPath, exchange::importYearOf(doc));
    if (auto* problem = std::get_if<std::string>(&read)) {
        err << *problem << '\n';
        return ExitUsage;
    }
    const exchange::DocumentImport imported =
        exchange::importIntoDocument(doc, state, std::get<std::vector<exchange::DatedEntry>>(read));
    out << exchange::describeImport(imported.report) << '\n';
    if (imported.refused) {
        err << exchange::describeRefusedImport() << '\n';
        return ExitFailure;
    }
    if (!imported.report.addedLines.empty()) {
        if (const int status = saveImported(path, doc, state, err); status != EXIT_SUCCESS) {
            err << "Es wurde keine Tagesinfo übernommen.\n";
            return status;
        }
        out << "Gespeichert in " << path.string() << '\n';
    }
    // Entries that could not be written are named above; the run failed only when none of
    // the file's entries could be written.
    return exchange::nothingWritable(imported.report) ? ExitFailure : EXIT_SUCCESS;
}

int writeIcsCommand(const Options& options, const document::CalendarDocument& doc,
                    std::ostream& err)
{
    const std::optional<int> year = doc.usableCalendarYear();
    if (!year) {
        err << "Das Kalenderjahr \"" << doc.calendarYearText()
            << "\" ist kein Jahr zwischen 1 und 9999. Bitte geben Sie es mit --year an "
               "oder tragen Sie es in die Kalenderdatei ein.\n";
        return ExitUsage;
    }
    const std::string text = exchange::icalendarOfYear(doc, *year, std::time(nullptr));
    if (auto problem =
            document::replaceFileContents(options.icsPath, document::FileKind::ExportFile, text)) {
        err << document::describeProblem(*problem) << '\n';
        return ExitFailure;
    }
    return EXIT_SUCCESS;
}

}  // namespace app
