#pragma once
// Everything the user interface keeps for the life of the program: the document and its
// file state, the windows, the preview state and the printer, in one object that the
// start-up, the handler and the dialogs share (and that a test can build for itself).
#include "core/problem.h"
#include "document/calendar_document.h"
#include "document/calendar_file.h"
#include "layouts/month_picture.h"
#include "output/printer.h"
#include "output/qt/font_fitting.h"
#include "ui/print_status.h"
#include "ui/window_toolkit.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {

struct Session {
    explicit Session(document::Edition edition);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    document::CalendarDocument document;
    document::CalendarFileState fileState;
    WindowToolkit toolkit;
    PrintStatus printStatus{*this};

    // The primary screen in pixels, taken once at start-up.
    int screenWidth = 0;
    int screenHeight = 0;

    int alertChoice = 0;  // button of the last alert the handler showed
    bool previewOpen = false;
    int previewZoom = 1;  // 1, 2 or 3: 100, 200 or 300 per cent
    int scrollH = 0;      // preview scroll positions, 0..640 and 0..400
    int scrollV = 0;
    // The page of the printed run (from 1, one copy) that the user turned the preview
    // to; 0 while it shows the drawing it opened with. And the pages of that run as
    // counted at the last drawing (0 when none could be counted, or when the document
    // may have changed since and they are to be counted again).
    int previewPage = 0;
    int previewPageCount = 0;
    bool ended = false;  // endProgram has run
    // The month picture store of the picture layouts: kept by the preview, emptied by
    // a printed page.
    layouts::MonthPicture monthPicture;
    // Font sizes fitted for the preview, so that scrolling does not fit them again.
    output::qt::FontFitCache previewFonts;

    // "The default printer", made at the first print command and kept afterwards, or why
    // there is none (an unknown printer setting).
    using PrinterSetup = core::Result<std::unique_ptr<output::Printer>>;
    std::function<PrinterSetup()> makePrinter;
    // The printer, or nullptr when none could be made (asked again next time).
    output::Printer* printer();
    // Why the last try to make the printer failed; success while there is one.
    core::Outcome printerSetup() const;

private:
    std::optional<PrinterSetup> m_printer;
};

// The picture store made ready for a run: relative picture names are also looked for
// beside the calendar file last loaded or saved. Attach it with run.rendererMemory.
layouts::MonthPicture& monthPictureFor(Session& session);

// The window titles of the two editions.
std::string mainWindowTitle(const document::CalendarDocument& doc);
std::string previewWindowTitle(const document::CalendarDocument& doc);

}  // namespace ui
