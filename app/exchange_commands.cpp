#include "app/exchange_commands.h"

#include "app/command_document.h"
#include "app/command_problem.h"
#include "document/calendar_file.h"
#include "document/file_backup.h"
#include "document/text_file.h"
#include "exchange/day_info_import.h"
#include "exchange/ics_export.h"
#include "exchange/import_file.h"

#include <ctime>

namespace app {

namespace {

std::filesystem::path calendarPath(const Options& options)
{
    if (options.file) return *options.file;
    if (auto found = document::findDefaultCalendarFile()) return *found;
    return "default.kal";
}

// A calendar that does not exist yet starts empty: the import makes it. What the reader
// noticed (damaged lines, a UTF-8 file) goes to `err`.
core::Outcome readCalendar(const std::filesystem::path& path, const Options& options,
                           document::CalendarDocument& doc, document::CalendarFileState& state,
                           std::ostream& err)
{
    std::error_code error;
    if (!options.file && !std::filesystem::exists(path, error)) return {};
    return readCommandCalendar(path, doc, state, err);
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
        return ExitSuccess;
    }
    if (saved.problem) err << saved.problem->message() << '\n';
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
    if (core::Outcome read = readCalendar(path, options, doc, state, err); !read)
        return stoppedBy(read.problem(), err);
    const auto entries = exchange::readImportFile(options.importPath, exchange::importYearOf(doc));
    if (!entries) return stoppedBy(entries.problem(), err);
    const exchange::DocumentImport imported = exchange::importIntoDocument(doc, state, *entries);
    out << exchange::describeImport(imported.report) << '\n';
    if (!imported.taken) return stoppedBy(imported.taken.problem(), err);
    if (!imported.report.addedLines.empty()) {
        if (const int status = saveImported(path, doc, state, err); status != ExitSuccess) {
            err << "Es wurde keine Tagesinfo übernommen.\n";
            return status;
        }
        out << "Gespeichert in " << path.string() << '\n';
    }
    // Entries that could not be written are named above; the run failed only when none of
    // the file's entries could be written.
    return exchange::nothingWritable(imported.report) ? ExitFailure : ExitSuccess;
}

int writeIcsCommand(const Options& options, const document::CalendarDocument& doc,
                    std::ostream& err)
{
    const std::optional<int> year = doc.usableCalendarYear();
    if (!year) return stoppedBy(unusableYear(doc), err);
    const std::string text = exchange::icalendarOfYear(doc, *year, std::time(nullptr));
    if (core::Outcome written =
            document::replaceFileContents(options.icsPath, document::FileKind::ExportFile, text);
        !written)
        return stoppedBy(written.problem(), err);
    return ExitSuccess;
}

}  // namespace app
