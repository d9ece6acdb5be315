#include "ui/toolkit_widgets.h"

#include "ui/window_toolkit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace ui {

EventRecord recordFor(EventKind kind, int message, WindowId window)
{
    EventRecord record;
    record.kind = kind;
    record.message = message;
    record.window = window;
    const QPoint point = QCursor::pos();
    record.pointX = point.x();
    record.pointY = point.y();
    return record;
}

namespace {

// The record kind of a scroll bar action; None for actions the program does not see
// (the moves while the thumb is dragged: only its release counts).
EventKind scrollKind(const QScrollBar* bar, int action)
{
    const bool vertical = bar->orientation() == Qt::Vertical;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return vertical ? EventKind::LineUp : EventKind::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return vertical ? EventKind::LineDown : EventKind::LineRight;
    case QAbstractSlider::SliderPageStepSub:
        return vertical ? EventKind::PageUp : EventKind::PageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return vertical ? EventKind::PageDown : EventKind::PageRight;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        return vertical ? EventKind::ThumbVertical : EventKind::ThumbHorizontal;
    case QAbstractSlider::SliderMove:
        // A wheel turn moves the thumb without a drag: a jump to that position.
        if (bar->isSliderDown()) return EventKind::None;
        return vertical ? EventKind::ThumbVertical : EventKind::ThumbHorizontal;
    default: return EventKind::None;
    }
}

}  // namespace

void connectScrollBar(WindowToolkit& toolkit, QScrollBar* bar, WindowId window, int controlId)
{
    const auto message = [bar] {
        if (QApplication::mouseButtons() & Qt::LeftButton) return int{LeftButtonDownMessage};
        return bar->orientation() == Qt::Vertical ? int{VerticalScrollMessage}
                                                  : int{HorizontalScrollMessage};
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                     [&toolkit, bar, window, controlId, message](int action) {
                         const EventKind kind = scrollKind(bar, action);
                         if (kind == EventKind::None) return;
                         EventRecord record = recordFor(kind, message(), window);
                         record.controlId = controlId;
                         // The slider position already holds the target of the action.
                         record.thumbPosition = bar->sliderPosition();
                         toolkit.post(record);
                     });
    QObject::connect(
        bar, &QAbstractSlider::sliderReleased, bar, [&toolkit, bar, window, controlId, message] {
            const bool vertical = bar->orientation() == Qt::Vertical;
            EventRecord record =
                recordFor(vertical ? EventKind::ThumbVertical : EventKind::ThumbHorizontal,
                          message(), window);
            record.controlId = controlId;
            record.thumbPosition = bar->sliderPosition();
            toolkit.post(record);
        });
}

ToolkitWindow::ToolkitWindow(WindowToolkit& toolkit, WindowId id)
    : QWidget(nullptr), m_toolkit(toolkit), m_id(id)
{}

QMargins ToolkitWindow::frameMargins() const
{
    // A window without a frame is all client area, even where a window manager that
    // ignores the hint puts a frame around it.
    if (windowFlags() & Qt::FramelessWindowHint) return {};
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void ToolkitWindow::fitToOuterSize()
{
    const QMargins frame = frameMargins();
    m_fitted = true;
    m_fittedFrame = frame;
    const QSize client(outerSize.width() - frame.left() - frame.right(),
                       outerSize.height() - frame.top() - frame.bottom());
    if (fixedSize)
        setFixedSize(client);
    else
        resize(client);
    m_normalFrame = QRect(pos(), outerSize);
}

bool ToolkitWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (!m_fitted || (type != QEvent::Move && type != QEvent::Resize)) return handled;
    // While the window manager changes a fixed window's state it moves the window and
    // takes its frame away and back; nothing of that is fitted or kept.
    if (m_restoring) {
        holdNormalGeometry();
        return handled;
    }
    // The window manager reparents a shown window into its frame and then moves it: the
    // first move or resize after that reveals the frame. Only a changed frame refits, so
    // a size the user gave a sizeable window stays.
    if (frameMargins() != m_fittedFrame)
        fitToOuterSize();
    else if (windowState() == Qt::WindowNoState)
        m_normalFrame = frameGeometry();
    return handled;
}

void ToolkitWindow::closeEvent(QCloseEvent* event)
{
    // The window manager only asks; whether the window goes is the program's decision.
    event->ignore();
    m_toolkit.post(recordFor(EventKind::CloseRequest, CloseMessage, m_id));
}

void ToolkitWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // A window without a minimise or maximise box keeps its place and size, whatever a
    // window manager offers in its title bar or menu or asks for itself (full screen):
    // without a task bar a minimised window could not be got back, and a fixed window
    // made full screen would lose its frame and place. Restored once the manager has
    // finished its change.
    const Qt::WindowStates state = windowState();
    const bool unwanted =
        ((state & Qt::WindowMinimized) && !(windowFlags() & Qt::WindowMinimizeButtonHint)) ||
        ((state & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
         !(windowFlags() & Qt::WindowMaximizeButtonHint));
    if (unwanted) {
        m_restoring = true;
        m_corrections = 0;
        QMetaObject::invokeMethod(
            this, [this] { restoreNormalState(); }, Qt::QueuedConnection);
        return;
    }
    if (m_id.windowClass != WindowClass::Plain) return;
    // Restored from an icon: the window is uncovered and asks for a new drawing.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        m_toolkit.postRedraw(m_id);
}

void ToolkitWindow::restoreNormalState()
{
    const bool minimized = windowState() & Qt::WindowMinimized;
    if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    if (minimized) show();
    // A window manager announces a new state before it moves the window there, and only
    // then takes up the request to leave it again: the moves and frames in between are
    // its, and the window is put back once its frame is back. One that never moves the
    // window at all leaves it where it is; after a while its moves are the user's again.
    constexpr int SettleMilliseconds = 1000;
    QTimer::singleShot(SettleMilliseconds, this, [this] {
        if (!m_restoring) return;
        holdNormalGeometry();
        m_restoring = false;
        m_corrections = 0;
    });
}

void ToolkitWindow::holdNormalGeometry()
{
    // Until the window manager has given the window its frame back (a full-screen window
    // has none), a move or resize would be made with the frame it had meanwhile.
    if (windowState() != Qt::WindowNoState || frameMargins() != m_fittedFrame) return;
    const QSize client = m_normalFrame.size().shrunkBy(m_fittedFrame);
    if (pos() == m_normalFrame.topLeft() && size() == client) {
        m_restoring = false;
        m_corrections = 0;
        return;
    }
    // A window manager that will not have the window back where it was keeps it where it
    // wants after a few tries: the user can still move it by hand.
    constexpr int MaxCorrections = 3;
    if (++m_corrections > MaxCorrections) {
        m_restoring = false;
        m_corrections = 0;
        return;
    }
    move(m_normalFrame.topLeft());
    if (fixedSize)
        setFixedSize(client);
    else
        resize(client);
}

ImageCanvas::ImageCanvas(WindowToolkit& toolkit, WindowId id, QWidget* parent)
    : QWidget(parent), m_toolkit(toolkit), m_id(id)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (!image.isNull()) painter.drawImage(event->rect().topLeft(), image, event->rect());
}

void ImageCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Until the first drawing there is nothing to renew; the program draws after opening.
    if (!image.isNull() && image.size() != event->size()) m_toolkit.postRedraw(m_id);
}

void ImageCanvas::wheelEvent(QWheelEvent* event)
{
    // A notch is 120 eighths of a degree; the small steps of a touchpad add up to one.
    constexpr int Notch = 120;
    m_wheelAngle += event->angleDelta().y();
    while (m_wheelAngle >= Notch || m_wheelAngle <= -Notch) {
        const bool towardsUser = m_wheelAngle < 0;
        m_wheelAngle += towardsUser ? Notch : -Notch;
        m_toolkit.post(recordFor(towardsUser ? EventKind::WheelDown : EventKind::WheelUp,
                                 MouseWheelMessage, m_id));
    }
    event->accept();
}

PlainWindow::PlainWindow(WindowToolkit& toolkit, WindowId id, unsigned frameFlags)
    : ToolkitWindow(toolkit, id), m_canvas(new ImageCanvas(toolkit, id, this))
{
    m_canvas->setObjectName("clientArea");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_canvas, 0, 0);
    if (frameFlags & frame::VerticalScroll) {
        m_vertical = new QScrollBar(Qt::Vertical, this);
        m_vertical->setObjectName("verticalScrollBar");
        grid->addWidget(m_vertical, 0, 1);
        m_vertical->setFocusPolicy(Qt::NoFocus);
        connectScrollBar(toolkit, m_vertical, id, 0);
    }
    if (frameFlags & frame::HorizontalScroll) {
        m_horizontal = new QScrollBar(Qt::Horizontal, this);
        m_horizontal->setObjectName("horizontalScrollBar");
        grid->addWidget(m_horizontal, 1, 0);
        m_horizontal->setFocusPolicy(Qt::NoFocus);
        connectScrollBar(toolkit, m_horizontal, id, 0);
    }
    setFocusPolicy(Qt::StrongFocus);
}

QScrollBar* PlainWindow::scrollBar(Orientation bar)
{
    return bar == Orientation::Horizontal ? m_horizontal : m_vertical;
}

void PlainWindow::keyPressEvent(QKeyEvent* event)
{
    EventKind kind = EventKind::None;
    switch (event->key()) {
    case Qt::Key_PageUp: kind = EventKind::PageUpKey; break;
    case Qt::Key_PageDown: kind = EventKind::PageDownKey; break;
    case Qt::Key_Home: kind = EventKind::HomeKey; break;
    case Qt::Key_End: kind = EventKind::EndKey; break;
    default: ToolkitWindow::keyPressEvent(event); return;
    }
    toolkit().post(recordFor(kind, KeyDownMessage, id()));
}

QVariant GermanFileDetails::data(const QModelIndex& index, int role) const
{
    // The columns of QFileSystemModel: name, size, type, date modified.
    constexpr int SizeColumn = 1;
    constexpr int DateColumn = 3;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == SizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    if (index.column() == DateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
}

LineBreakEdit::LineBreakEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

QMenu* LineBreakEdit::contextMenu()
{
    QMenu* menu = createStandardContextMenu();
    if (!m_entries.empty()) menu->addSeparator();
    for (const MenuEntry& entry : m_entries) {
        QAction* action = menu->addAction(entry.text);
        QObject::connect(action, &QAction::triggered, this, entry.command);
    }
    return menu;
}

void LineBreakEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = contextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void LineBreakEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier)
            insertPlainText(QStringLiteral("\n"));
        else
            event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace ui
