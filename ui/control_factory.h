#pragma once
// The controls of the toolkit's dialog windows as Qt widgets, and the frames of its
// windows as Qt's window flags.
#include "ui/window_toolkit.h"

#include <Qt>

#include <cstdint>
#include <string>

class QWidget;

namespace ui {

class ToolkitWindow;

// The Qt window flags for a window's frame options (frame:: bits: caption, system menu,
// border, minimise and maximise boxes).
Qt::WindowFlags windowFlagsFor(unsigned frameFlags);

// A control of `controlClass` with its style bits (style::), child of `window`, whose
// user actions become event records of `toolkit` naming `id`. `text` is the caption, the
// edit's contents or the combo box's entries separated by "|".
QWidget* makeControl(WindowToolkit& toolkit, ToolkitWindow& window, const std::string& text, int id,
                     ControlClass controlClass, std::uint32_t styleBits);

}  // namespace ui
