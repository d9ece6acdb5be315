#include "document/parameter_file.h"

#include "document/text_file.h"

namespace document {
namespace fs = std::filesystem;

LoadResult readParameterFile(CalendarDocument& doc, const fs::path& path) {
    std::vector<std::string> lines;
    if (auto problem = readFileLines(path, FileKind::ParameterFile, lines)) {
        auto outcome = problem->kind == FileProblemKind::NotFound ? LoadOutcome::NotFound
                                                                  : LoadOutcome::Failed;
        return {outcome, problem};
    }
    const std::size_t present = std::min<std::size_t>(lines.size(), ParameterLineCount);
    std::vector<std::string> texts(ParameterLineCount);
    for (std::size_t i = 0; i < present; ++i) {
        std::optional<std::string> text = decodeLine(lines[i]);
        if (!text) {
            FileProblem problem;
            problem.kind = FileProblemKind::NotText;
            problem.file = FileKind::ParameterFile;
            problem.path = path.string();
            problem.line = static_cast<int>(i) + 1;
            return {LoadOutcome::Failed, problem};
        }
        texts[i] = std::move(*text);
    }
    for (int n = 1; n <= ParameterLineCount; ++n)
        doc.setParameterLine(n, std::move(texts[static_cast<std::size_t>(n - 1)]));
    if (present == ParameterLineCount) return {};
    // A short file keeps what it has; the lines it lacks are empty, as in a missing file.
    FileProblem problem;
    problem.kind = FileProblemKind::EndsEarly;
    problem.file = FileKind::ParameterFile;
    problem.path = path.string();
    problem.line = static_cast<int>(present) + 1;
    return {LoadOutcome::LoadedIncomplete, problem};
}

std::vector<UnsavableCharacter> findUnsavableParameterCharacters(const CalendarDocument& doc) {
    std::vector<UnsavableCharacter> found;
    for (int n = 1; n <= ParameterLineCount; ++n)
        collectUnsavable(doc.parameterLine(n), LineKind::Single, FileKind::ParameterFile, n, found);
    return found;
}

SaveResult writeParameterFile(const CalendarDocument& doc, const fs::path& path,
                              UnsavablePolicy policy) {
    if (policy == UnsavablePolicy::Refuse) {
        std::vector<UnsavableCharacter> unsavable = findUnsavableParameterCharacters(doc);
        if (!unsavable.empty()) {
            FileProblem problem;
            problem.kind = FileProblemKind::UnsavableCharacters;
            problem.file = FileKind::ParameterFile;
            problem.path = path.string();
            for (const UnsavableCharacter& c : unsavable)
                if (problem.detail.find(c.character) == std::string::npos) problem.detail += c.character;
            return {SaveOutcome::Refused, problem, std::move(unsavable)};
        }
    }
    std::string bytes;
    for (int n = 1; n <= ParameterLineCount; ++n)
        bytes += encodeLine(doc.parameterLine(n), LineKind::Single) + "\r\n";
    if (auto problem = replaceFileContents(path, FileKind::ParameterFile, bytes))
        return {SaveOutcome::Failed, problem, {}};
    return {};
}

}  // namespace document
