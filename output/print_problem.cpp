/*
 * Turns a kind of printing failure and its facts into a core::Problem carrying a finished German
 * sentence. printProblem is the way in: describe picks the sentence for the kind and fills it,
 * then kind, sentence and facts are packed together. No state is kept between calls. Which of
 * `value` and `path` a sentence uses depends on the kind, and an empty one is caught in two cases
 * only, so callers must fill the facts the enum asks for.
 */
#include "output/print_problem.h"

#include "output/print_job.h"

namespace output {

namespace {

std::string describe(PrintProblem kind, const core::ProblemFacts& f)
{
    // Each enumerator has a case that returns. With no default label, a compiler can warn when a
    // new kind has no sentence.
    switch (kind) {
    case PrintProblem::NoPrinter: return "Es ist kein Drucker eingerichtet.";
    case PrintProblem::PrinterUnreachable:
        // With no name known the sentence does without it, instead of quoting an empty string.
        if (f.value.empty()) return "Der Drucker ist nicht erreichbar.";
        return "Der Drucker " + core::quoted(f.value) + " ist nicht erreichbar.";
    case PrintProblem::UnusableYear:
        return "Bitte geben Sie ein Kalenderjahr zwischen 1 und 9999 ein.";
    case PrintProblem::NoCopies:
        // The limit is taken from MaxCopies, so the text ("1 bis 999") follows a change there; the
        // year range above is fixed text.
        return "Die Anzahl der Exemplare " + core::quoted(f.value) + " ist keine Zahl von 1 bis " +
               std::to_string(MaxCopies) + "; es wurde nichts gedruckt.";
    case PrintProblem::NoPage:
        return "Für dieses Layout gibt es keine Seite; es wurde nichts gedruckt.";
    case PrintProblem::NothingPrinted: return "Es wurde keine Seite gedruckt.";
    case PrintProblem::NoDefaultPrinter:
        return "Es ist kein Standarddrucker eingerichtet, oder der Druckdienst ist nicht "
               "erreichbar.";
    case PrintProblem::DocumentNotPrinted:
        return "Der Drucker " + core::quoted(f.value) +
               " ist nicht mehr erreichbar; das Dokument " + core::quoted(f.path) +
               " wurde nicht gedruckt.";
    case PrintProblem::PrinterRefused:
        return "Der Drucker " + core::quoted(f.value) + " ist nicht erreichbar; das Dokument " +
               core::quoted(f.path) + " wurde nicht gedruckt.";
    case PrintProblem::ForeignDocument:
        if (f.value.empty()) return "Das Dokument gehört nicht zum PDF-Drucker.";
        return "Das Dokument gehört nicht zum Drucker " + core::quoted(f.value) + ".";
    case PrintProblem::FolderNotCreated:
        return "Der Ordner " + core::quoted(f.path) +
               " für die PDF-Ausgabe kann nicht angelegt werden.";
    case PrintProblem::FolderMissing:
        return "Der Ordner " + core::quoted(f.path) + " existiert nicht.";
    case PrintProblem::FolderNotWritable:
        return "In den Ordner " + core::quoted(f.path) + " kann nicht geschrieben werden.";
    case PrintProblem::NoFileInFolder:
        return "Im Ordner " + core::quoted(f.path) + " kann keine Datei angelegt werden.";
    case PrintProblem::NoFreeName:
        return "Im Ordner " + core::quoted(f.path) + " gibt es keinen freien Dateinamen für " +
               f.value + " mehr.";
    case PrintProblem::PdfIncomplete:
        return "Die PDF-Datei im Ordner " + core::quoted(f.path) +
               " konnte nicht vollständig geschrieben werden.";
    case PrintProblem::PdfNotWritten:
        return "Die PDF-Datei " + core::quoted(f.path) + " kann nicht geschrieben werden.";
    case PrintProblem::PdfAlreadyFinished:
        return "Die Datei " + core::quoted(f.path) + " ist bereits abgeschlossen.";
    case PrintProblem::EmptyPdfNotWritten:
        return "Es wurde keine Seite gedruckt; die Datei " + core::quoted(f.path) +
               " wurde nicht geschrieben.";
    case PrintProblem::ImageNotMade:
        return "Das Bild für " + f.path + " konnte nicht erzeugt werden.";
    case PrintProblem::UnknownPrinterChoice:
        return "Die Druckerwahl " + core::quoted(f.value) + " ist unbekannt; erlaubt sind " +
               core::quoted("system") + ", " + core::quoted("pdf") + " und " +
               core::quoted("auto") + ".";
    }
    // Reached only by a value that is no enumerator, for instance from a cast; the message is then
    // empty.
    return {};
}

}  // namespace

core::Problem printProblem(PrintProblem kind, core::ProblemFacts facts)
{
    // Must come before the facts are moved into the result, because describe still reads them.
    std::string message = describe(kind, facts);
    return {kind, std::move(message), std::move(facts)};
}

}  // namespace output
