#pragma once
// Device capabilities that make one device unit one tenth of a millimetre, so that a test
// reads the drawing calls of a layout in layout coordinates.
#include "output/drawing_surface.h"

namespace testing_support {

// Preview scale = pixels per mm * zoom / 15: 15 pixels per mm at zoom 1 gives 1.0.
inline constexpr output::DeviceCaps UnitPreviewCaps{210, 297, 3150, 4455};
// Printer scale = pixels per mm / 10: 10 pixels per mm gives 1.0.
inline constexpr output::DeviceCaps UnitPrinterCaps{210, 297, 2100, 2970};

}  // namespace testing_support
