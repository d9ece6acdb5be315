#pragma once
// What is wrong with a command line or with what it names, as kinds of core::Problem;
// the one place that words them in German, and the one place that turns any problem of a
// command-line run into the program's exit status.
#include "core/problem.h"
#include "document/calendar_document.h"

#include <iostream>

namespace app {

enum class CommandProblem {
    // The command line (`value`: the option or the value concerned):
    TwoCommands,     // a second command besides the first
    MissingValue,    // the option's value is missing
    UnknownOption,   // no such option
    TwoFiles,        // more than one calendar file
    BadPrinter,      // --printer takes "system" or "pdf"
    BadZoom,         // --zoom takes 1, 2 or 3
    BadPage,         // --page takes a page number from 1
    PageWithoutPng,  // --page only with --export to a .png
    BadExportFile,   // --export writes .pdf or .png
    BadState,        // --state takes a state's code
    // The run (`value`):
    UnusableYear,    // the calendar year (as written) is no year 1..9999
    NoSuchPage,      // `line`: the page asked for; `value`: how many pages there are
    UnreadableFile,  // `path`: a calendar or settings file that could not be read
};

// The problem of `kind` with its facts, worded.
core::Problem commandProblem(CommandProblem kind, core::ProblemFacts facts = {});
// UnusableYear for the calendar year of `doc`.
core::Problem unusableYear(const document::CalendarDocument& doc);

using core::ExitFailure;
using core::ExitSuccess;
using core::ExitUsage;

// The exit status of a run that stopped with `problem`: ExitUsage when the user's input
// cannot be used (the command line, the calendar, settings or import file given, the
// printer setting), ExitFailure when the run failed (nothing printed, a file not written).
int exitStatusOf(const core::Problem& problem);

// Writes the problem's sentence on a line of `err` and gives its exit status.
int stoppedBy(const core::Problem& problem, std::ostream& err = std::cerr);

}  // namespace app
