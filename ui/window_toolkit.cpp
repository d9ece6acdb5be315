/*
 * Keeps the open windows in one map and routes each request for a window or control number to the
 * Qt widget behind it. A dialog is built in three steps: openDialogWindow creates it and marks it
 * as being defined, addControl fills it, and endDialogWindow links the Tab order and drops the
 * mark. Plain windows need no such steps; the program draws into the image from backingImage and
 * then calls presentBackingImage. Widgets report user actions through post and postRedraw to one
 * queue, which nextEvent and pollEvent read. Alerts and file selectors bypass that queue and
 * return their answer directly.
 */
#include "ui/window_toolkit.h"

#include "ui/control_factory.h"
#include "ui/qt_text.h"
#include "ui/toolkit_dialogs.h"
#include "ui/toolkit_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace ui {

namespace {

std::pair<int, int> keyOf(WindowId window)
{
    // The class is part of the key, so a dialog and a plain window may share a number: dialog 3
    // becomes {0, 3}, plain window 3 becomes {1, 3}. Dialogs also sort before plain windows in the
    // map.
    return {window.windowClass == WindowClass::Dialog ? 0 : 1, window.number};
}

// The size a window has until its frame is known. A fixed size is fixed from the start:
// a window manager that frames the window first as sizeable gives it handles, takes them
// away again when the size becomes fixed, and the frame then differs from the one the
// client area was fitted to.
void sizeBeforeFrame(ToolkitWindow& window)
{
    // Both calls set the size without the frame, so until fitToOuterSize has run the window is
    // larger on the outside than outerSize by the width of its frame.
    if (window.fixedSize)
        window.setFixedSize(window.outerSize);
    else
        window.resize(window.outerSize);
}

}  // namespace

// Starts with the cell height as pixel size and shrinks it one pixel at a time until ascent plus
// descent fit. If a face at 16 pixels is 19 high, 15 is tried next, then 14, until the height is
// at most 16 or the size reaches 1.
QFont fontForCellHeight(const std::string& face, int cellHeight, int weight)
{
    QFont font(toQt(face));
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    // Qt needs a pixel size above zero; a zero or negative cell height gives 1, and the loop below
    // is then not entered.
    int pixels = std::max(cellHeight, 1);
    font.setPixelSize(pixels);
    while (pixels > 1 && QFontMetrics(font).height() > cellHeight) font.setPixelSize(--pixels);
    return font;
}

bool isScrollKind(EventKind kind)
{
    // A range check on the numeric values: the scroll kinds must stay together in EventKind, with
    // LineUp first and ThumbHorizontal last. A kind inserted between them counts as a scroll
    // action.
    const int k = static_cast<int>(kind);
    return k >= static_cast<int>(EventKind::LineUp) &&
           k <= static_cast<int>(EventKind::ThumbHorizontal);
}

bool isVerticalScrollKind(EventKind kind)
{
    // Kinds that are no scroll action give false as well, so false means horizontal only when
    // isScrollKind is true.
    return kind == EventKind::LineUp || kind == EventKind::LineDown || kind == EventKind::PageUp ||
           kind == EventKind::PageDown || kind == EventKind::ThumbVertical;
}

WindowToolkit::WindowToolkit() = default;

WindowToolkit::~WindowToolkit()
{
    // One by one, so that owned windows go before their owners.
    while (!m_windows.empty()) {
        // The first entry is fetched afresh each round because one closeWindow call can erase
        // several entries. It takes the identifier by value, so erasing the entry does not pull it
        // away.
        const auto& [key, window] = *m_windows.begin();
        closeWindow(window->id());
    }
}

ToolkitWindow* WindowToolkit::find(WindowId window) const
{
    // The map keeps ownership; the pointer returned holds only until closeWindow erases the entry.
    const auto it = m_windows.find(keyOf(window));
    return it == m_windows.end() ? nullptr : it->second.get();
}

void WindowToolkit::addContextMenuEntry(WindowId window, int controlId, const std::string& text,
                                        int commandId)
{
    // LineBreakEdit has no meta-object of its own, so qobject_cast cannot pick it out. An absent
    // control gives nullptr here too.
    auto* edit = dynamic_cast<LineBreakEdit*>(control(window, controlId));
    if (!edit) return;
    edit->addMenuEntry({toQt(text), [this, window, commandId] {
                            EventRecord record =
                                recordFor(EventKind::ControlActivated, CommandMessage, window);
                            // The record carries the command in place of the edit's own
                            // identifier, so the handler sees it like the activation of a control
                            // with that number.
                            record.controlId = commandId;
                            post(record);
                        }});
}

QWidget* WindowToolkit::control(WindowId window, int id) const
{
    ToolkitWindow* w = find(window);
    if (!w) return nullptr;
    // The first match in creation order wins: of two labels sharing an identifier, only the one
    // created earlier can be reached.
    for (const auto& [controlId, widget] : w->controls)
        if (controlId == id) return widget;
    return nullptr;
}

void WindowToolkit::openDialogWindow(int number, int x, int y, int width, int height,
                                     const std::string& title, unsigned frameFlags, int fontHeight,
                                     const std::string& face, std::optional<WindowId> owner)
{
    const WindowId id{WindowClass::Dialog, number};
    // This happens before the owner is looked up, so an owner that is closed along with the old
    // window is no longer found and the new one opens without an owner.
    closeWindow(id);
    auto window = std::make_unique<ToolkitWindow>(*this, id);
    // An owned window is a child of its owner in Qt's eyes, yet still a window of its
    // own: a dialog that the window manager keeps above its owner (a transient window).
    Qt::WindowFlags flags = windowFlagsFor(frameFlags);
    if (ToolkitWindow* ownerWindow = owner ? find(*owner) : nullptr) {
        // setParent resets the window flags and the position, so setWindowFlags and move have to
        // come after it.
        window->setParent(ownerWindow);
        // Only the bits for the window type are replaced; those for title bar and buttons stay as
        // the frame flags chose them.
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(toQt(title));
    window->setObjectName(QStringLiteral("dialog%1").arg(number));
    // Set before any control exists, since child widgets inherit the window's font.
    window->setFont(fontForCellHeight(face, fontHeight));
    window->outerSize = QSize(width, height);
    // Has to be set before sizeBeforeFrame, which reads it.
    window->fixedSize = !(frameFlags & frame::SizingFrame);
    window->move(x, y);
    sizeBeforeFrame(*window);
    // The raw pointer is taken before the move; the window itself stays where it is when the map
    // takes it over.
    m_defining = window.get();
    m_windows[keyOf(id)] = std::move(window);
}

void WindowToolkit::addControl(const std::string& text, int id, ControlClass controlClass,
                               std::uint32_t styleBits, int x, int y, int width, int height)
{
    if (!m_defining) return;
    QWidget* widget = makeControl(*this, *m_defining, text, id, controlClass, styleBits);
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    widget->setGeometry(x, y, width, height);
    // Only Tab stops take the focus from the keyboard; buttons still take it on a click.
    if (styleBits & style::TabStop)
        widget->setFocusPolicy(Qt::StrongFocus);
    else if (controlClass == ControlClass::Static)
        widget->setFocusPolicy(Qt::NoFocus);
    else
        widget->setFocusPolicy(Qt::ClickFocus);
    // The order of this list decides the lookup by identifier, the Tab order and which control
    // showWindow focuses first.
    m_defining->controls.emplace_back(id, widget);
}

void WindowToolkit::endDialogWindow()
{
    if (!m_defining) return;
    QWidget* previous = nullptr;
    // Chains neighbouring Tab stops in pairs: for A, B and C it links A to B, then B to C.
    // StrongFocus identifies them because addControl gives it to controls with the TabStop style
    // alone.
    for (const auto& [id, widget] : m_defining->controls) {
        if (widget->focusPolicy() != Qt::StrongFocus) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    m_defining = nullptr;
}

void WindowToolkit::openPlainWindow(int number, int x, int y, int width, int height,
                                    unsigned frameFlags)
{
    const WindowId id{WindowClass::Plain, number};
    closeWindow(id);
    auto window = std::make_unique<PlainWindow>(*this, id, frameFlags);
    window->setWindowFlags(windowFlagsFor(frameFlags));
    // showWindow and raiseWindow test this attribute too, so a window without caption comes to the
    // front without taking the activation from another.
    if (!(frameFlags & frame::Caption)) window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setObjectName(QStringLiteral("plain%1").arg(number));
    window->outerSize = QSize(width, height);
    window->fixedSize = !(frameFlags & frame::SizingFrame);
    window->move(x, y);
    sizeBeforeFrame(*window);
    m_windows[keyOf(id)] = std::move(window);
}

bool WindowToolkit::windowExists(WindowId window) const
{
    return find(window) != nullptr;
}

void WindowToolkit::setWindowTitle(WindowId window, const std::string& text)
{
    if (ToolkitWindow* w = find(window)) w->setWindowTitle(toQt(text));
}

void WindowToolkit::showWindow(WindowId window)
{
    ToolkitWindow* w = find(window);
    if (!w) return;
    w->show();
    w->fitToOuterSize();
    w->raise();
    if (w->testAttribute(Qt::WA_ShowWithoutActivating)) return;
    w->activateWindow();
    for (const auto& [id, widget] : w->controls) {
        if (widget->focusPolicy() == Qt::StrongFocus) {
            // With the Tab reason a line edit selects its whole text, as if the user had tabbed
            // into it.
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void WindowToolkit::raiseWindow(WindowId window)
{
    ToolkitWindow* w = find(window);
    if (!w) return;
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (w->windowState() & Qt::WindowMinimized)
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) w->activateWindow();
}

void WindowToolkit::setBackground(WindowId window, QColor color)
{
    ToolkitWindow* w = find(window);
    if (!w) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    w->update();
}

void WindowToolkit::closeWindow(WindowId window)
{
    const auto it = m_windows.find(keyOf(window));
    if (it == m_windows.end()) return;
    // Qt would destroy the owned windows with their owner behind the toolkit's back.
    std::vector<WindowId> owned;
    // The identifiers are collected first because the recursive calls erase map entries, which
    // must not happen during this loop. If A owns B and B owns C, the order of closing is C, B, A.
    // The iterator to A survives, as erasing from a map leaves other iterators valid.
    for (const auto& [key, other] : m_windows)
        if (other->parentWidget() == it->second.get()) owned.push_back(other->id());
    for (const WindowId& id : owned) closeWindow(id);
    // Otherwise a later addControl would write into a destroyed window.
    if (m_defining == it->second.get()) m_defining = nullptr;
    // Records of a window that is gone would name a window the handler cannot reach.
    m_events.forget(window);
    m_windows.erase(it);
}

QWidget* WindowToolkit::controlHandle(WindowId window, int id) const
{
    return control(window, id);
}

QWidget* WindowToolkit::windowHandle(WindowId window) const
{
    return find(window);
}

std::string WindowToolkit::readControlText(WindowId window, int id) const
{
    QWidget* widget = control(window, id);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return fromQt(line->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        QString text = edit->toPlainText();
        // All separators become LF first, so that the last step turns each break into exactly one
        // CR LF.
        text.replace(QChar::LineSeparator, '\n');
        text.replace(QChar::ParagraphSeparator, '\n');
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return fromQt(text);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) return fromQt(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return fromQt(button->text());
    if (auto* box = qobject_cast<QComboBox*>(widget)) return fromQt(box->currentText());
    return {};
}

void WindowToolkit::writeControlText(WindowId window, int id, const std::string& text)
{
    QWidget* widget = control(window, id);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(toQt(text));
        // setText leaves the cursor at the end; moving it to the start shows the beginning of a
        // text too long for the field.
        line->setCursorPosition(0);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // The document keeps CR LF between lines; a lone CR or LF is a line break too.
        QString lines = toQt(text);
        // The pairs must go first: replacing CR alone beforehand would turn one CR LF into two
        // line breaks.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace('\r', '\n');
        edit->setPlainText(lines);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(toQt(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(toQt(text));
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        if (const int entry = box->findText(toQt(text)); entry >= 0) box->setCurrentIndex(entry);
    }
}

void WindowToolkit::setCheck(WindowId window, int id, bool on)
{
    auto* button = qobject_cast<QAbstractButton*>(control(window, id));
    if (!button || !button->isCheckable()) return;
    // Radio buttons refuse to be cleared one by one; the program clears them all.
    const bool exclusive = button->autoExclusive();
    // With the flag off, checking a button does not clear its neighbours either; restoring it
    // afterwards makes them exclude each other again for clicks.
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(exclusive);
}

bool WindowToolkit::isChecked(WindowId window, int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(control(window, id));
    return button && button->isChecked();
}

void WindowToolkit::setScrollRange(WindowId window, int id, int minimum, int maximum)
{
    if (auto* bar = qobject_cast<QScrollBar*>(control(window, id))) bar->setRange(minimum, maximum);
}

void WindowToolkit::setScrollPosition(WindowId window, int id, int position)
{
    // Qt limits the value to the current range, so the range must be set first: with 0 to 10,
    // position 15 becomes 10.
    if (auto* bar = qobject_cast<QScrollBar*>(control(window, id))) bar->setValue(position);
}

int WindowToolkit::scrollPosition(WindowId window, int id) const
{
    auto* bar = qobject_cast<QScrollBar*>(control(window, id));
    return bar ? bar->value() : 0;
}

void WindowToolkit::setWindowScrollRange(WindowId window, Orientation orientation, int minimum,
                                         int maximum)
{
    // Dialogs return nullptr from scrollBar, so the call does nothing for them.
    ToolkitWindow* w = find(window);
    if (QScrollBar* bar = w ? w->scrollBar(orientation) : nullptr) {
        bar->setRange(minimum, maximum);
        bar->setPageStep(10);
    }
}

void WindowToolkit::setWindowScrollPosition(WindowId window, Orientation orientation, int position)
{
    ToolkitWindow* w = find(window);
    if (QScrollBar* bar = w ? w->scrollBar(orientation) : nullptr) bar->setValue(position);
}

int WindowToolkit::windowScrollPosition(WindowId window, Orientation orientation) const
{
    ToolkitWindow* w = find(window);
    QScrollBar* bar = w ? w->scrollBar(orientation) : nullptr;
    return bar ? bar->value() : 0;
}

QImage* WindowToolkit::backingImage(WindowId window)
{
    auto* plain = dynamic_cast<PlainWindow*>(find(window));
    if (!plain) return nullptr;
    QImage& image = plain->canvas()->image;
    // An image with a zero side would be null and could not be drawn on; a canvas of 0 by 50 gets
    // an image of 1 by 50.
    const QSize size = plain->canvas()->size().expandedTo(QSize(1, 1));
    // Allocates only when the size changed. The pointer returned refers to the canvas's own member
    // and is valid until the window closes.
    if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return &image;
}

const QImage* WindowToolkit::drawnImage(WindowId window) const
{
    auto* plain = dynamic_cast<PlainWindow*>(find(window));
    return plain ? &plain->canvas()->image : nullptr;
}

void WindowToolkit::presentBackingImage(WindowId window)
{
    // update only schedules a paint; the drawing appears once events are processed, in the main
    // loop or through repaintNow.
    if (auto* plain = dynamic_cast<PlainWindow*>(find(window))) plain->canvas()->update();
}

void WindowToolkit::repaintNow()
{
    // Paint and expose events only: user input waits for the handler to finish.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int WindowToolkit::alertBox(AlertIcon icon, const std::string& text, int defaultButton,
                            const std::string& buttons)
{
    const AlertRequest request{icon, text, defaultButton, buttons};
    if (m_hook) {
        // An empty optional means the hook declines, and the real box is shown.
        if (const std::optional<int> answer = m_hook->answerAlert(request)) return *answer;
    }
    return showAlertBox(m_alertTitle, icon, text, defaultButton, buttons);
}

std::string WindowToolkit::selectFile(const std::string& pattern, const std::string& proposal,
                                      document::FilePurpose purpose)
{
    const FileRequest request{pattern, proposal, purpose};
    if (m_hook) {
        // An empty string from the hook still counts as an answer and reads as cancelled; only an
        // empty optional leads to the real selector.
        if (std::optional<std::string> answer = m_hook->answerFileSelect(request)) return *answer;
    }
    return showFileSelector(pattern, proposal, purpose);
}

EventRecord WindowToolkit::nextEvent()
{
    return m_events.next();
}

EventRecord WindowToolkit::pollEvent()
{
    return m_events.poll();
}

void WindowToolkit::interruptWait()
{
    m_events.interruptWait();
}

void WindowToolkit::post(EventRecord record)
{
    m_events.post(record);
}

void WindowToolkit::postRedraw(WindowId window)
{
    m_events.postRedraw(window);
}

}  // namespace ui
