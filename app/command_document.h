#pragma once
// The document a command-line run works on: the named file, else the default calendar
// file of the current directory, else an empty document; the holiday settings from
// "kalender.par"; then the values given as options, last the holidays of --state for the
// year of the run.
#include "app/command_line.h"
#include "core/problem.h"
#include "document/calendar_document.h"
#include "document/calendar_file.h"

#include <filesystem>

#include <ostream>

namespace app {

// The document, or why it could not be read. Warnings that do not stop the run (a
// parameter file shorter than it should be, a calendar read damaged) go to `warnings`.
core::Result<document::CalendarDocument>
commandDocument(const Options& options, document::Edition edition, std::ostream& warnings);

// Reads the calendar file `path` into `doc` as every command does: what the reader
// noticed (damaged lines, a UTF-8 file) goes to `warnings`; fails with the reader's
// problem when the file could not be read.
core::Outcome readCommandCalendar(const std::filesystem::path& path,
                                  document::CalendarDocument& doc,
                                  document::CalendarFileState& state, std::ostream& warnings);

}  // namespace app
