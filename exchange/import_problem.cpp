/*
 * Words an import problem in German and packs it with its kind and facts into a core::Problem.
 */
#include "exchange/import_problem.h"

#include "document/file_problem.h"

#include <string>

namespace exchange {

namespace {

std::string describe(ImportProblem kind, const core::ProblemFacts& f)
{
    const std::string file = "Die Datei " + core::quoted(f.path);
    switch (kind) {
    case ImportProblem::FileMissing: return file + " gibt es nicht.";
    case ImportProblem::NotAFile: return file + " ist keine gewöhnliche Datei.";
    case ImportProblem::TooLarge:
        return file + " ist zu groß für ein Adressbuch oder einen Kalender.";
    case ImportProblem::CannotRead: return file + " kann nicht gelesen werden.";
    case ImportProblem::UnknownFormat:
        return file + " ist weder ein Adressbuch im vCard-Format (.vcf) noch ein Kalender im "
                      "iCalendar-Format (.ics).";
    // This message is about the calendar, so it leaves out the path. The integer division shows
    // only whole megabytes of the limit.
    case ImportProblem::TooMuchText:
        return "Die Einträge wurden nicht übernommen: Mit ihnen enthielte die Kalenderdatei mehr "
               "Text, als sie fassen kann (höchstens " +
               std::to_string(document::MaxTextBytes / (1024 * 1024)) +
               " MB). Die Kalenderdaten bleiben unverändert.";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

}  // namespace

core::Problem importProblem(ImportProblem kind, core::ProblemFacts facts)
{
    // The wording has to come before the return, which moves the facts and the path in them away.
    std::string message = describe(kind, facts);
    return {kind, std::move(message), std::move(facts)};
}

}  // namespace exchange
