#include "document/calendar_file.h"

#include "core/number_text.h"
#include "document/file_backup.h"
#include "document/text_file.h"
#include "document/windows1252.h"

#include <algorithm>
#include <cmath>

namespace document {
namespace fs = std::filesystem;

namespace {

// Lines of the version 1.4 file; older files lack the fonts and the reserved block.
constexpr int ReservedBlockLines = 12;  // file lines 6..17: two fonts and ten reserved
constexpr int FirstReservedLine = 8;
constexpr int ReservedLineCount = 10;
constexpr int FirstSlotLine = 18;

bool isBlockSlot(int slot)
{
    return slot == DayInfoTextSlot || slot == BottomTextSlot;
}

// The file line a slot starts on in a version 1.4 file (blocks are followed by "-1").
int fileLineOfSlot(int slot)
{
    int line = FirstSlotLine + slot - 1;
    if (slot > DayInfoTextSlot) ++line;
    if (slot > BottomTextSlot) ++line;
    return line;
}

core::Problem problemAt(FileProblemKind kind, const fs::path& path, int line,
                        std::string value = {})
{
    return fileProblem(kind, FileKind::CalendarFile,
                       {.path = path.string(), .line = line, .value = std::move(value)});
}

// A text of the file as raw bytes with the line it starts on; decoded once the whole
// file is read, when its character set is known.
struct RawText {
    int line = 0;
    std::string bytes;
};

// A line from which control characters were dropped, with the line its field has in a
// version 1.4 file (to name the field).
struct DamagedLine {
    int line = 0;
    int fieldLine = 0;
};

// A damaged file has control characters in a few lines; in more than one line of four it
// is something else (a picture, a program, random bytes) and is not read at all.
bool tooDamagedToRead(std::size_t damagedLines, int linesRead)
{
    return damagedLines * 4 > static_cast<std::size_t>(linesRead);
}

// Walks the lines of a file, checking each and reporting where the file falls short.
// Control characters are dropped from a line and the line is remembered as damaged.
class LineReader {
public:
    explicit LineReader(LineSource& source) : m_source(source) {}

    core::Outcome next(RawText& text, int fieldLine)
    {
        text.line = m_source.nextLineNumber();
        const core::Result<LineSource::Status> read = m_source.next(text.bytes);
        if (!read) return read.problem();
        if (*read == LineSource::Status::End)
            return problemAt(FileProblemKind::EndsEarly, m_source.path(), text.line);
        const auto isControl = [](char byte) {
            return !isTextByte(static_cast<unsigned char>(byte));
        };
        if (std::erase_if(text.bytes, isControl) > 0) damaged.push_back({text.line, fieldLine});
        return {};
    }

    // Joins lines up to the line "-1" (kept raw; "|" and "~" are turned when decoding).
    core::Outcome block(RawText& text, int fieldLine)
    {
        text.line = m_source.nextLineNumber();
        text.bytes.clear();
        for (bool first = true;; first = false) {
            RawText piece;
            if (core::Outcome read = next(piece, fieldLine); !read) {
                if (read.problem().is(FileProblemKind::EndsEarly) && !first)
                    return problemAt(FileProblemKind::MissingBlockEnd, m_source.path(), text.line);
                return read;
            }
            if (piece.bytes == BlockEndLine) break;
            text.bytes += piece.bytes;
        }
        return {};
    }

    int linesRead() const { return m_source.nextLineNumber() - 1; }

    std::vector<DamagedLine> damaged;

private:
    LineSource& m_source;
};

// The raw texts of a file, in the order of the document.
struct RawCalendar {
    RawText versionTag, horizontal, vertical, colour, holidays, reserved;
    std::vector<RawText> slots;
    std::vector<DamagedLine> damaged;
};

core::Outcome readRawTexts(LineReader& reader, RawCalendar& raw)
{
    int fieldLine = 1;
    for (RawText* field :
         {&raw.versionTag, &raw.horizontal, &raw.vertical, &raw.colour, &raw.holidays})
        if (core::Outcome read = reader.next(*field, fieldLine++); !read) return read;
    // Files after 1.3 carry the fonts and the reserved lines; the fonts are passed over
    // with them, so loading never changes the fonts the program prints with.
    if (core::numberFromText(raw.versionTag.bytes) > 1.3)
        for (int i = 0; i < ReservedBlockLines; ++i)
            if (core::Outcome read = reader.next(raw.reserved, fieldLine++); !read) return read;
    raw.slots.resize(SlotCount);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        RawText& text = raw.slots[static_cast<std::size_t>(slot - 1)];
        const int line = fileLineOfSlot(slot);
        core::Outcome read = isBlockSlot(slot) ? reader.block(text, line) : reader.next(text, line);
        if (!read) return read;
    }
    return {};
}

// Reads the texts of a calendar file. A file with control characters in more than a few
// lines, or one that falls short (or runs too long) after such lines, is taken for
// something other than a calendar file: NotText names its first damaged line.
core::Outcome readRawCalendar(LineSource& source, RawCalendar& raw)
{
    LineReader reader(source);
    core::Outcome read = readRawTexts(reader, raw);
    raw.damaged = std::move(reader.damaged);
    if (raw.damaged.empty() || (read && !tooDamagedToRead(raw.damaged.size(), reader.linesRead())))
        return read;
    if (!read && read.problem().is(FileProblemKind::CannotRead)) return read;
    return problemAt(FileProblemKind::NotText, source.path(), raw.damaged.front().line);
}

// What the user is told about the lines whose control characters were dropped; the list
// stops after a few lines, the first ones tell where to look.
core::Problem damagedLinesNotice(const std::vector<DamagedLine>& damaged, const fs::path& path)
{
    constexpr std::size_t MaxNamedLines = 6;
    std::string lines;
    for (std::size_t i = 0; i < damaged.size() && i < MaxNamedLines; ++i) {
        if (i > 0) lines += ", ";
        lines += lineAndField(FileKind::CalendarFile, damaged[i].line, damaged[i].fieldLine);
    }
    if (damaged.size() > MaxNamedLines) lines += ", …";
    return problemAt(FileProblemKind::DamagedLines, path, damaged.front().line, std::move(lines));
}

// A file that is valid UTF-8 and holds multi-byte sequences was written in UTF-8: a
// Windows-1252 text with umlauts practically never forms valid sequences.
bool isUtf8(const RawCalendar& raw)
{
    bool multiByte = false;
    auto check = [&](const std::string& bytes) {
        const Utf8Kind kind = utf8KindOf(bytes);
        multiByte = multiByte || kind == Utf8Kind::MultiByte;
        return kind != Utf8Kind::Invalid;
    };
    for (const RawText* field : {&raw.versionTag, &raw.horizontal, &raw.vertical, &raw.colour,
                                 &raw.holidays, &raw.reserved})
        if (!check(field->bytes)) return false;
    for (const RawText& text : raw.slots)
        if (!check(text.bytes)) return false;
    return multiByte;
}

// Alignments are scroll positions 1..AlignmentRangeMax; a value beyond them (or no
// number) is taken to the nearest end, as the scroll bar would show it.
double alignmentIn(const RawText& text, const fs::path& path, std::vector<core::Problem>& notices)
{
    const double value = core::numberFromText(text.bytes);
    const double held =
        std::isnan(value) ? 1 : std::clamp(value, 1.0, CalendarDocument::AlignmentRangeMax);
    if (held != value)
        notices.push_back(problemAt(FileProblemKind::ValueOutOfRange, path, text.line,
                                    core::textFromNumber(held)));
    return held;
}

// An own paper size beyond what a printer can take is held at the nearest size it can.
void holdPaperSize(CalendarDocument& doc, int slot, const RawText& text, const fs::path& path,
                   std::vector<core::Problem>& notices)
{
    const std::string& written = doc.slot(slot);
    if (written.empty()) return;
    const double value = core::numberFromText(written);
    if (!(value > 0)) return;  // no number or not positive: the standard size is used
    const double held =
        std::clamp(value, CalendarDocument::MinCustomPageMm, CalendarDocument::MaxCustomPageMm);
    if (held == value) return;
    doc.setSlot(slot, core::textFromNumber(held));
    notices.push_back(
        problemAt(FileProblemKind::ValueOutOfRange, path, text.line, doc.slot(slot) + " mm"));
}

std::string decoded(const std::string& bytes, bool utf8)
{
    return utf8 ? bytes : utf8FromWindows1252(bytes);
}

void applyRawCalendar(const RawCalendar& raw, const fs::path& path, CalendarDocument& doc,
                      CalendarFileState& state, std::vector<core::Problem>& notices)
{
    const bool utf8 = isUtf8(raw);
    doc.clearSlots();
    state.fileVersionTag = decoded(raw.versionTag.bytes, utf8);
    if (raw.reserved.line != 0) state.reservedLine = decoded(raw.reserved.bytes, utf8);
    doc.horizontalAlignment = alignmentIn(raw.horizontal, path, notices);
    doc.verticalAlignment = alignmentIn(raw.vertical, path, notices);
    doc.colourPrintSwitch = decoded(raw.colour.bytes, utf8);
    doc.holidayPrintSwitch = decoded(raw.holidays.bytes, utf8);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        std::string text = decoded(raw.slots[static_cast<std::size_t>(slot - 1)].bytes, utf8);
        if (isBlockSlot(slot)) {
            std::replace(text.begin(), text.end(), '|', '\r');
            std::replace(text.begin(), text.end(), '~', '\n');
        }
        doc.setSlot(slot, text);
    }
    for (int slot : {CustomPageWidthSlot, CustomPageHeightSlot})
        holdPaperSize(doc, slot, raw.slots[static_cast<std::size_t>(slot - 1)], path, notices);
    if (utf8) notices.insert(notices.begin(), problemAt(FileProblemKind::ReadAsUtf8, path, 0));
    if (!raw.damaged.empty())
        notices.insert(notices.begin(), damagedLinesNotice(raw.damaged, path));
}

struct FileLine {
    int number;  // line of the file
    std::string text;
    LineKind kind;
};

// The texts of a version 1.4 file with the lines they go to (block ends not included).
std::vector<FileLine> calendarFileTexts(const CalendarDocument& doc, const CalendarFileState& state)
{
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

// The bytes of the version 1.4 file of `doc`.
std::string calendarFileBytes(const CalendarDocument& doc, const CalendarFileState& state)
{
    std::string bytes;
    for (const FileLine& line : calendarFileTexts(doc, state)) {
        std::string encoded = encodeLine(line.text, line.kind);
        // A block that is exactly "-1" would read as its own end: split it over two lines,
        // which the reader joins again.
        if (line.kind == LineKind::Block && encoded == BlockEndLine) encoded = "-\r\n1";
        bytes += encoded + "\r\n";
        if (line.kind == LineKind::Block) bytes += std::string(BlockEndLine) + "\r\n";
    }
    return bytes;
}

fs::path absolutePath(const fs::path& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

// The same file, also under another spelling of its name or through a link.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) || absolutePath(a) == absolutePath(b);
}

void noteDamage(CalendarFileState& state, const fs::path& path, bool damaged)
{
    std::erase_if(state.damagedFiles, [&](const fs::path& file) { return sameFile(file, path); });
    if (damaged) state.damagedFiles.push_back(absolutePath(path));
}

// A file that exists but could not be read is kept before it is replaced; a folder or a
// device of that name holds nothing of the user's that a save could destroy.
bool keepsSomething(const core::Problem& problem)
{
    return !problem.is(FileProblemKind::NotFound) && !problem.is(FileProblemKind::NotAFile);
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string fileNamePart(std::string_view path)
{
    std::size_t separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::vector<UnsavableCharacter> findUnsavableCharacters(const CalendarDocument& doc,
                                                        const CalendarFileState& state)
{
    std::vector<UnsavableCharacter> found;
    for (const FileLine& line : calendarFileTexts(doc, state)) {
        // The ten reserved lines hold one text: report it once.
        if (line.number > FirstReservedLine && line.number < FirstSlotLine) continue;
        collectUnsavable(line.text, line.kind, FileKind::CalendarFile, line.number, found);
    }
    return found;
}

LoadResult readCalendarFile(const fs::path& path, CalendarDocument& doc, CalendarFileState& state)
{
    core::Result<LineSource> opened = LineSource::open(path, FileKind::CalendarFile);
    if (!opened) {
        const core::Problem& problem = opened.problem();
        auto outcome =
            problem.is(FileProblemKind::NotFound) ? LoadOutcome::NotFound : LoadOutcome::Failed;
        if (keepsSomething(problem)) noteDamage(state, path, true);
        return {outcome, problem};
    }
    // Read whole before anything changes: the document the user typed stays as it is
    // unless the whole file could be read.
    RawCalendar raw;
    if (core::Outcome read = readRawCalendar(*opened, raw); !read) {
        noteDamage(state, path, true);
        return {LoadOutcome::Failed, read.problem()};
    }
    LoadResult result;
    applyRawCalendar(raw, path, doc, state, result.notices);
    noteDamage(state, path, !raw.damaged.empty());
    return result;
}

core::Outcome checkCalendarFileLimit(const CalendarDocument& doc, const CalendarFileState& state,
                                     std::string_view path)
{
    return checkTextLimit(calendarFileBytes(doc, state), FileKind::CalendarFile, path);
}

SaveResult writeCalendarFile(const fs::path& path, const CalendarDocument& doc,
                             const CalendarFileState& state, UnsavablePolicy policy)
{
    if (policy == UnsavablePolicy::Refuse) {
        std::vector<UnsavableCharacter> unsavable = findUnsavableCharacters(doc, state);
        if (!unsavable.empty())
            return refusedSave(FileKind::CalendarFile, path.string(), std::move(unsavable));
    }
    const std::string bytes = calendarFileBytes(doc, state);
    if (core::Outcome fits = checkTextLimit(bytes, FileKind::CalendarFile, path.string()); !fits)
        return {SaveOutcome::Failed, fits.problem(), {}};
    if (replacesDamagedFile(state, path)) {
        const core::Result<fs::path> kept = keepBackupOf(path, FileKind::CalendarFile);
        if (!kept) return {SaveOutcome::Failed, kept.problem(), {}};
    }
    if (core::Outcome written = replaceFileContents(path, FileKind::CalendarFile, bytes); !written)
        return {SaveOutcome::Failed, written.problem(), {}};
    return {};
}

bool replacesDamagedFile(const CalendarFileState& state, const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    return std::any_of(state.damagedFiles.begin(), state.damagedFiles.end(),
                       [&](const fs::path& file) { return sameFile(file, path); });
}

void noteWrittenWhole(CalendarFileState& state, const fs::path& path)
{
    noteDamage(state, path, false);
}

std::optional<std::string> findDefaultCalendarFile(const fs::path& directory)
{
    std::error_code ec;
    fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec);
    if (ec) return std::nullopt;
    // Every spelling counts, whatever the name belongs to: a folder, a pipe or a link
    // loop called "default.kal" is read and refused with a word, not passed over in
    // silence. A plain file comes first.
    struct Candidate {
        std::string name;
        bool regular;
    };
    std::vector<Candidate> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (lowerAscii(name) == "default.kal")
            found.push_back({name, it->is_regular_file(typeError)});
    }
    if (found.empty()) return std::nullopt;
    auto rank = [](const Candidate& c) {
        return (c.regular ? 0 : 3) + (c.name == DefaultCalendarFileName ? 0
                                      : c.name == "default.kal"         ? 1
                                                                        : 2);
    };
    std::sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.name < b.name;
    });
    return found.front().name;
}

LoadResult loadDefaultCalendarFile(CalendarDocument& doc, CalendarFileState& state,
                                   const fs::path& directory)
{
    std::string name =
        findDefaultCalendarFile(directory).value_or(std::string(DefaultCalendarFileName));
    state.documentFileName = directory.empty() ? name : (directory / name).string();
    return readCalendarFile(state.documentFileName, doc, state);
}

}  // namespace document
