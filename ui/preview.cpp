#include "ui/preview.h"

#include "layouts/print_command.h"
#include "output/page_geometry.h"
#include "output/qt/qpainter_surface.h"
#include "ui/main_window.h"
#include "ui/session.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    output::DeviceCaps caps;
    caps.horzRes = image.width();
    caps.vertRes = image.height();
    caps.horzSizeMm = image.width() * 25.4 / dpiX;
    caps.vertSizeMm = image.height() * 25.4 / dpiY;
    return caps;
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
    const std::string problem = drawPreviewWindow(session);
    if (!problem.empty())
        session.alertChoice = session.toolkit.alertBox(
            AlertIcon::Exclamation, "Die Vorschau bleibt leer.|" + problem, 1, " Ok ");
}

std::string drawPreviewWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    QImage* image = toolkit.backingImage(PreviewWindow);
    if (!image) return {};
    std::string problem;
    {
        output::qt::QPainterSurface surface(
            *image, screenCaps(*image, toolkit.windowHandle(PreviewWindow)));
        output::PrintRun run(session.document, surface, nullptr, &session.printStatus);
        run.rendererMemory = &monthPictureFor(session);
        run.preview = {
            .zoom = session.previewZoom, .scrollH = session.scrollH, .scrollV = session.scrollV};
        problem = layouts::drawPreview(run).problem();
        surface.finish();
    }
    toolkit.presentBackingImage(PreviewWindow);
    return problem;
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
        drawPreviewWindow(session);
    }
}

void closePreview(Session& session)
{
    session.toolkit.closeWindow(PreviewWindow);
    session.previewOpen = false;
}

}  // namespace ui
