#pragma once
// The preview (plain window 2): the chosen layout drawn at 100, 200 or 300 per cent into
// an image behind the window's client area, with its own scroll bars; it turns to any
// page of the printed run and names the page in its title.
#include "core/problem.h"
#include "ui/event_record.h"

#include <string>

namespace ui {

struct Session;

inline constexpr char ZoomQuestion[] = "Welche Auflösung ?";

// "Anzeige": asks for the zoom, opens the window (or brings the open one to the top,
// keeping its place and size), scrolls to the top left and draws the opening page (the
// first half-year, January for the multi-page layouts).
void previewDocument(Session& session);
// One drawing of the document into the window's image at the current zoom and scroll
// positions: the opening page, or the page of the printed run turned to (the last one
// when the document has fewer pages now). The title says "Seite N von M" in print order.
// Fails when nothing could be drawn (an unusable calendar year).
core::Outcome drawPreviewWindow(Session& session);
// Close request, scrolling (then a new drawing) and redraw requests (the document as
// typed in the main window, then a new drawing that repeats no alert of the one before).
// Page Down and Page Up turn to the next and the page before, Home and End to the first
// and the last page, each shown from its top; the wheel turns on past the lower end of
// the sheet and back above its top. The zoom and the horizontal position stay.
void handlePreviewEvent(Session& session, const EventRecord& record);
void closePreview(Session& session);

}  // namespace ui
