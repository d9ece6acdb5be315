#pragma once
// The program of both editions: the windows when no command is given, otherwise one
// headless command.
#include "document/calendar_document.h"

namespace app {

// Returns the process exit status: 0 success, 1 a run that failed (no printer, output
// not written), 2 a bad command line or a document that cannot be used.
int runProgram(int argc, char** argv, document::Edition edition);

}  // namespace app
