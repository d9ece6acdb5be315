#pragma once
// The brush behind a fill number of the drawing surface, in the current colour.
#include <QBrush>
#include <QColor>

namespace output::qt {

// 0 and 49 and above: solid in `colour`. 1..36: 8x8 ordered-dither patterns, from
// almost solid (1) to almost empty (36), clear bits in `colour`, set bits white.
// 37..42: the stock brushes white, light grey, grey, dark grey, black, hollow.
// 43..48: hatches horizontal, vertical, "\\", "//", cross, diagonal cross in `colour`
// on a transparent ground. Negative numbers are solid.
QBrush fillBrush(int fill, const QColor& colour);

}  // namespace output::qt
