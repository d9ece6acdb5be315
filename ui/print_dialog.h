#pragma once
// The printer settings dialog "Druckereinstellung" (dialog window 3): alignment in
// millimetres, copies, print options, birthday, the planner's paper format, and the
// buttons that print the test corner and the calendar.
#include "ui/event_record.h"

namespace document {
class CalendarDocument;
}

namespace ui {

struct Session;
class WindowToolkit;

enum PrintDialogButton : int {
    TestCornerButton = 301,
    PrintCancelButton = 302,
    PrintOkButton = 303
};
enum PrintDialogControl : int {
    HorizontalCaption = 101,
    VerticalCaption = 102,
    HorizontalLabel = 107,  // the alignment in millimetres
    VerticalLabel = 108,
    CopiesCaption = 109,
    BirthdayCaption = 110,
    BirthMonthCaption = 111,
    BirthYearCaption = 112,
    FormatTimesLabel = 114,  // the "*" and "mm" between and after the paper format edits
    FormatUnitLabel = 115,
    CopiesEdit = 201,
    BirthDayEdit = 202,
    BirthMonthEdit = 203,
    BirthYearEdit = 204,
    CustomWidthEdit = 205,
    CustomHeightEdit = 206,
    ColourBox = 351,
    HolidayPrintBox = 352,
    BiorhythmBox = 353,
    StandardFormatChoice = 361,
    CustomFormatChoice = 362,
    HorizontalAlignmentBar = 401,
    VerticalAlignmentBar = 402,
};

// Builds and shows the dialog (an open one is closed first), fills it from the
// document and sets both scroll bars to 1..50 at the current alignments.
void openPrintDialog(Session& session);
// Every control from the document; the " mm" labels show the alignment minus 25.
void fillPrintDialog(WindowToolkit& toolkit, const document::CalendarDocument& doc);
// Every control back into the document. The paper format edits are read only where
// they exist (planner edition), so a size loaded from a file is kept in the other.
void readPrintDialog(WindowToolkit& toolkit, document::CalendarDocument& doc);
// One scroll action on an alignment bar: read the dialog, step by 1 or 10 or jump to
// the thumb, clamp to 1..50, store, move the bar and refill the dialog.
void stepAlignment(Session& session, Orientation axis, const EventRecord& record);

// The buttons of window 3: the test corner, "Abbruch" (keeps the values, closes), "Ok"
// (the print run; the dialog stays open).
void handlePrintDialogCommand(Session& session, int controlId);

}  // namespace ui
