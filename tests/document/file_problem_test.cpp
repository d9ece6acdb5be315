/*
 * Checks the German messages shown when a calendar or parameter file cannot be loaded or saved.
 * The first two tests go through describeProblem, which builds a problem from a kind, a file and
 * some facts, and returns its message. One sweeps many combinations for properties all messages
 * share, the other pins whole sentences. The remaining tests cover the question asked before a
 * lossy save and the field names that question uses in place of bare line numbers.
 */
#include "document/file_problem.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using document::FileKind;
using document::FileProblemKind;

// Also asserts that the problem answers to the kind it was built from, so each message test checks
// the kind along the way.
std::string describeProblem(FileProblemKind kind, FileKind file, core::ProblemFacts facts)
{
    const core::Problem problem = document::fileProblem(kind, file, std::move(facts));
    EXPECT_TRUE(problem.is(kind));
    return problem.message();
}

TEST(DescribeProblem, NamesTheFileAndLineAndNeverSplitsAnAlert)
{
    // Written out by hand, so a further kind joins the sweep only when it is added here.
    const FileProblemKind kinds[] = {FileProblemKind::NotFound,
                                     FileProblemKind::NotAFile,
                                     FileProblemKind::CannotRead,
                                     FileProblemKind::TooLarge,
                                     FileProblemKind::NotText,
                                     FileProblemKind::EndsEarly,
                                     FileProblemKind::MissingBlockEnd,
                                     FileProblemKind::CannotWrite,
                                     FileProblemKind::UnsavableCharacters};
    for (FileKind file : {FileKind::CalendarFile, FileKind::ParameterFile})
        for (FileProblemKind kind : kinds) {
            const bool hasLine = kind == FileProblemKind::NotText ||
                                 kind == FileProblemKind::EndsEarly ||
                                 kind == FileProblemKind::MissingBlockEnd;
            // Every fact is filled in for every kind, whether the message uses it or not. The
            // value holds a '|' on purpose, so that a message passing it on raw fails the last
            // check of the loop.
            const std::string text = describeProblem(kind, file,
                                                     {.path = "/home/anna/haus.kal",
                                                      .line = hasLine ? 37 : 0,
                                                      .value = "Ω|",
                                                      .systemError = EACCES});
            SCOPED_TRACE(text);
            // The message about unsavable characters speaks of the characters and not of the path.
            if (kind != FileProblemKind::UnsavableCharacters) {
                EXPECT_NE(text.find("„/home/anna/haus.kal“"), std::string::npos);
            }
            if (hasLine) {
                EXPECT_NE(text.find("Zeile 37"), std::string::npos);
            }
            EXPECT_EQ(text.find('|'), std::string::npos);
        }
}

TEST(DescribeProblem, Sentences)
{
    EXPECT_EQ(describeProblem(FileProblemKind::EndsEarly, FileKind::CalendarFile,
                              {.path = "haus.kal", .line = 21}),
              "Die Datei „haus.kal“ ist unvollständig: Sie endet vor Zeile 21. Es wurde nichts "
              "geladen; die Kalenderdaten bleiben unverändert.");
    // The system error becomes a sentence of its own; ENOSPC reads as a full disk.
    EXPECT_EQ(describeProblem(FileProblemKind::CannotWrite, FileKind::CalendarFile,
                              {.path = "haus.kal", .systemError = ENOSPC}),
              "Die Datei „haus.kal“ kann nicht geschrieben werden. Der Datenträger ist voll. Die "
              "Kalenderdaten wurden nicht gespeichert; eine vorhandene Datei dieses Namens ist "
              "unverändert.");
    // The three characters are listed in order: the printable Ω is quoted, while '|' and the line
    // break are named in words. No path is given, and the text needs none.
    EXPECT_EQ(
        describeProblem(FileProblemKind::UnsavableCharacters, FileKind::CalendarFile,
                        {.value = "Ω|\n"}),
        "Einige Zeichen lassen sich nicht unverändert speichern: „Ω“, der senkrechte Strich, "
        "der Zeilenumbruch. Die Kalenderdaten wurden nicht gespeichert; eine vorhandene Datei "
        "dieses Namens ist unverändert.");
}

TEST(DescribeUnsavable, OneLinePerFieldAndReasonThenTheQuestion)
{
    using document::UnsavableReason;
    std::vector<document::UnsavableCharacter> found = {
        {FileKind::CalendarFile, 31, "|", UnsavableReason::BecomesLineBreak},
        {FileKind::CalendarFile, 31, "~", UnsavableReason::BecomesLineBreak},
        {FileKind::CalendarFile, 33, "Ω", UnsavableReason::NotInCharacterSet},
        {FileKind::ParameterFile, 42, "\x01", UnsavableReason::NotInCharacterSet},
    };
    // A control character cannot be shown, so it appears as its code point, U+0001.
    EXPECT_EQ(document::describeUnsavable(found),
              "Einige Zeichen lassen sich nicht unverändert speichern:\n"
              "Tagesinfo: der senkrechte Strich, die Tilde werden beim nächsten Laden zu "
              "Zeilenumbrüchen.\n"
              "Überschrift: „Ω“ wird als „?“ gespeichert.\n"
              "Name des eigenen Feiertags 1: das Steuerzeichen U+0001 wird als „?“ gespeichert.\n"
              "Trotzdem speichern?");
    // With nothing found there is no question to ask either.
    EXPECT_EQ(document::describeUnsavable({}), "");
}

TEST(FieldNameOf, NamesTheFieldsOfBothFiles)
{
    struct Row {
        FileKind file;
        int line;
        std::string name;
    } rows[] = {
        {FileKind::CalendarFile, 18, "Bildpfad Januar"},
        {FileKind::CalendarFile, 29, "Bildpfad Dezember"},
        {FileKind::CalendarFile, 30, "Kalenderjahr"},
        {FileKind::CalendarFile, 31, "Tagesinfo"},
        {FileKind::CalendarFile, 33, "Überschrift"},
        {FileKind::CalendarFile, 34, "Text unten"},
        {FileKind::CalendarFile, 39, "Layout"},
        {FileKind::CalendarFile, 46, "Seitenhöhe"},
        {FileKind::ParameterFile, 1, "Schalter Neujahr"},
        {FileKind::ParameterFile, 46, "Name des eigenen Feiertags 2"},
        {FileKind::ParameterFile, 100, "Zeile 100 der Parameterdatei"},
    };
    for (const Row& r : rows) EXPECT_EQ(document::fieldNameOf(r.file, r.line), r.name) << r.line;
}

}  // namespace
