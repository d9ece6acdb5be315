#pragma once
// The event record the window toolkit fills for every user action, and the numbers by
// which windows are addressed (dialog windows and plain windows are numbered apart).
namespace ui {

enum class WindowClass { Dialog, Plain };

struct WindowId {
    WindowClass windowClass = WindowClass::Dialog;
    int number = 0;
    friend bool operator==(const WindowId&, const WindowId&) = default;
};

inline constexpr WindowId MainWindow{WindowClass::Dialog, 1};
inline constexpr WindowId PrintDialogWindow{WindowClass::Dialog, 3};
inline constexpr WindowId SettingsDialogWindow{WindowClass::Dialog, 6};
inline constexpr WindowId PreviewWindow{WindowClass::Plain, 2};
inline constexpr WindowId StatusWindow{WindowClass::Plain, 3};

// What happened. The values are those the event handler has always tested for.
enum class EventKind : int {
    None = 0,
    CloseRequest = 4,
    LineUp = 7,
    LineDown = 8,
    LineLeft = 9,
    LineRight = 10,
    PageUp = 11,
    PageDown = 12,
    PageLeft = 13,
    PageRight = 14,
    ThumbVertical = 15,
    ThumbHorizontal = 16,
    Redraw = 21,
    ControlActivated = 30,
    // Keys and the mouse wheel over a plain window: the preview turns its pages with them.
    PageUpKey = 40,
    PageDownKey = 41,
    HomeKey = 42,
    EndKey = 43,
    WheelUp = 44,    // one notch away from the user
    WheelDown = 45,  // one notch towards the user
};

// What happened, as the number the handler dispatches on.
enum WindowMessage : int {
    NoMessage = 0,
    PaintMessage = 15,
    CloseMessage = 16,
    KeyDownMessage = 256,
    CommandMessage = 273,
    HorizontalScrollMessage = 276,
    VerticalScrollMessage = 277,
    LeftButtonDownMessage = 513,
    MouseWheelMessage = 522,
};

struct EventRecord {
    EventKind kind = EventKind::None;
    int message = NoMessage;
    int pointX = 0;  // mouse position in screen pixels when the event was recorded
    int pointY = 0;
    int controlId = 0;      // the control, for ControlActivated and for scroll bar controls
    int thumbPosition = 0;  // the scroll position, for ThumbVertical and ThumbHorizontal
    WindowId window;
};

// Which of a window's two scroll bars.
enum class Orientation { Horizontal, Vertical };

bool isScrollKind(EventKind kind);
bool isVerticalScrollKind(EventKind kind);

}  // namespace ui
