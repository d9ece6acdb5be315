/*
 * Turns drawing requests in layout units into surface calls in device units. Points go through the
 * run's geometry, but text widths come from the surface already in device units, so aligned text
 * is shifted only after its anchor is converted. The surface keeps the font between calls, so set
 * it before any text placed by its width.
 */
#include "layouts/layout_canvas.h"

#include "document/calendar_document.h"

namespace layouts {

// The desk calendar measures the whole BiorhythmLegend and then sets these pieces one after
// another, so their order and texts must match it to end at the frame.
const std::array<TextPiece, 5> BiorhythmLegendPieces{{
    {document::BiorhythmCaption, output::Black},
    {document::BiorhythmBodyLabel, output::Red},
    {document::BiorhythmFeelingLabel, output::Green},
    {document::BiorhythmIntellectLabel, output::Blue},
    {document::BiorhythmSensitivityLabel, output::Magenta},
}};

LayoutCanvas::LayoutCanvas(output::PrintRun& printRun)
    : run(printRun), surface(printRun.surface()), doc(printRun.document)
{}

// Callers unpack the three texts by position, so this order matters. The holiday setting is not
// applied here; the caller checks it.
DayTexts LayoutCanvas::dayTexts(int day, int month) const
{
    return {run.dayInfo(day, month), run.holiday(day, month), run.observance(day, month)};
}

int LayoutCanvas::x(double layoutX) const
{
    return run.geometry.toDeviceX(layoutX);
}

int LayoutCanvas::y(double layoutY) const
{
    return run.geometry.toDeviceY(layoutY);
}

void LayoutCanvas::line(double x1, double y1, double x2, double y2) const
{
    surface.drawLine(x(x1), y(y1), x(x2), y(y2));
}

void LayoutCanvas::box(double x1, double y1, double x2, double y2) const
{
    surface.drawBox(x(x1), y(y1), x(x2), y(y2));
}

void LayoutCanvas::filledBox(double x1, double y1, double x2, double y2) const
{
    surface.fillBox(x(x1), y(y1), x(x2), y(y2));
}

void LayoutCanvas::trimArea(double x1, double y1, double x2, double y2) const
{
    surface.markTrimArea(x(x1), y(y1), x(x2), y(y2));
}

void LayoutCanvas::font(Face face, double height, int weight, output::Rotation rotation) const
{
    const std::string& faceName = face == Face::Headline ? doc.headlineFontFace : doc.textFontFace;
    surface.setFont({run.geometry.fontHeight(height), rotation, rotation, weight, faceName});
}

// Without colour printing everything becomes black. Colours set directly on the surface bypass
// this.
void LayoutCanvas::colour(output::Rgb colour) const
{
    surface.setColor(doc.colourPrint() ? colour : output::Black);
}

namespace {

// The device position `distance` units before `position`, held like every device
// coordinate: a text as wide as a surface can measure cannot overflow it.
int before(int position, int distance)
{
    return output::deviceUnits(static_cast<double>(position) - static_cast<double>(distance));
}

}  // namespace

void LayoutCanvas::text(double x0, double y0, std::string_view content) const
{
    surface.drawText(x(x0), y(y0), content);
}

void LayoutCanvas::textEndingAtX(double end, double y0, std::string_view content) const
{
    surface.drawText(before(x(end), surface.textWidth(content)), y(y0), content);
}

// Half of an odd width is cut down: a width of 101 around device position 500 starts at 450.
void LayoutCanvas::textCentredOnX(double middle, double y0, std::string_view content) const
{
    surface.drawText(before(x(middle), surface.textWidth(content) / 2), y(y0), content);
}

// Fits text turned to run toward larger y, since the width is taken off y.
void LayoutCanvas::textEndingAtY(double x0, double end, std::string_view content) const
{
    surface.drawText(x(x0), before(y(end), surface.textWidth(content)), content);
}

void LayoutCanvas::textCentredOnY(double x0, double middle, std::string_view content) const
{
    surface.drawText(x(x0), before(y(middle), surface.textWidth(content) / 2), content);
}

// Unlike x0, startY is already in device units. Piece colours ignore the colour setting, and the
// last one stays set.
void LayoutCanvas::piecesDown(double x0, int startY, std::span<const TextPiece> pieces) const
{
    int pieceY = startY;
    for (const TextPiece& piece : pieces) {
        surface.setColor(piece.colour);
        surface.drawText(x(x0), pieceY, piece.text);
        // From 100, widths of 40 and 60 put the pieces at 100 and 140.
        pieceY = output::deviceUnits(static_cast<double>(pieceY) + surface.textWidth(piece.text));
    }
}

}  // namespace layouts
