#pragma once
// What can go wrong with the program's files, as kinds of core::Problem, and the one place
// that words them in German for the user (the windows and the command line alike).
#include "core/problem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace document {

enum class FileKind {
    CalendarFile,
    ParameterFile,
    ExportFile,  // a PDF or PNG written by the command line
};

enum class FileProblemKind {
    NotFound,             // no file of that name
    NotAFile,             // a folder or a device, not a plain file
    CannotRead,           // opening or reading failed (systemError)
    TooLarge,             // larger than MaxTextFileBytes
    NotText,              // NUL byte or other control character in `line`
    EndsEarly,            // the file ends before `line`, which it must have
    MissingBlockEnd,      // the block starting at `line` has no end line "-1"
    CannotWrite,          // creating, writing or renaming failed (systemError)
    UnsavableCharacters,  // the writer refused: `value` lists the characters
    TooMuchText,          // the lines up to `line` hold more than MaxTextBytes
    TooMuchTextToWrite,   // the writer refused: the file would hold more than MaxTextBytes,
                          // so the reader would refuse it; `line` holds the most text
    WriteProtected,       // the file to replace may not be written; it is left as it is
    NotAFileToReplace,    // the name to write belongs to a folder, device or pipe
    CannotKeepBackup,     // the backup to keep before replacing (`value`, its file name)
                          // could not be made (systemError); nothing was written
    // Notices of a load that succeeded:
    ReadAsUtf8,       // the file was written in UTF-8 and read so; saved as Windows-1252
    ValueOutOfRange,  // the value of `line` was taken into its range: `value` is the new value
    DamagedLines,     // control characters were dropped from the lines that `value` names
                      // (lineAndField of each, comma-separated); `line` is the first of them
};

// A problem of `kind` with a file of `file` kind, worded. The facts a kind uses: `path`
// always (as given to the reader or writer), `line` (1-based) where the kind speaks of a
// line, `systemError` (errno) for CannotRead, CannotWrite and CannotKeepBackup, `value`
// where the kind's comment names it. The message is one or two sentences: what happened to
// which file (and line) and what that means for the document; it holds no "|", so it can
// be passed to an alert after the caller has split it as it likes.
core::Problem fileProblem(FileProblemKind kind, FileKind file, core::ProblemFacts facts);
// A problem with the file at `path`; `systemError` is the errno of the failed call, 0
// when none.
core::Problem problemOf(FileProblemKind kind, FileKind file, std::string_view path,
                        int systemError = 0);
// A problem that concerns line `line` (1-based) of the file at `path`.
core::Problem problemAtLine(FileProblemKind kind, FileKind file, std::string_view path, int line);

// What the name of a file's newest backup adds to the file's name ("default.kal.bak").
inline constexpr std::string_view BackupSuffix = ".bak";

// Files of more than this many bytes are refused unread (a calendar file is a few KB).
inline constexpr long long MaxTextFileBytes = 64LL * 1024 * 1024;
// The most text the readers keep from one file: the lines a format uses may hold this
// much together, so reading takes little memory whatever the file holds. The writers
// keep to the same limit (lineOverTextLimit), so every file they write can be read.
inline constexpr std::size_t MaxTextBytes = 1024 * 1024;

// Why a text cannot be written so that it reads back unchanged.
enum class UnsavableReason {
    NotInCharacterSet,  // Windows-1252 has no such character (or a control character, or
                        // invalid UTF-8); written as "?"
    BecomesLineBreak,   // "|" or "~" in the day-info or bottom text: the file format turns
                        // them into carriage return / line feed when the file is read
    LineBreakInLine,    // a line feed in a one-line field would split the file's line;
                        // written as a blank
};

struct UnsavableCharacter {
    FileKind file = FileKind::CalendarFile;
    int fileLine = 0;       // the line of the file the text goes to (names the field)
    std::string character;  // the character as UTF-8 (U+FFFD for invalid UTF-8)
    UnsavableReason reason = UnsavableReason::NotInCharacterSet;
    friend bool operator==(const UnsavableCharacter&, const UnsavableCharacter&) = default;
};

// What a writer does with unsavable characters. Refuse (the default) writes nothing
// and reports them; WriteAnyway is for after the user has agreed to the change that
// describeUnsavable announced.
enum class UnsavablePolicy { Refuse, WriteAnyway };

enum class LoadOutcome {
    Loaded,            // the document holds the file's contents
    LoadedIncomplete,  // parameter file only: read, but shorter than 200 lines (problem
                       // says where it ended); the missing lines count as empty
    Cancelled,         // the user cancelled the file selector; nothing changed
    NotFound,          // the file does not exist; nothing changed (problem is set)
    Failed,            // the file could not be read; nothing changed (problem is set)
    QuitRequested,     // the user chose "Programm beenden" in the extension alert
};

struct LoadResult {
    LoadResult() = default;
    LoadResult(LoadOutcome o, std::optional<core::Problem> p = std::nullopt, int choice = 0)
        : outcome(o), problem(std::move(p)), alertChoice(choice)
    {}

    LoadOutcome outcome = LoadOutcome::Loaded;
    std::optional<core::Problem> problem;
    int alertChoice = 0;                 // button of the last alert the loader showed, 0 when none
    std::vector<core::Problem> notices;  // what the user should know about a successful load
};

enum class SaveOutcome {
    Saved,      // the file is complete on disk
    Cancelled,  // the user cancelled the file selector; nothing written
    Refused,    // unsavable characters and UnsavablePolicy::Refuse; nothing written
    Failed,     // the write failed; an existing file of that name is unchanged
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    std::optional<core::Problem> problem;       // set for Refused and Failed
    std::vector<UnsavableCharacter> unsavable;  // set for Refused
};

// The result of a save refused because of `unsavable` (not empty): the problem's
// `value` names each character once, in the order of the list.
SaveResult refusedSave(FileKind file, std::string_view path,
                       std::vector<UnsavableCharacter> unsavable);

// The characters of a UTF-8 text, each named for a message and separated by commas: in
// quotes ("„王“, „小“"), or in words where the character itself would be invisible or would
// split the message's lines ("der senkrechte Strich", "das Steuerzeichen U+0085").
std::string characterList(std::string_view characters);

// German text that names the field and character of each entry and what saving will do
// with it, ending with the question "Trotzdem speichern?". Empty for an empty list.
std::string describeUnsavable(const std::vector<UnsavableCharacter>& characters);

// A line named for the user with the field it holds: "Zeile 31 (Tagesinfo)". `fileLine`
// counts the lines of the file as it is, `fieldLine` is the line the field has in a
// version 1.4 file (they differ after a block of several lines and in older files).
std::string lineAndField(FileKind file, int fileLine, int fieldLine);

// German name of the field a file line holds ("Überschrift", "Tagesinfo", "Bildpfad
// Januar", "Name des eigenen Feiertags 1", ...).
std::string fieldNameOf(FileKind file, int fileLine);

}  // namespace document
