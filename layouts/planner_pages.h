#pragma once
// Drawing helpers of the A5 planner pages: texts turned by 270 degrees on the upper half of
// an A4 portrait sheet, and the ruling and marks that the month, day and register pages share.
#include "output/print_job.h"

#include <string_view>

namespace layouts::planner {

// Which of the 28 ruling lines take the 2-pixel pen; all others take 1 pixel.
enum class Ruling { Thin, HeavyEveryFourth, HeavyEverySeventh };

enum class Face { Headline, Text };

// Selects the document's headline or text face, `height` in tenths of a millimetre,
// `weight` 400, 700 or 800, turned by 270 degrees (escapement and orientation 2700).
void selectTurnedFont(output::PrintRun& run, Face face, int height, int weight);
// `colour` when colour printing is on, black otherwise.
void selectColour(output::PrintRun& run, output::Rgb colour);

// Turned text in the current font with its anchor at layout point (x, y).
void drawTurnedText(output::PrintRun& run, int x, int y, std::string_view text);
// Turned text centred on layout y = k: the anchor lies half the text width (truncated to
// whole device units) before device(k).
void drawTurnedCentred(output::PrintRun& run, int x, int k, std::string_view text);
// Turned text ending at layout y = k: the anchor lies the text width before device(k).
void drawTurnedEndingAt(output::PrintRun& run, int x, int k, std::string_view text);

// A line between two layout points in the current pen and colour.
void drawLayoutLine(output::PrintRun& run, int x1, int y1, int x2, int y2);

// 28 lines across the page at x = 1850 - 60 i (i = 1..28, x = 1790 down to 170), each
// from y = 200 to 1300; leaves the pen of the last line selected.
void drawRuling(output::PrintRun& run, Ruling ruling);
// The corner of the A5 page on the cut line (y = 1485) and the punch mark in the middle
// of the binding edge, in black with a pen of `penWidth` pixels.
void drawPageMarks(output::PrintRun& run, int penWidth);
// The 6-pixel rule at x = 1870 that closes the page header.
void drawHeaderRule(output::PrintRun& run);

}  // namespace layouts::planner
