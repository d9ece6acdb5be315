#pragma once
// The window toolkit: numbered windows and controls at pixel positions, built from Qt
// widgets; user actions become event records in a queue that the main loop takes from.
#include "document/user_dialogs.h"
#include "ui/dialog_hook.h"
#include "ui/event_queue.h"
#include "ui/event_record.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace ui {

class ToolkitWindow;

// Character cell height of the two settings dialogs: their narrow labels ("Monat" in
// 40 pixels) need a smaller face than the main window's 18 pixels.
inline constexpr int DialogFontHeight = 16;

// A ComboBox is a drop-down list whose text gives its entries separated by "|".
enum class ControlClass { Static, Button, Edit, ScrollBar, ComboBox };

// Control styles as bit flags; the window tables combine them with "|".
namespace style {
inline constexpr std::uint32_t PushButton = 0x0;
inline constexpr std::uint32_t AutoCheckBox = 0x3;
inline constexpr std::uint32_t AutoRadioButton = 0x9;
inline constexpr std::uint32_t ButtonKindMask = 0xF;
inline constexpr std::uint32_t EditRight = 0x2;
inline constexpr std::uint32_t EditMultiLine = 0x4;
inline constexpr std::uint32_t EditAutoVScroll = 0x40;
inline constexpr std::uint32_t EditAutoHScroll = 0x80;
inline constexpr std::uint32_t ScrollBarVertical = 0x1;
inline constexpr std::uint32_t TabStop = 0x10000;
inline constexpr std::uint32_t VerticalScroll = 0x200000;
inline constexpr std::uint32_t Border = 0x800000;
}  // namespace style

// Frame of a top-level window.
namespace frame {
inline constexpr unsigned Caption = 1;
inline constexpr unsigned SystemMenu = 2;  // the window manager's close button
inline constexpr unsigned MinimizeBox = 4;
inline constexpr unsigned MaximizeBox = 8;
inline constexpr unsigned SizingFrame = 16;  // without it the size is fixed
inline constexpr unsigned HorizontalScroll = 32;
inline constexpr unsigned VerticalScroll = 64;
}  // namespace frame

class WindowToolkit final : public document::UserDialogs {
public:
    WindowToolkit();
    ~WindowToolkit() override;
    WindowToolkit(const WindowToolkit&) = delete;
    WindowToolkit& operator=(const WindowToolkit&) = delete;

    // A top-level dialog window; its outer frame at (x, y) with the given outer size.
    // Controls added next belong to it and use the face at `fontHeight` pixels of
    // character cell, normal weight. An open window of the same number is closed first.
    // A window with an `owner` (that exists) stays in front of it and is closed with it;
    // it stays modeless.
    void openDialogWindow(int number, int x, int y, int width, int height, const std::string& title,
                          unsigned frameFlags, int fontHeight, const std::string& face,
                          std::optional<WindowId> owner = std::nullopt);
    // A visible child control of the dialog being defined; `text` is its caption or
    // initial text. Ignored when no dialog is being defined.
    void addControl(const std::string& text, int id, ControlClass controlClass,
                    std::uint32_t styleBits, int x, int y, int width, int height);
    // Ends the control list: the Tab order follows the creation order of the Tab stops.
    void endDialogWindow();

    // A plain window with a client area backed by an image (see backingImage).
    void openPlainWindow(int number, int x, int y, int width, int height, unsigned frameFlags);

    bool windowExists(WindowId window) const;
    void setWindowTitle(WindowId window, const std::string& text);
    // Shows the window and gives the focus to its first Tab stop.
    void showWindow(WindowId window);
    void raiseWindow(WindowId window);
    void setBackground(WindowId window, QColor color);
    // Destroys the window with its controls and the windows it owns; nothing when it
    // does not exist.
    void closeWindow(WindowId window);

    // The widget of a control or window (for tests and screenshots); nullptr when absent.
    QWidget* controlHandle(WindowId window, int id) const;
    QWidget* windowHandle(WindowId window) const;

    // Adds an entry to the context menu of a multi-line edit; choosing it posts a
    // ControlActivated record of the edit's window with `commandId` as the control.
    // Nothing for other controls.
    void addContextMenuEntry(WindowId window, int controlId, const std::string& text,
                             int commandId);

    // Operations on absent controls do nothing and read as empty or cleared.
    // Multi-line edits give and take their line breaks as CR LF. A drop-down list reads as
    // its chosen entry, and writing the text of one of its entries chooses that entry (any
    // other text leaves the choice as it is); choosing an entry by hand, also the one
    // shown, posts a ControlActivated record.
    std::string readControlText(WindowId window, int id) const;
    void writeControlText(WindowId window, int id, const std::string& text);
    void setCheck(WindowId window, int id, bool on);
    bool isChecked(WindowId window, int id) const;

    // Scroll bar controls.
    void setScrollRange(WindowId window, int id, int minimum, int maximum);
    void setScrollPosition(WindowId window, int id, int position);
    int scrollPosition(WindowId window, int id) const;
    // A plain window's own scroll bars.
    void setWindowScrollRange(WindowId window, Orientation bar, int minimum, int maximum);
    void setWindowScrollPosition(WindowId window, Orientation bar, int position);
    int windowScrollPosition(WindowId window, Orientation bar) const;

    // The image behind a plain window's client area, resized to the client area and
    // cleared to white, ready for a new drawing; a paint only copies it.
    // nullptr when the window does not exist.
    QImage* backingImage(WindowId window);
    // What has last been drawn into a plain window's backing image, left as it is;
    // nullptr when the window does not exist.
    const QImage* drawnImage(WindowId window) const;
    // Shows what has been drawn into the backing image.
    void presentBackingImage(WindowId window);
    // Paints every window whose contents changed, at once (during long runs).
    void repaintNow();

    // Modal alert, centred on the screen: text lines and button captions separated by
    // "|" (blanks in captions kept), text cut to 1000 characters. Returns the button,
    // from 1.
    int alertBox(AlertIcon icon, const std::string& text, int defaultButton,
                 const std::string& buttons) override;
    // The file selector titled "Fileselect": the pattern's folder as start folder, its
    // mask as the only filter, `proposal` as the proposed name (a proposed mask such as
    // "*.kal" stands in the name field; accepting a mask filters by it instead of
    // choosing it). Names of files that do not exist are accepted; when saving, the
    // accept button says so and an existing file is replaced without asking. Full path,
    // or empty when cancelled.
    std::string selectFile(const std::string& pattern, const std::string& proposal,
                           document::FilePurpose purpose = document::FilePurpose::Open) override;

    // The caption of every alert.
    void setAlertTitle(const std::string& title) { m_alertTitle = title; }
    // Alerts and file selectors go to the hook first; nullptr shows them all.
    void setDialogHook(DialogHook* hook) { m_hook = hook; }

    // The next event record; waits in the Qt event loop while there is none.
    EventRecord nextEvent();
    // The next event record without waiting; kind None when there is none.
    EventRecord pollEvent();
    bool hasPendingEvent() const { return m_events.hasPending(); }
    // Ends a wait in nextEvent, which then returns a record of kind None.
    void interruptWait();

    // Called by the widgets.
    void post(EventRecord record);
    // A redraw record for `window` unless one is already waiting.
    void postRedraw(WindowId window);

private:
    ToolkitWindow* find(WindowId window) const;
    QWidget* control(WindowId window, int id) const;

    std::map<std::pair<int, int>, std::unique_ptr<ToolkitWindow>> m_windows;
    ToolkitWindow* m_defining = nullptr;
    EventQueue m_events;
    DialogHook* m_hook = nullptr;
    std::string m_alertTitle;
};

// The font whose character cell (ascent + descent) is at most `cellHeight` pixels: a
// positive height names the cell, not the em size.
QFont fontForCellHeight(const std::string& face, int cellHeight, int weight = 400);

}  // namespace ui
