#pragma once
// What can stop an import, as kinds of core::Problem, and the one place that words them
// in German. What happens to single entries (skipped, changed) is the import report's.
#include "core/problem.h"

namespace exchange {

enum class ImportProblem {
    // The file (`path`):
    FileMissing,    // there is no file of that name
    NotAFile,       // a folder, device or pipe
    TooLarge,       // larger than any address book or calendar the program takes
    CannotRead,     // reading failed
    UnknownFormat,  // neither vCard nor iCalendar
    // The calendar:
    TooMuchText,  // with the entries the calendar file would hold more than it can take
};

// The problem of `kind` with its facts, worded.
core::Problem importProblem(ImportProblem kind, core::ProblemFacts facts = {});

}  // namespace exchange
