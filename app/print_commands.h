#pragma once
// The headless commands that draw: print, export to PDF or PNG, the test corner.
#include "app/command_line.h"
#include "document/calendar_document.h"

namespace app {

// Each returns the process exit status and writes its messages to standard error.
int printToPrinter(const Options& options, document::CalendarDocument& doc);
int exportToPdf(const Options& options, document::CalendarDocument& doc);
int exportToPng(const Options& options, document::CalendarDocument& doc);
int printTestCornerCommand(const Options& options, document::CalendarDocument& doc);

}  // namespace app
