#pragma once
// The Qt widgets behind the window toolkit: top-level windows that turn close requests
// and scroll actions into event records, the image-backed client area of plain windows
// and the multi-line edit where only Ctrl+Return breaks a line.
#include "ui/event_record.h"

#include <QIdentityProxyModel>
#include <QImage>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QScrollBar;

namespace ui {

class WindowToolkit;

// An event record of `window` with the mouse position of the moment.
EventRecord recordFor(EventKind kind, int message, WindowId window);

// Connects a scroll bar so that its actions become records for `window`.
void connectScrollBar(WindowToolkit& toolkit, QScrollBar* bar, WindowId window, int controlId);

class ToolkitWindow : public QWidget {
public:
    ToolkitWindow(WindowToolkit& toolkit, WindowId id);

    WindowId id() const { return m_id; }
    WindowToolkit& toolkit() const { return m_toolkit; }

    // Controls in creation order; identifiers may repeat (labels).
    std::vector<std::pair<int, QWidget*>> controls;
    // The outer size asked for; the client area is made to fit it once the frame is known.
    QSize outerSize;
    bool fixedSize = false;

    // The widget whose area is the client area: the window itself, or the canvas.
    virtual QWidget* clientArea() { return this; }
    virtual QScrollBar* scrollBar(Orientation) { return nullptr; }

    // Fits the client area to the outer size with the frame as it is known now. A window
    // manager frames the window only after it is shown, so the fit is made again whenever
    // the frame turns out different from the one the last fit assumed.
    void fitToOuterSize();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QMargins frameMargins() const;
    void restoreNormalState();
    void holdNormalGeometry();

    WindowToolkit& m_toolkit;
    WindowId m_id;
    bool m_fitted = false;
    QMargins m_fittedFrame;
    // The outer frame the window had in the normal state with its fitted frame: where a
    // window without minimise or maximise box goes back to after the window manager
    // minimised, maximised or showed it full screen.
    QRect m_normalFrame;
    bool m_restoring = false;  // from such a change until the frame is back as it was
    int m_corrections = 0;     // moves made back to m_normalFrame while restoring
};

// The client area of a plain window: shows its backing image; a size change asks the
// program for a new drawing instead of painting anything itself. The mouse wheel over
// it becomes one WheelUp or WheelDown record per notch.
class ImageCanvas final : public QWidget {
public:
    ImageCanvas(WindowToolkit& toolkit, WindowId id, QWidget* parent);

    QImage image;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    WindowToolkit& m_toolkit;
    WindowId m_id;
    int m_wheelAngle = 0;  // eighths of a degree turned since the last whole notch
};

// A plain window; Page Up, Page Down, Home and End become records of their own (its
// scroll bars take no keyboard focus, so the keys reach the window).
class PlainWindow final : public ToolkitWindow {
public:
    PlainWindow(WindowToolkit& toolkit, WindowId id, unsigned frameFlags);

    QWidget* clientArea() override { return m_canvas; }
    ImageCanvas* canvas() { return m_canvas; }
    QScrollBar* scrollBar(Orientation bar) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ImageCanvas* m_canvas;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
};

// The file selector's list with sizes and dates written in the program's default locale
// (German), as everything else: Qt's file system model writes them in the system's
// locale ("458 bytes", "16 Dec 2026" under an English or C locale).
class GermanFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// The multi-line edit: Return alone does not break a line, Ctrl+Return does; Tab moves
// on to the next control. Its context menu is the standard one plus the program's own
// entries, each of which posts a command.
class LineBreakEdit final : public QPlainTextEdit {
public:
    explicit LineBreakEdit(QWidget* parent);

    struct MenuEntry {
        QString text;
        std::function<void()> command;
    };
    void addMenuEntry(MenuEntry entry) { m_entries.push_back(std::move(entry)); }
    // The menu the right mouse button opens (owned by the caller).
    QMenu* contextMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<MenuEntry> m_entries;
};

}  // namespace ui
