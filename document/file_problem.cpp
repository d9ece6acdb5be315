/*
 * Turns failures and notices about calendar, parameter and export files into finished German
 * messages for the user. A caller hands a kind, a file kind and the facts to fileProblem, directly
 * or through one of the short forms, and gets back a problem holding the message together with
 * those facts. The wording combines the cause, the system's reason where there is one, and a
 * closing sentence on what happened to the data. Characters that cannot be saved take a second
 * path, either as a refusal or as a question listing them by field. Both paths take field names
 * from one table keyed by line number, and nothing is kept between calls.
 */
#include "document/file_problem.h"

#include "document/windows1252.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace document {

namespace {

// Returns the reason without a full stop, because the callers add "." themselves. Error 0 means
// that no errno was recorded and gets its own wording; an unlisted errno is shown by number so
// that it can still be looked up.
std::string systemReason(int error)
{
    switch (error) {
    case ENOENT: return "Der Ordner oder die Datei ist nicht vorhanden";
    case EACCES:
    case EPERM: return "Es fehlt die Berechtigung";
    case ENOSPC: return "Der Datenträger ist voll";
    case EDQUOT: return "Das Speicherkontingent ist erschöpft";
    case EROFS: return "Der Datenträger ist schreibgeschützt";
    case EISDIR: return "Der Name gehört zu einem Ordner";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner";
    case ENAMETOOLONG: return "Der Name ist zu lang";
    case ELOOP: return "Der Name führt im Kreis über symbolische Verknüpfungen";
    case EIO: return "Der Datenträger meldet einen Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet";
    case 0: return "Der Grund ist unbekannt";
    default: return "Systemfehler " + std::to_string(error);
    }
}

// How a character is named in a message: in quotes, or in words where the character
// itself would be invisible or would split the alert's lines.
std::string characterName(std::string_view character)
{
    if (character == "|") return "der senkrechte Strich";
    if (character == "~") return "die Tilde";
    if (character == "\n") return "der Zeilenumbruch";
    // Must come before the decoding below, which reads at position 0 and needs at least one byte.
    if (character.empty()) return {};
    Utf8Character c = utf8CharacterAt(character, 0);
    // Covers the control ranges 0x00 to 0x1F and 0x7F to 0x9F. A tab, for example, is named "das
    // Steuerzeichen U+0009"; the line break never gets here because it has its own words above.
    if (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F)) {
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c.codePoint));
        return std::string("das Steuerzeichen ") + code.data();
    }
    return core::quoted(character);
}

// The text starts with a space because it is appended directly after a finished sentence;
// writeConsequence does the same. Every kind other than CalendarFile gets the holiday settings
// wording.
std::string readConsequence(FileKind file)
{
    return file == FileKind::CalendarFile
               ? " Es wurde nichts geladen; die Kalenderdaten bleiben unverändert."
               : " Die Feiertagseinstellungen wurden nicht aus dieser Datei übernommen.";
}

std::string writeConsequence(FileKind file)
{
    switch (file) {
    case FileKind::CalendarFile:
        return " Die Kalenderdaten wurden nicht gespeichert; eine vorhandene Datei dieses"
               " Namens ist unverändert.";
    case FileKind::ParameterFile:
        return " Die Feiertagseinstellungen wurden nicht gespeichert; eine vorhandene Datei"
               " dieses Namens ist unverändert.";
    // Leaves the switch for the general wording below. Without a default label, compilers can warn
    // when a new file kind is not handled here.
    case FileKind::ExportFile: break;
    }
    return " Die Ausgabe wurde nicht geschrieben; eine vorhandene Datei dieses Namens ist"
           " unverändert.";
}

std::string fileWord(FileKind file)
{
    return file == FileKind::CalendarFile ? "Kalenderdatei" : "Parameterdatei";
}

// Integer division drops any fraction, so 1572864 bytes (1.5 MB) would read "1 MB". The text is
// exact only for limits that are whole multiples of 1048576.
std::string megabytes(std::size_t bytes)
{
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// Builds the message for one kind. Which facts count depends on the kind, and so does the meaning
// of value: the raw characters for UnsavableCharacters, the backup's name for CannotKeepBackup, a
// ready phrase naming the lines for DamagedLines, the replacement value for ValueOutOfRange.
// Whoever reports a problem must fill in the facts its case reads, or the sentence has a gap.
std::string describe(FileProblemKind kind, FileKind file, const core::ProblemFacts& p)
{
    const std::string name = core::quoted(p.path);
    const std::string line = std::to_string(p.line);
    switch (kind) {
    case FileProblemKind::NotFound:
        return "Die Datei " + name + " wurde nicht gefunden." + readConsequence(file);
    case FileProblemKind::NotAFile:
        return name + " ist keine Datei, sondern ein Ordner oder ein Gerät." +
               readConsequence(file);
    case FileProblemKind::CannotRead:
        return "Die Datei " + name + " kann nicht gelesen werden. " + systemReason(p.systemError) +
               "." + readConsequence(file);
    case FileProblemKind::TooLarge:
        return "Die Datei " + name + " ist zu groß für eine " + fileWord(file) + "." +
               readConsequence(file);
    case FileProblemKind::NotText:
        return "Die Datei " + name + " ist keine " + fileWord(file) + ": Zeile " + line +
               " enthält Steuerzeichen oder Binärdaten." + readConsequence(file);
    case FileProblemKind::EndsEarly:
        // A short parameter file is still used, with the missing settings taken as empty, so
        // readConsequence is left out here: it would claim that nothing was taken over.
        if (file == FileKind::ParameterFile)
            return "Die Parameterdatei " + name + " ist unvollständig: Sie endet vor Zeile " +
                   line +
                   ". Die fehlenden Einstellungen gelten als leer (Feiertag ausgewählt, eigener"
                   " Feiertag ausgeschaltet).";
        return "Die Datei " + name + " ist unvollständig: Sie endet vor Zeile " + line + "." +
               readConsequence(file);
    case FileProblemKind::MissingBlockEnd:
        return "Die Datei " + name + " ist unvollständig: Der Text ab Zeile " + line +
               " wird nicht mit einer Zeile „-1“ abgeschlossen." + readConsequence(file);
    case FileProblemKind::CannotWrite:
        return "Die Datei " + name + " kann nicht geschrieben werden. " +
               systemReason(p.systemError) + "." + writeConsequence(file);
    case FileProblemKind::UnsavableCharacters:
        // The value holds the characters joined without separators; characterList splits them
        // again and names each one.
        return "Einige Zeichen lassen sich nicht unverändert speichern: " + characterList(p.value) +
               "." + writeConsequence(file);
    case FileProblemKind::TooMuchText:
        return "Die Datei " + name + " enthält bis Zeile " + line + " mehr Text, als eine " +
               fileWord(file) + " fassen kann (höchstens " + megabytes(MaxTextBytes) + ")." +
               readConsequence(file);
    // Here the line is the one with the most text, not the place where reading stopped, so that
    // the user knows which field to shorten.
    case FileProblemKind::TooMuchTextToWrite:
        return "Die Datei " + name + " enthielte mehr Text, als eine " + fileWord(file) +
               " fassen kann (höchstens " + megabytes(MaxTextBytes) +
               "), und ließe sich nicht wieder laden; am meisten Text steht in Zeile " + line +
               " (" + fieldNameOf(file, p.line) + ")." + writeConsequence(file);
    case FileProblemKind::WriteProtected:
        return "Die Datei " + name + " ist schreibgeschützt und wird nicht ersetzt." +
               writeConsequence(file);
    case FileProblemKind::NotAFileToReplace:
        return name +
               " ist keine Datei, sondern ein Ordner oder ein Gerät, und wird nicht ersetzt." +
               writeConsequence(file);
    case FileProblemKind::CannotKeepBackup:
        return "Von der Datei " + name + " lässt sich keine Sicherungskopie " +
               core::quoted(p.value) + " anlegen. " + systemReason(p.systemError) + "." +
               writeConsequence(file);
    // The contents were loaded despite the damage, so no consequence sentence follows. For a path
    // without "/", find_last_of returns npos and adding 1 wraps to 0, which keeps the whole name:
    // "a/default.kal" and "default.kal" both end up as "default.kal" plus the suffix.
    case FileProblemKind::DamagedLines:
        return "Die Datei " + name + " ist beschädigt: Steuerzeichen in " + p.value +
               " wurden entfernt, alles Übrige wurde gelesen. Beim nächsten Speichern bleibt die"
               " bisherige Datei als " +
               core::quoted(p.path.substr(p.path.find_last_of('/') + 1) +
                            std::string(BackupSuffix)) +
               " erhalten.";
    // A notice about a successful read, so it tells what the next save will change instead of
    // ending with readConsequence.
    case FileProblemKind::ReadAsUtf8:
        return "Die Datei " + name +
               " ist im Zeichensatz UTF-8 geschrieben und wurde so gelesen."
               " Beim Speichern wird sie im Zeichensatz Windows-1252 geschrieben, wie es das"
               " Dateiformat verlangt.";
    case FileProblemKind::ValueOutOfRange:
        return "Die Datei " + name + " enthält in Zeile " + line + " (" +
               fieldNameOf(file, p.line) +
               ") einen Wert außerhalb des erlaubten Bereichs; er wurde auf " + p.value +
               " gesetzt.";
    }
    // Reached only for a value that matches no case. Keeping this outside the switch, rather than
    // in a default label, lets compilers point out a kind that has no message yet.
    return "Bei der Datei " + name + " ist ein Fehler aufgetreten.";
}

}  // namespace

// Repeats are kept, so a caller wanting each character once must remove duplicates first, as
// refusedSave does. Empty input gives an empty list.
std::string characterList(std::string_view characters)
{
    std::string list;
    forEachUtf8Character(characters, [&](const Utf8Character&, std::string_view character) {
        if (!list.empty()) list += ", ";
        list += characterName(character);
    });
    return list;
}

// The message has to be built before the facts are moved into the result, because describe reads
// them.
core::Problem fileProblem(FileProblemKind kind, FileKind file, core::ProblemFacts facts)
{
    std::string message = describe(kind, file, facts);
    return {kind, std::move(message), std::move(facts)};
}

// Facts not named here keep their defaults. A systemError of 0 makes the kinds that give a reason
// say that it is unknown.
core::Problem problemOf(FileProblemKind kind, FileKind file, std::string_view path, int systemError)
{
    return fileProblem(kind, file, {.path = std::string(path), .systemError = systemError});
}

core::Problem problemAtLine(FileProblemKind kind, FileKind file, std::string_view path, int line)
{
    return fileProblem(kind, file, {.path = std::string(path), .line = line});
}

SaveResult refusedSave(FileKind file, std::string_view path,
                       std::vector<UnsavableCharacter> unsavable)
{
    std::string characters;
    // Collects each character once, in order of first appearance: "~", "|", "~" become "~|". A
    // substring search is enough because in valid UTF-8 one character's bytes never match inside
    // another's. This must finish before the vector is moved into the result.
    for (const UnsavableCharacter& c : unsavable)
        if (characters.find(c.character) == std::string::npos) characters += c.character;
    return {SaveOutcome::Refused,
            fileProblem(FileProblemKind::UnsavableCharacters, file,
                        {.path = std::string(path), .value = std::move(characters)}),
            std::move(unsavable)};
}

// Unlike refusedSave, this names the affected fields and ends by asking whether to save anyway. An
// empty list gives an empty text, so there is no question to ask.
std::string describeUnsavable(const std::vector<UnsavableCharacter>& characters)
{
    if (characters.empty()) return {};
    std::string text = "Einige Zeichen lassen sich nicht unverändert speichern:";
    // One line per field and reason, naming its characters.
    for (std::size_t i = 0; i < characters.size();) {
        const UnsavableCharacter& first = characters[i];
        std::string list;
        std::size_t j = i;
        // Extends the group while file, line and reason stay the same. Only neighbours are joined,
        // so the entries should arrive in file order; otherwise a field is listed more than once.
        // The first entry always matches itself, so j ends beyond i and the outer loop moves on.
        for (; j < characters.size() && characters[j].file == first.file &&
               characters[j].fileLine == first.fileLine && characters[j].reason == first.reason;
             ++j)
            list += (list.empty() ? "" : ", ") + characterName(characters[j].character);
        text += "\n" + fieldNameOf(first.file, first.fileLine) + ": " + list;
        switch (first.reason) {
        case UnsavableReason::NotInCharacterSet:
            text += j - i > 1 ? " werden als „?“ gespeichert." : " wird als „?“ gespeichert.";
            break;
        case UnsavableReason::BecomesLineBreak:
            text += j - i > 1 ? " werden beim nächsten Laden zu Zeilenumbrüchen."
                              : " wird beim nächsten Laden zu einem Zeilenumbruch.";
            break;
        case UnsavableReason::LineBreakInLine: text += " wird als Leerzeichen gespeichert."; break;
        }
        i = j;
    }
    return text + "\nTrotzdem speichern?";
}

// The two numbers may differ: fileLine is the one shown, fieldLine the one used to look up the
// name. If a text block takes up two extra lines, the arguments 35 and 33 give "Zeile 35
// (Überschrift)" for a calendar file.
std::string lineAndField(FileKind file, int fileLine, int fieldLine)
{
    return "Zeile " + std::to_string(fileLine) + " (" + fieldNameOf(file, fieldLine) + ")";
}

std::string fieldNameOf(FileKind file, int line)
{
    static constexpr std::array<std::string_view, 12> Months = {
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    if (file == FileKind::ParameterFile) {
        static constexpr std::array<std::string_view, 19> Holidays = {"Neujahr",
                                                                      "Hl. Drei Könige",
                                                                      "Karfreitag",
                                                                      "Karsamstag",
                                                                      "Ostersonntag",
                                                                      "Ostermontag",
                                                                      "Maifeiertag",
                                                                      "Christi Himmelfahrt",
                                                                      "Pfingstsonntag",
                                                                      "Pfingstmontag",
                                                                      "Fronleichnam",
                                                                      "Maria Himmelfahrt",
                                                                      "Tag der dt. Einheit",
                                                                      "Allerheiligen",
                                                                      "Buß- und Bettag",
                                                                      "Totensonntag",
                                                                      "Adventssonntage",
                                                                      "Heiliger Abend",
                                                                      "Weihnachten"};
        static constexpr std::array<std::string_view, 4> OwnParts = {"Schalter", "Name", "Tag",
                                                                     "Monat"};
        if (line >= 1 && line <= 19) return "Schalter " + std::string(Holidays[line - 1]);
        if (line >= 41 && line <= 48)
            return std::string(OwnParts[(line - 41) % 4]) + " des eigenen Feiertags " +
                   std::to_string(line < 45 ? 1 : 2);
        return "Zeile " + std::to_string(line) + " der Parameterdatei";
    }
    static constexpr std::array<std::string_view, 7> Header = {
        "Versionskennung",   "Ausrichtung waagerecht",     "Ausrichtung senkrecht", "Farbdruck",
        "Feiertage drucken", "Schriftart der Überschrift", "Schriftart der Texte"};
    if (line >= 1 && line <= 7) return std::string(Header[line - 1]);
    if (line >= 8 && line <= 17) return "reservierte Zeile";
    if (line >= 18 && line <= 29) return "Bildpfad " + std::string(Months[line - 18]);
    static constexpr std::array<std::string_view, 20> Rest = {
        "Kalenderjahr", "Tagesinfo",    "Blockende",   "Überschrift", "Text unten",
        "Blockende",    "Feld 17",      "Feld 18",     "Feld 19",     "Layout",
        "Geburtstag",   "Geburtsmonat", "Geburtsjahr", "Biorhythmus", "Seitenformat",
        "Seitenbreite", "Seitenhöhe",   "Feld 28",     "Feld 29",     "Feld 30"};
    if (line >= 30 && line <= 49) return std::string(Rest[line - 30]);
    return "Zeile " + std::to_string(line);
}

}  // namespace document
