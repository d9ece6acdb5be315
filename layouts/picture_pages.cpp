/*
 * Draws the parts common to the picture layouts and frames their run. renderCopies makes one
 * canvas and picks one picture store, then hands both to the layout's callback for each copy; that
 * callback is expected to call beginCopy before it loops over the months. The helpers change the
 * run and its surface through the const canvas, so origin, colour, pen and font carry over from
 * one call to the next.
 */
#include "layouts/picture_pages.h"

#include "document/calendar_document.h"

#include <array>

namespace layouts::picture_pages {

namespace {

// Toward zero, held to the device range like every converted coordinate.
int truncated(double value)
{
    return output::deviceUnits(value);
}

double exactX(const LayoutCanvas& c, double x)
{
    return x * c.run.geometry.scaleX + c.run.geometry.offsetX;
}

}  // namespace

void textCentredOn(const LayoutCanvas& c, double x, double y, std::string_view text)
{
    // The width is measured in the font selected at this moment, so callers must choose the font
    // first. Position and width are combined before the single truncation: 100.6 minus half of 25
    // gives 88, where truncating 100.6 first would give 87.
    c.surface.drawText(truncated(exactX(c, x) - c.surface.textWidth(text) / 2.0), c.y(y), text);
}

void textEndingAt(const LayoutCanvas& c, double x, double y, std::string_view text)
{
    c.surface.drawText(truncated(exactX(c, x) - c.surface.textWidth(text)), c.y(y), text);
}

void moveOrigin(const LayoutCanvas& c, double layoutX, double layoutY)
{
    // The shift adds to the current offset, so a caller that moves the origin for one strip must
    // save the offset and put it back.
    c.run.geometry.offsetX += layoutX * c.run.geometry.scaleX;
    c.run.geometry.offsetY += layoutY * c.run.geometry.scaleY;
}

bool isRedDay(const LayoutCanvas& c, const DayTexts& texts, const core::WeekdayResult& weekday)
{
    return (c.doc.holidayPrint() && !texts.holiday.empty()) || weekday.is(core::Sunday);
}

std::string_view shownTextOf(const LayoutCanvas& c, const DayTexts& texts)
{
    if (!texts.info.empty()) {
        c.colour(output::DayInfoBlue);
        return texts.info;
    }
    if (!c.doc.holidayPrint()) return {};
    if (!texts.holiday.empty()) {
        c.colour(output::Red);
        return texts.holiday;
    }
    // An observance sets no colour and appears in whatever the caller set before.
    return texts.observance;
}

void legendFrom(const LayoutCanvas& c, int startX, double y)
{
    const int deviceY = c.y(y);
    if (!c.doc.colourPrint()) {
        c.surface.setColor(output::Black);
        c.surface.drawText(startX, deviceY, document::BiorhythmLegend);
        return;
    }
    int x = startX;
    for (const TextPiece& piece : BiorhythmLegendPieces) {
        c.surface.setColor(piece.colour);
        c.surface.drawText(x, deviceY, piece.text);
        // Each piece starts where the measured width of the previous one ends, which needs the
        // legend's font already selected.
        x += c.surface.textWidth(piece.text);
    }
}

void biorhythmBars(const LayoutCanvas& c, int day, int month, double firstX, double baseY, int pen)
{
    static constexpr std::array<output::Rgb, 4> Colours{output::Red, output::Green, output::Blue,
                                                        output::Magenta};
    const std::array<int, 4> levels = c.run.biorhythm(day, month);
    c.surface.setPen(pen);
    for (std::size_t k = 0; k < Colours.size(); ++k) {
        c.colour(Colours[k]);
        const double x = firstX + 10.0 * static_cast<double>(k);
        // Smaller y is higher on the page: a level of 30 on base 1012 ends at 982. The pen width
        // stays set afterwards.
        c.line(x, baseY, x, baseY - levels[k]);
    }
    c.surface.setColor(output::Black);
}

void coverPage(const LayoutCanvas& c, double middle, double headlineHeight, double yearHeight)
{
    c.surface.setColor(output::Black);
    c.font(Face::Headline, headlineHeight, output::Bold);
    textCentredOn(c, middle, 450, c.doc.headline());
    c.font(Face::Text, yearHeight, output::ExtraBold);
    textCentredOn(c, middle, 1350, c.doc.calendarYearText());
    c.run.endPage();
}

void beginCopy(const LayoutCanvas& c, double middle, double headlineHeight, double yearHeight)
{
    output::PrintRun& run = c.run;
    run.weekCounter = 0;
    c.surface.setColor(output::Black);
    if (run.printing) {
        c.font(Face::Headline, headlineHeight, output::Bold);
        // This test must come before the range is widened below, which overwrites the 0 that asks
        // for a cover.
        if (run.monthFrom == 0) coverPage(c, middle, headlineHeight, yearHeight);
    }
    if (run.monthFrom < 1) run.monthFrom = 1;
    // Runs after monthFrom is settled: 0 to 0 first becomes 1 to 0, then 1 to 12.
    if (run.monthTo < run.monthFrom || run.monthTo > 12) run.monthTo = 12;
}

void renderCopies(output::PrintRun& run, void (*drawCopy)(const LayoutCanvas&, MonthPicture&))
{
    MonthPicture runOnly;
    MonthPicture& picture = monthPictureOf(run, runOnly);
    const LayoutCanvas c(run);
    run.setBusy(true);
    for (int copy = 1; copy <= run.copies(); ++copy) drawCopy(c, picture);
    run.setBusy(false);
}

}  // namespace layouts::picture_pages
