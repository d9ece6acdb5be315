#include "ui/control_factory.h"

#include "ui/qt_text.h"
#include "ui/toolkit_widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace ui {

namespace {

// A one-line edit takes at most this many characters; typing beyond it is refused.
constexpr int MaxEditLength = 31999;

// Check boxes and radio buttons answer a click anywhere in their rectangle, not only on
// the box and the caption: the narrow captions of the dialogs would be hard to hit.
template <typename Button>
class WholeAreaButton final : public Button {
public:
    WholeAreaButton(const QString& text, QWidget* parent) : Button(text, parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

void postActivated(WindowToolkit& toolkit, WindowId window, int id)
{
    EventRecord record = recordFor(EventKind::ControlActivated, CommandMessage, window);
    record.controlId = id;
    toolkit.post(record);
}

QWidget* makeButton(WindowToolkit& toolkit, ToolkitWindow& window, const QString& text, int id,
                    std::uint32_t styleBits)
{
    QAbstractButton* button = nullptr;
    switch (styleBits & style::ButtonKindMask) {
    case style::AutoCheckBox: button = new WholeAreaButton<QCheckBox>(text, &window); break;
    case style::AutoRadioButton: button = new WholeAreaButton<QRadioButton>(text, &window); break;
    default: button = new QPushButton(text, &window); break;
    }
    const WindowId windowId = window.id();
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&toolkit, windowId, id] { postActivated(toolkit, windowId, id); });
    return button;
}

QWidget* makeComboBox(WindowToolkit& toolkit, ToolkitWindow& window, const QString& entries, int id)
{
    auto* box = new QComboBox(&window);
    box->addItems(entries.split('|'));
    // The list that drops down is as wide as its longest entry, whatever the box's width.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth());
    const WindowId windowId = window.id();
    QObject::connect(box, &QComboBox::activated, box,
                     [&toolkit, windowId, id] { postActivated(toolkit, windowId, id); });
    return box;
}

QWidget* makeEdit(ToolkitWindow& window, const QString& text, std::uint32_t styleBits)
{
    if (styleBits & style::EditMultiLine) {
        auto* edit = new LineBreakEdit(&window);
        edit->setPlainText(text);
        if (!(styleBits & style::Border)) edit->setFrameShape(QFrame::NoFrame);
        edit->setVerticalScrollBarPolicy(
            (styleBits & style::VerticalScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        return edit;
    }
    auto* edit = new QLineEdit(text, &window);
    edit->setFrame((styleBits & style::Border) != 0);
    edit->setMaxLength(MaxEditLength);
    if (styleBits & style::EditRight) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QWidget* makeStatic(ToolkitWindow& window, const QString& text)
{
    auto* label = new QLabel(text, &window);
    label->setTextFormat(Qt::PlainText);
    // A plain static breaks its text at word boundaries and starts at the top left.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* makeScrollBar(WindowToolkit& toolkit, ToolkitWindow& window, int id,
                       std::uint32_t styleBits)
{
    auto* bar = new QScrollBar(
        (styleBits & style::ScrollBarVertical) ? Qt::Vertical : Qt::Horizontal, &window);
    bar->setPageStep(10);
    connectScrollBar(toolkit, bar, window.id(), id);
    return bar;
}

}  // namespace

Qt::WindowFlags windowFlagsFor(unsigned frameFlags)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    // A window without a frame only informs (the status window): it leaves the focus
    // where the user works.
    if (!(frameFlags & frame::Caption))
        return flags | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    flags |= Qt::WindowTitleHint;
    if (frameFlags & frame::SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frameFlags & frame::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (frameFlags & frame::MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QWidget* makeControl(WindowToolkit& toolkit, ToolkitWindow& window, const std::string& text, int id,
                     ControlClass controlClass, std::uint32_t styleBits)
{
    const QString caption = toQt(text);
    switch (controlClass) {
    case ControlClass::Static: return makeStatic(window, caption);
    case ControlClass::Button: return makeButton(toolkit, window, caption, id, styleBits);
    case ControlClass::Edit: return makeEdit(window, caption, styleBits);
    case ControlClass::ScrollBar: return makeScrollBar(toolkit, window, id, styleBits);
    case ControlClass::ComboBox: return makeComboBox(toolkit, window, caption, id);
    }
    return makeStatic(window, caption);
}

}  // namespace ui
