/*
 * Moves the parameter lines between a CalendarDocument and their text file. Reading gathers the
 * decoded lines in a local list and hands them to the document only at the end, so a failure
 * halfway changes nothing there. Writing runs the other way: check the characters, encode all
 * lines into one string, check its size, then replace the file.
 */
#include "document/parameter_file.h"

#include "document/text_file.h"

namespace document {
namespace fs = std::filesystem;

LoadResult readParameterFile(CalendarDocument& doc, const fs::path& path)
{
    core::Result<LineSource> opened = LineSource::open(path, FileKind::ParameterFile);
    if (!opened) {
        auto outcome = opened.problem().is(FileProblemKind::NotFound) ? LoadOutcome::NotFound
                                                                      : LoadOutcome::Failed;
        return {outcome, opened.problem()};
    }
    LineSource& source = *opened;
    // Only the 200 lines the program uses are read; whatever follows is never looked at.
    std::vector<std::string> texts(ParameterLineCount);
    std::size_t present = 0;
    std::string raw;
    while (present < texts.size()) {
        const core::Result<LineSource::Status> read = source.next(raw);
        if (!read) return {LoadOutcome::Failed, read.problem()};
        if (*read == LineSource::Status::End) break;
        std::optional<std::string> text = decodeLine(raw);
        if (!text)
            return {LoadOutcome::Failed,
                    problemAtLine(FileProblemKind::NotText, FileKind::ParameterFile, path.string(),
                                  static_cast<int>(present) + 1)};
        texts[present++] = std::move(*text);
    }
    for (int n = 1; n <= ParameterLineCount; ++n)
        doc.setParameterLine(n, std::move(texts[static_cast<std::size_t>(n - 1)]));
    if (present == ParameterLineCount) return {};
    // A short file keeps what it has; the lines it lacks are empty, as in a missing file.
    return {LoadOutcome::LoadedIncomplete,
            problemAtLine(FileProblemKind::EndsEarly, FileKind::ParameterFile, path.string(),
                          static_cast<int>(present) + 1)};
}

std::vector<UnsavableCharacter> findUnsavableParameterCharacters(const CalendarDocument& doc)
{
    std::vector<UnsavableCharacter> found;
    for (int n = 1; n <= ParameterLineCount; ++n)
        collectUnsavable(doc.parameterLine(n), LineKind::Single, FileKind::ParameterFile, n, found);
    return found;
}

SaveResult writeParameterFile(const CalendarDocument& doc, const fs::path& path,
                              UnsavablePolicy policy)
{
    // With WriteAnyway the search is skipped, and encodeLine puts its substitutes in the place of
    // characters that cannot be kept.
    if (policy == UnsavablePolicy::Refuse) {
        std::vector<UnsavableCharacter> unsavable = findUnsavableParameterCharacters(doc);
        if (!unsavable.empty())
            return refusedSave(FileKind::ParameterFile, path.string(), std::move(unsavable));
    }
    std::string bytes;
    for (int n = 1; n <= ParameterLineCount; ++n)
        bytes += encodeLine(doc.parameterLine(n), LineKind::Single) + "\r\n";
    // The carriage returns count towards the limit, as they do for the reader; the 200 line ends
    // thus take 200 bytes of it. The check comes before the replacement, so a text that is too
    // long leaves the file on disk alone.
    if (core::Outcome fits = checkTextLimit(bytes, FileKind::ParameterFile, path.string()); !fits)
        return {SaveOutcome::Failed, fits.problem(), {}};
    if (core::Outcome written = replaceFileContents(path, FileKind::ParameterFile, bytes); !written)
        return {SaveOutcome::Failed, written.problem(), {}};
    return {};
}

}  // namespace document
