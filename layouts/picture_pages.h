#pragma once
// What the two picture layouts share: texts centred or ended on the unrounded device
// position, the choice of a day's one text, the biorhythm legend in a row, the cover.
#include "layouts/layout_canvas.h"
#include "layouts/month_picture.h"

#include <string>
#include <string_view>

namespace layouts::picture_pages {

// x * scaleX + offsetX minus half (centred) or all (ending) of the text's width, then
// truncated toward zero; y as ever.
void textCentredOn(const LayoutCanvas& c, double x, double y, std::string_view text);
void textEndingAt(const LayoutCanvas& c, double x, double y, std::string_view text);

// Moves the page origin by layout units (the grid and the right strip do this).
void moveOrigin(const LayoutCanvas& c, double layoutX, double layoutY);

// A day's number is red (with colour printing) and extra bold on Sundays and printed
// holidays. The one text a day line shows: the day info first, then (with holiday
// printing) the holiday, then the observance.
bool isRedDay(const LayoutCanvas& c, const DayTexts& texts, const core::WeekdayResult& weekday);
// Sets the colour of the text that is to be shown and returns it; empty when none.
std::string_view shownTextOf(const LayoutCanvas& c, const DayTexts& texts);

// The legend at device x `startX`: the five coloured pieces one after another with
// colour printing, the whole legend in black without.
void legendFrom(const LayoutCanvas& c, int startX, double y);

// The four biorhythm bars of a day, standing on `baseY` at xs firstX, +10, +20, +30.
void biorhythmBars(const LayoutCanvas& c, int day, int month, double firstX, double baseY, int pen);

// The cover: headline and year, centred on x `middle`, then the page end.
void coverPage(const LayoutCanvas& c, double middle, double headlineHeight, double yearHeight);

// The start of each copy: the week counter from 0, black, on the printer the headline
// font and the cover when the run asks for one (month range from 0); then the month
// range widened to 1..12 where it is unset or out of range. The widened range stays for
// the rest of the run, so only the first copy has a cover.
void beginCopy(const LayoutCanvas& c, double middle, double headlineHeight, double yearHeight);

// A whole picture-layout run: `drawCopy` once per copy, with the run's picture store
// (or one of its own when the caller keeps none), the run marked busy meanwhile.
void renderCopies(output::PrintRun& run, void (*drawCopy)(const LayoutCanvas&, MonthPicture&));

}  // namespace layouts::picture_pages
