#pragma once
// The resolution that both printers, the PDF printer and the system printer, present to
// the layouts.
namespace output::qt {

// Pens are device pixels, and the layouts were drawn for 300-dpi printers: a 1-pixel
// rule is 0.085 mm there and the planners' borders are told from their ruling by it. A
// device that could do more (a 600-dpi PDF, a 1200-dpi print queue) is addressed at 300
// dots per inch all the same, so that every printer draws the lines equally thick.
inline constexpr int PrinterDotsPerInch = 300;

}  // namespace output::qt
