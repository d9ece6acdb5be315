/*
 * Words the command-line problems in German and maps problems of several modules to an exit
 * status. A problem is built with its kind, its finished sentence and its facts, so later code can
 * print it or test its kind without wording it again. The exit status depends on the kind alone,
 * not on the text. Commands that stop early print and get their status in one call.
 */
#include "app/command_problem.h"

#include "core/federal_states.h"
#include "document/file_problem.h"
#include "exchange/import_problem.h"
#include "output/print_problem.h"

#include <string>

namespace app {

namespace {

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// Each kind reads only the facts its sentence needs; a caller that leaves one out gets an empty
// place in the text, not an error.
std::string describe(CommandProblem kind, const core::ProblemFacts& f)
{
    switch (kind) {
    case CommandProblem::TwoCommands:
        return "Die Option " + f.value + " lässt sich nicht mit einem anderen Befehl verbinden.";
    case CommandProblem::MissingValue: return "Der Option " + f.value + " fehlt ihr Wert.";
    case CommandProblem::UnknownOption:
        return "Unbekannte Option " + inQuotes(f.value) + " (--help zeigt alle Optionen).";
    case CommandProblem::TwoFiles: return "Es kann nur eine Kalenderdatei angegeben werden.";
    case CommandProblem::BadPrinter:
        return "--printer erwartet \"system\" oder \"pdf\", nicht " + inQuotes(f.value) + ".";
    case CommandProblem::BadZoom:
        return "--zoom erwartet 1, 2 oder 3 (100, 200 oder 300 %), nicht " + inQuotes(f.value) +
               ".";
    case CommandProblem::BadPage:
        return "--page erwartet eine Seitenzahl ab 1, nicht " + inQuotes(f.value) + ".";
    case CommandProblem::PageWithoutPng: return "--page gibt es nur mit --export AUSGABE.png.";
    case CommandProblem::BadExportFile:
        return "--export schreibt nur .pdf- oder .png-Dateien: " + inQuotes(f.value) + ".";
    case CommandProblem::BadState:
        return "--state erwartet das Kürzel eines Bundeslands (" + core::federalStateCodeList() +
               "), nicht " + inQuotes(f.value) + ".";
    case CommandProblem::UnusableYear:
        return "Das Kalenderjahr " + inQuotes(f.value) +
               " ist kein Jahr zwischen 1 und 9999. Bitte geben Sie es mit --year an oder tragen "
               "Sie es in die Kalenderdatei ein.";
    // The page count arrives as text, so the singular is chosen by comparing with "1": page 9 of a
    // one-page print gives "Eine Seite 9 gibt es nicht: der Druck hat 1 Seite."
    case CommandProblem::NoSuchPage:
        return "Eine Seite " + std::to_string(f.line) + " gibt es nicht: der Druck hat " + f.value +
               (f.value == "1" ? " Seite." : " Seiten.");
    case CommandProblem::UnreadableFile:
        return "Die Datei " + inQuotes(f.path) + " konnte nicht gelesen werden.";
    }
    // The switch has no default, which lets a compiler warn when a new kind has no sentence; this
    // line serves values outside the enum.
    return {};
}

// Kinds of the file reader that say the file given cannot be used; the others are
// failures of writing.
bool isReadProblem(document::FileProblemKind kind)
{
    using K = document::FileProblemKind;
    switch (kind) {
    case K::NotFound:
    case K::NotAFile:
    case K::CannotRead:
    case K::TooLarge:
    case K::NotText:
    case K::EndsEarly:
    case K::MissingBlockEnd:
    case K::TooMuchText: return true;
    // A kind not listed above counts as a failed run, so a new reading problem must be added to
    // the list to give ExitUsage.
    default: return false;
    }
}

}  // namespace

core::Problem commandProblem(CommandProblem kind, core::ProblemFacts facts)
{
    // Worded first, because describe reads the facts that the next line moves away.
    std::string message = describe(kind, facts);
    return {kind, std::move(message), std::move(facts)};
}

core::Problem unusableYear(const document::CalendarDocument& doc)
{
    // The year goes in as text, as the document holds it, so that the message can quote even what
    // is no number.
    return commandProblem(CommandProblem::UnusableYear, {.value = doc.calendarYearText()});
}

int exitStatusOf(const core::Problem& problem)
{
    // The kind is tried against one enum after another; kind() yields nothing when the problem
    // belongs to a different one.
    if (problem.kind<CommandProblem>()) return ExitUsage;
    if (const auto file = problem.kind<document::FileProblemKind>())
        return isReadProblem(*file) ? ExitUsage : ExitFailure;
    // TooMuchText is the exception among import problems: it gives ExitFailure, whereas the file
    // reader's kind of the same name gives ExitUsage.
    if (const auto import = problem.kind<exchange::ImportProblem>())
        return *import == exchange::ImportProblem::TooMuchText ? ExitFailure : ExitUsage;
    if (problem.is(output::PrintProblem::UnknownPrinterChoice)) return ExitUsage;
    // Other print problems and kinds of enums not asked for above end here.
    return ExitFailure;
}

int stoppedBy(const core::Problem& problem, std::ostream& err)
{
    err << problem.message() << '\n';
    return exitStatusOf(problem);
}

}  // namespace app
