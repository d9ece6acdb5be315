#pragma once
// Drawing helpers of the A5 planner pages: texts turned by 270 degrees on the upper half of
// an A4 portrait sheet, and the ruling and marks that the month, day and register pages share.
#include "layouts/layout_canvas.h"

namespace layouts::planner {

// Which of the 28 ruling lines take the 2-pixel pen; all others take 1 pixel.
enum class Ruling { Thin, HeavyEveryFourth, HeavyEverySeventh };

// Selects the document's headline or text face, `height` in tenths of a millimetre,
// `weight` 400, 700 or 800, turned by 270 degrees (escapement and orientation 2700).
void selectTurnedFont(const LayoutCanvas& c, Face face, int height, int weight);

// 28 lines across the page at x = 1850 - 60 i (i = 1..28, x = 1790 down to 170), each
// from y = 200 to 1300; leaves the pen of the last line selected.
void drawRuling(const LayoutCanvas& c, Ruling ruling);
// The corner of the A5 page on the cut line (y = 1485) and the punch mark in the middle
// of the binding edge, in black with a pen of `penWidth` pixels.
void drawPageMarks(const LayoutCanvas& c, int penWidth);
// The 6-pixel rule at x = 1870 that closes the page header.
void drawHeaderRule(const LayoutCanvas& c);

}  // namespace layouts::planner
