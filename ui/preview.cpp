#include "ui/preview.h"

#include "layouts/print_command.h"
#include "output/page_geometry.h"
#include "output/qt/qpainter_surface.h"
#include "ui/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {

namespace {

constexpr unsigned PreviewFrame = frame::Caption | frame::SystemMenu | frame::MinimizeBox |
                                  frame::MaximizeBox | frame::SizingFrame |
                                  frame::HorizontalScroll | frame::VerticalScroll;

// The screen's logical resolution: the preview shows the page in real millimetres.
output::DeviceCaps screenCaps(const QImage& image, const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    return output::capsOfPixels(image.width(), image.height(), dpiX, dpiY);
}

output::ScrollAction scrollActionOf(EventKind kind)
{
    switch (kind) {
    case EventKind::LineUp:
    case EventKind::LineLeft: return output::ScrollAction::LineUp;
    case EventKind::LineDown:
    case EventKind::LineRight: return output::ScrollAction::LineDown;
    case EventKind::PageUp:
    case EventKind::PageLeft: return output::ScrollAction::PageUp;
    case EventKind::PageDown:
    case EventKind::PageRight: return output::ScrollAction::PageDown;
    default: return output::ScrollAction::ThumbPosition;
    }
}

// The height of the nominal sheet in tenths of a millimetre: where a page ends.
constexpr double SheetHeight = 2970;

enum class PageTurn { Next, Previous, First, Last };
// Where a page turned to is shown: from its top, or with its lower end in view.
enum class Landing { Top, End };

// The page the preview shows in print order: the page turned to, or the page of the
// printed run that the opening drawing stands for.
int shownPageNumber(const Session& session)
{
    if (session.previewPage > 0) return session.previewPage;
    return std::min(layouts::previewPageOf(session.document.layoutKindOf()),
                    session.previewPageCount);
}

// "Morvanta 1.4 – Seite 3 von 13"; the edition's title alone while no page is counted.
std::string previewTitle(const Session& session)
{
    std::string title = previewWindowTitle(session.document);
    if (session.previewPageCount > 0)
        title += " \u2013 Seite " + std::to_string(shownPageNumber(session)) + " von " +
                 std::to_string(session.previewPageCount);
    return title;
}

// The opening drawing, or the printed page turned to; either way the pages of the
// printed run are known afterwards. Fails when nothing could be drawn.
core::Outcome drawShownPage(Session& session, output::PrintRun& run)
{
    if (session.previewPage == 0) {
        // Counted only when the document may have changed (previewPageCount 0): a scroll
        // does not change the run, and counting runs it all. Counted before the drawing:
        // counting passes over every month picture, and the opening drawing leaves
        // January's in the store, as it always did.
        if (session.previewPageCount == 0)
            session.previewPageCount = layouts::drawPreviewPage(run, 0).pages;
        return layouts::drawPreview(run);
    }
    layouts::PreviewPage drawn = layouts::drawPreviewPage(run, session.previewPage);
    // The document as typed meanwhile may have fewer pages: its last one is shown.
    if (drawn.outcome && drawn.pages > 0 && session.previewPage > drawn.pages) {
        session.previewPage = drawn.pages;
        drawn = layouts::drawPreviewPage(run, session.previewPage);
    }
    session.previewPageCount = drawn.pages;
    return drawn.outcome;
}

// The preview's scale at its zoom on the window as drawn last.
std::optional<output::PageGeometry> shownGeometry(const Session& session)
{
    const QImage* image = session.toolkit.drawnImage(PreviewWindow);
    if (!image || image->isNull()) return std::nullopt;
    return output::previewGeometry(screenCaps(*image, session.toolkit.windowHandle(PreviewWindow)),
                                   session.previewZoom);
}

// The first vertical position from which the sheet's lower edge is in the window.
int endScrollPosition(const Session& session)
{
    const auto geometry = shownGeometry(session);
    if (!geometry) return 0;
    const double height = session.toolkit.drawnImage(PreviewWindow)->height();
    const double hidden = SheetHeight * geometry->scaleY - height;
    const int steps = static_cast<int>(std::ceil(hidden / output::PreviewScrollStepPixels));
    return std::clamp(steps, 0, output::PreviewScrollRangeY);
}

void setVerticalScroll(Session& session, int position)
{
    session.scrollV = position;
    session.toolkit.setWindowScrollPosition(PreviewWindow, Orientation::Vertical, position);
}

// Another page of the printed run at the same zoom and horizontal position. A turn that
// leads to the page shown (before the first, after the last) does nothing.
void turnPage(Session& session, PageTurn turn, Landing landing)
{
    const int pages = session.previewPageCount;
    if (pages <= 0) return;
    const int current = shownPageNumber(session);
    int target = current;
    switch (turn) {
    case PageTurn::Next: target = current + 1; break;
    case PageTurn::Previous: target = current - 1; break;
    case PageTurn::First: target = 1; break;
    case PageTurn::Last: target = pages; break;
    }
    target = std::clamp(target, 1, pages);
    if (target == current) return;
    session.previewPage = target;
    setVerticalScroll(session, landing == Landing::Top ? 0 : endScrollPosition(session));
    drawPreviewWindow(session);
}

// The wheel scrolls as the scroll bar would; past the sheet's lower end it turns to the
// next page, above its top to the end of the page before.
void turnWheel(Session& session, EventKind kind)
{
    const bool down = kind == EventKind::WheelDown;
    if (down && session.scrollV >= endScrollPosition(session)) {
        turnPage(session, PageTurn::Next, Landing::Top);
        return;
    }
    if (!down && session.scrollV == 0) {
        turnPage(session, PageTurn::Previous, Landing::End);
        return;
    }
    const int lines = QApplication::wheelScrollLines();
    setVerticalScroll(session, std::clamp(session.scrollV + (down ? lines : -lines), 0,
                                          output::PreviewScrollRangeY));
    drawPreviewWindow(session);
}

void handlePageKey(Session& session, EventKind kind)
{
    switch (kind) {
    case EventKind::PageDownKey: turnPage(session, PageTurn::Next, Landing::Top); break;
    case EventKind::PageUpKey: turnPage(session, PageTurn::Previous, Landing::Top); break;
    case EventKind::HomeKey: turnPage(session, PageTurn::First, Landing::Top); break;
    case EventKind::EndKey: turnPage(session, PageTurn::Last, Landing::Top); break;
    default: break;
    }
}

void openPreviewWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    if (toolkit.windowExists(PreviewWindow)) {
        toolkit.raiseWindow(PreviewWindow);
    } else {
        toolkit.openPlainWindow(PreviewWindow.number, 10, 10, 540, session.screenHeight - 20,
                                PreviewFrame);
        toolkit.setWindowTitle(PreviewWindow, previewWindowTitle(session.document));
        toolkit.showWindow(PreviewWindow);
    }
    session.previewOpen = true;
    session.previewPage = 0;
    session.previewPageCount = 0;
    toolkit.setWindowScrollRange(PreviewWindow, Orientation::Vertical, 0,
                                 output::PreviewScrollRangeY);
    toolkit.setWindowScrollRange(PreviewWindow, Orientation::Horizontal, 0,
                                 output::PreviewScrollRangeX);
    session.scrollV = 0;
    session.scrollH = 0;
    toolkit.setWindowScrollPosition(PreviewWindow, Orientation::Vertical, 0);
    toolkit.setWindowScrollPosition(PreviewWindow, Orientation::Horizontal, 0);
}

void scrollPreview(Session& session, const EventRecord& record)
{
    const bool vertical = isVerticalScrollKind(record.kind);
    int& position = vertical ? session.scrollV : session.scrollH;
    const int range = vertical ? output::PreviewScrollRangeY : output::PreviewScrollRangeX;
    position =
        output::scrollPreview(position, scrollActionOf(record.kind), record.thumbPosition, range);
    session.toolkit.setWindowScrollPosition(
        PreviewWindow, vertical ? Orientation::Vertical : Orientation::Horizontal, position);
}

}  // namespace

void previewDocument(Session& session)
{
    readDocumentFromWindow(session);
    const int zoom =
        session.toolkit.alertBox(AlertIcon::Question, ZoomQuestion, 2, "100%|200%|300%");
    session.alertChoice = zoom;
    session.previewZoom = std::clamp(zoom, 1, 3);
    openPreviewWindow(session);
    session.printStatus.newRun();
    if (const core::Outcome drawn = drawPreviewWindow(session); !drawn)
        session.alertChoice = session.toolkit.alertBox(
            AlertIcon::Exclamation, "Die Vorschau bleibt leer.|" + drawn.message(), 1, " Ok ");
}

core::Outcome drawPreviewWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    QImage* image = toolkit.backingImage(PreviewWindow);
    if (!image) return {};
    core::Outcome drawn;
    {
        output::qt::QPainterSurface surface(
            *image, screenCaps(*image, toolkit.windowHandle(PreviewWindow)), &session.previewFonts);
        output::PrintRun run(session.document, surface, nullptr, &session.printStatus);
        run.rendererMemory = &monthPictureFor(session);
        run.preview = {
            .zoom = session.previewZoom, .scrollH = session.scrollH, .scrollV = session.scrollV};
        drawn = drawShownPage(session, run);
        surface.finish();
    }
    toolkit.presentBackingImage(PreviewWindow);
    toolkit.setWindowTitle(PreviewWindow, previewTitle(session));
    return drawn;
}

void handlePreviewEvent(Session& session, const EventRecord& record)
{
    if (record.kind == EventKind::CloseRequest) {
        closePreview(session);
    } else if (isScrollKind(record.kind)) {
        scrollPreview(session, record);
        session.printStatus.newRun();
        drawPreviewWindow(session);
    } else if (record.kind == EventKind::Redraw) {
        readDocumentFromWindow(session);
        session.previewPageCount = 0;  // the document may have changed: counted again
        drawPreviewWindow(session);
    } else if (record.kind == EventKind::WheelUp || record.kind == EventKind::WheelDown) {
        turnWheel(session, record.kind);
    } else {
        handlePageKey(session, record.kind);
    }
}

void closePreview(Session& session)
{
    session.toolkit.closeWindow(PreviewWindow);
    session.previewOpen = false;
}

}  // namespace ui
