#pragma once
// The headless commands that draw: print, export to PDF or PNG, the test corner.
#include "app/command_line.h"
#include "document/calendar_document.h"
#include "layouts/month_picture.h"

namespace app {

// Each returns the process exit status and writes its messages to standard error.
int printToPrinter(const Options& options, document::CalendarDocument& doc);
int exportToPdf(const Options& options, document::CalendarDocument& doc);
int exportToPng(const Options& options, document::CalendarDocument& doc);
int printTestCornerCommand(const Options& options, document::CalendarDocument& doc);

// The month pictures of a command's run: relative names are also looked for beside the
// calendar file.
layouts::MonthPicture pictureStoreFor(const Options& options);

}  // namespace app
