#pragma once
// Layout coordinates (tenths of a millimetre on an A4 portrait sheet) to device units.
#include "output/drawing_surface.h"

namespace document {
class CalendarDocument;
}

namespace output {

// The largest device coordinate or font height a conversion gives (about 2.8 km at
// 600 dots per inch): far beyond any sheet, and small enough that the renderers may add
// a few dozen such values without overflowing an int.
inline constexpr int DeviceLimit = 1 << 26;

// truncate(value) held to -DeviceLimit..DeviceLimit; NaN gives 0.
int deviceUnits(double value);

struct PageGeometry {
    double scaleX = 1;  // device units per tenth of a millimetre
    double scaleY = 1;
    double offsetX = 0;  // device units
    double offsetY = 0;

    // truncate(x * scaleX + offsetX), toward zero, held by deviceUnits.
    int toDeviceX(double x) const;
    int toDeviceY(double y) const;
    // Font cell height for a layout height h: truncate(h * scaleY).
    int fontHeight(double h) const;
};

// Printer scales from the printable area, alignment offsets ((value - 25) mm).
PageGeometry printerGeometry(const DeviceCaps& caps, const document::CalendarDocument& doc);
// Stretches the scales to the custom paper format when it is chosen and both sizes are
// positive (against 148 mm high for the planners 8..10, 297 mm otherwise).
void applyCustomFormat(PageGeometry& geometry, const document::CalendarDocument& doc);

// Preview zoom 1, 2 or 3 and the preview's scroll positions.
inline constexpr int PreviewScrollRangeX = 640;
inline constexpr int PreviewScrollRangeY = 400;
inline constexpr int PreviewScrollStepPixels = 30;
PageGeometry previewGeometry(const DeviceCaps& caps, int zoom);
void applyPreviewScroll(PageGeometry& geometry, int scrollH, int scrollV);

// What the preview window shows: its zoom (1, 2 or 3: 100, 200 or 300 per cent) and its
// scroll positions (0..PreviewScrollRangeX and 0..PreviewScrollRangeY).
struct PreviewView {
    int zoom = 1;
    int scrollH = 0;
    int scrollV = 0;
};

enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, ThumbPosition };
// New scroll position after an action, clamped to 0..range (upper bound first).
int scrollPreview(int position, ScrollAction action, int thumbPosition, int range);

}  // namespace output
