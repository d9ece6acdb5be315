// Compiled only by the test "layouts_cannot_include_the_qt_side", which expects it to
// fail: the layouts see the drawing surface, never the Qt side of the output.
#include "output/qt/printer_resolution.h"
