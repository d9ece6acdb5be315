#include "document/calendar_file.h"

#include "core/number_text.h"
#include "document/text_file.h"

#include <algorithm>

namespace document {
namespace fs = std::filesystem;

namespace {

// Lines of the version 1.4 file; older files lack the fonts and the reserved block.
constexpr int ReservedBlockLines = 12;  // file lines 6..17: two fonts and ten reserved
constexpr int FirstReservedLine = 8;
constexpr int ReservedLineCount = 10;
constexpr int FirstSlotLine = 18;

bool isBlockSlot(int slot) { return slot == DayInfoTextSlot || slot == BottomTextSlot; }

// The file line a slot starts on in a version 1.4 file (blocks are followed by "-1").
int fileLineOfSlot(int slot) {
    int line = FirstSlotLine + slot - 1;
    if (slot > DayInfoTextSlot) ++line;
    if (slot > BottomTextSlot) ++line;
    return line;
}

FileProblem problemAt(FileProblemKind kind, const fs::path& path, int line) {
    FileProblem p;
    p.kind = kind;
    p.file = FileKind::CalendarFile;
    p.path = path.string();
    p.line = line;
    return p;
}

// Walks the lines of a file, decoding each and reporting where the file falls short.
class LineReader {
public:
    LineReader(const std::vector<std::string>& lines, const fs::path& path)
        : m_lines(lines), m_path(path) {}

    std::optional<FileProblem> next(std::string& text) {
        if (m_next >= m_lines.size()) return problemAt(FileProblemKind::EndsEarly, m_path, lineNumber());
        std::optional<std::string> decoded = decodeLine(m_lines[m_next]);
        if (!decoded) return problemAt(FileProblemKind::NotText, m_path, lineNumber());
        ++m_next;
        text = std::move(*decoded);
        return std::nullopt;
    }

    // Joins lines up to the line "-1"; "|" and "~" stand for carriage return and line feed.
    std::optional<FileProblem> block(std::string& text) {
        const int start = lineNumber();
        text.clear();
        if (m_next >= m_lines.size()) return problemAt(FileProblemKind::EndsEarly, m_path, start);
        for (;;) {
            if (m_next >= m_lines.size())
                return problemAt(FileProblemKind::MissingBlockEnd, m_path, start);
            if (m_lines[m_next] == BlockEndLine) {
                ++m_next;
                break;
            }
            std::string piece;
            if (auto problem = next(piece)) return problem;
            text += piece;
        }
        std::replace(text.begin(), text.end(), '|', '\r');
        std::replace(text.begin(), text.end(), '~', '\n');
        return std::nullopt;
    }

    int lineNumber() const { return static_cast<int>(m_next) + 1; }

private:
    const std::vector<std::string>& m_lines;
    const fs::path& m_path;
    std::size_t m_next = 0;
};

std::optional<FileProblem> parseCalendarLines(const std::vector<std::string>& lines,
                                              const fs::path& path, CalendarDocument& doc,
                                              CalendarFileState& state) {
    LineReader reader(lines, path);
    std::string text;
    doc.clearSlots();
    if (auto p = reader.next(state.fileVersionTag)) return p;
    if (auto p = reader.next(text)) return p;
    doc.horizontalAlignment = core::numberFromText(text);
    if (auto p = reader.next(text)) return p;
    doc.verticalAlignment = core::numberFromText(text);
    if (auto p = reader.next(doc.colourPrintSwitch)) return p;
    if (auto p = reader.next(doc.holidayPrintSwitch)) return p;
    // Files after 1.3 carry the fonts and the reserved lines; the fonts are passed over
    // with them, so loading never changes the fonts the program prints with.
    if (core::numberFromText(state.fileVersionTag) > 1.3)
        for (int i = 0; i < ReservedBlockLines; ++i)
            if (auto p = reader.next(state.reservedLine)) return p;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        auto p = isBlockSlot(slot) ? reader.block(text) : reader.next(text);
        if (p) return p;
        doc.setSlot(slot, text);
    }
    return std::nullopt;
}

struct FileLine {
    int number;  // line of the file
    std::string text;
    LineKind kind;
};

// The texts of a version 1.4 file with the lines they go to (block ends not included).
std::vector<FileLine> calendarFileTexts(const CalendarDocument& doc, const CalendarFileState& state) {
    std::vector<FileLine> texts = {
        {1, std::string(CalendarFileVersion), LineKind::Single},
        {2, core::textFromNumber(doc.horizontalAlignment), LineKind::Single},
        {3, core::textFromNumber(doc.verticalAlignment), LineKind::Single},
        {4, doc.colourPrintSwitch, LineKind::Single},
        {5, doc.holidayPrintSwitch, LineKind::Single},
        {6, doc.headlineFontFace, LineKind::Single},
        {7, doc.textFontFace, LineKind::Single},
    };
    for (int i = 0; i < ReservedLineCount; ++i)
        texts.push_back({FirstReservedLine + i, state.reservedLine, LineKind::Single});
    for (int slot = 1; slot <= SlotCount; ++slot)
        texts.push_back({fileLineOfSlot(slot), doc.slot(slot),
                         isBlockSlot(slot) ? LineKind::Block : LineKind::Single});
    return texts;
}

bool endsWithKal(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view end = name.substr(name.size() - 4);
    return end[0] == '.' && (end[1] == 'k' || end[1] == 'K') && (end[2] == 'a' || end[2] == 'A') &&
           (end[3] == 'l' || end[3] == 'L');
}

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string fileNamePart(std::string_view path) {
    std::size_t separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::vector<UnsavableCharacter> findUnsavableCharacters(const CalendarDocument& doc,
                                                        const CalendarFileState& state) {
    std::vector<UnsavableCharacter> found;
    for (const FileLine& line : calendarFileTexts(doc, state)) {
        // The ten reserved lines hold one text: report it once.
        if (line.number > FirstReservedLine && line.number < FirstSlotLine) continue;
        collectUnsavable(line.text, line.kind, FileKind::CalendarFile, line.number, found);
    }
    return found;
}

LoadResult readCalendarFile(const fs::path& path, CalendarDocument& doc, CalendarFileState& state) {
    std::vector<std::string> lines;
    if (auto problem = readFileLines(path, FileKind::CalendarFile, lines)) {
        auto outcome = problem->kind == FileProblemKind::NotFound ? LoadOutcome::NotFound
                                                                  : LoadOutcome::Failed;
        return {outcome, problem};
    }
    // Read into copies: the document the user typed stays as it is unless the whole file
    // could be read.
    CalendarDocument newDoc = doc;
    CalendarFileState newState = state;
    if (auto problem = parseCalendarLines(lines, path, newDoc, newState))
        return {LoadOutcome::Failed, problem};
    doc = std::move(newDoc);
    state.fileVersionTag = std::move(newState.fileVersionTag);
    state.reservedLine = std::move(newState.reservedLine);
    return {LoadOutcome::Loaded, std::nullopt};
}

SaveResult writeCalendarFile(const fs::path& path, const CalendarDocument& doc,
                             const CalendarFileState& state, UnsavablePolicy policy) {
    if (policy == UnsavablePolicy::Refuse) {
        std::vector<UnsavableCharacter> unsavable = findUnsavableCharacters(doc, state);
        if (!unsavable.empty()) {
            FileProblem problem;
            problem.kind = FileProblemKind::UnsavableCharacters;
            problem.path = path.string();
            for (const UnsavableCharacter& c : unsavable)
                if (problem.detail.find(c.character) == std::string::npos) problem.detail += c.character;
            return {SaveOutcome::Refused, problem, std::move(unsavable)};
        }
    }
    std::string bytes;
    for (const FileLine& line : calendarFileTexts(doc, state)) {
        std::string encoded = encodeLine(line.text, line.kind);
        // A block that is exactly "-1" would read as its own end: split it over two lines,
        // which the reader joins again.
        if (line.kind == LineKind::Block && encoded == BlockEndLine) encoded = "-\r\n1";
        bytes += encoded + "\r\n";
        if (line.kind == LineKind::Block) bytes += std::string(BlockEndLine) + "\r\n";
    }
    if (auto problem = replaceFileContents(path, FileKind::CalendarFile, bytes))
        return {SaveOutcome::Failed, problem, {}};
    return {};
}

std::optional<std::string> findDefaultCalendarFile(const fs::path& directory) {
    std::error_code ec;
    fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (lowerAscii(name) == "default.kal" && it->is_regular_file(ec)) names.push_back(name);
    }
    if (names.empty()) return std::nullopt;
    auto rank = [](const std::string& name) {
        return name == DefaultCalendarFileName ? 0 : name == "default.kal" ? 1 : 2;
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return names.front();
}

LoadResult loadCalendarFile(CalendarDocument& doc, CalendarFileState& state, UserDialogs& dialogs) {
    if (state.loadDefaultFile) return loadDefaultCalendarFile(doc, state);
    return loadCalendarFileAsking(doc, state, dialogs);
}

LoadResult loadCalendarFileAsking(CalendarDocument& doc, CalendarFileState& state,
                                  UserDialogs& dialogs) {
    int alertChoice = 0;
    for (;;) {
        state.documentFileName = dialogs.selectFile(std::string(CalendarFilePattern), "");
        if (state.documentFileName.empty()) return {LoadOutcome::Cancelled, std::nullopt, alertChoice};
        if (endsWithKal(state.documentFileName)) break;
        alertChoice = dialogs.alertBox(1, std::string(ExtensionAlertText), 1,
                                       std::string(ExtensionAlertButtons));
        if (alertChoice == 2) return {LoadOutcome::QuitRequested, std::nullopt, alertChoice};
    }
    LoadResult result = readCalendarFile(state.documentFileName, doc, state);
    result.alertChoice = alertChoice;
    return result;
}

LoadResult loadDefaultCalendarFile(CalendarDocument& doc, CalendarFileState& state,
                                   const fs::path& directory) {
    std::string name = findDefaultCalendarFile(directory).value_or(std::string(DefaultCalendarFileName));
    state.documentFileName = directory.empty() ? name : (directory / name).string();
    return readCalendarFile(state.documentFileName, doc, state);
}

SaveResult saveCalendarFile(const CalendarDocument& doc, CalendarFileState& state,
                            UserDialogs& dialogs, UnsavablePolicy policy) {
    if (policy == UnsavablePolicy::Refuse && !findUnsavableCharacters(doc, state).empty())
        return writeCalendarFile({}, doc, state, policy);
    state.saveProposal = fileNamePart(state.documentFileName);
    if (state.saveProposal.empty()) state.saveProposal = CalendarFilePattern;
    state.documentFileName = dialogs.selectFile(std::string(CalendarFilePattern), state.saveProposal,
                                                 FilePurpose::Save);
    if (state.documentFileName.empty()) return {SaveOutcome::Cancelled, std::nullopt, {}};
    return writeCalendarFile(state.documentFileName, doc, state, policy);
}

}  // namespace document
