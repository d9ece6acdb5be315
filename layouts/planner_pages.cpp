#include "layouts/planner_pages.h"

#include "document/calendar_document.h"

namespace layouts::planner {

using output::PrintRun;

void selectTurnedFont(PrintRun& run, Face face, int height, int weight)
{
    const document::CalendarDocument& doc = run.document;
    output::FontDescription font;
    font.height = run.geometry.fontHeight(height);
    font.escapement = output::RunningDown;
    font.orientation = output::RunningDown;
    font.weight = weight;
    font.faceName = face == Face::Headline ? doc.headlineFontFace : doc.textFontFace;
    // The stock font goes in first so that the previous font is never in use while it is
    // replaced; only one created font exists at a time.
    output::DrawingSurface& surface = run.surface();
    surface.selectStockFont();
    surface.setFont(font);
}

void selectColour(PrintRun& run, output::Rgb colour)
{
    run.surface().setColor(run.document.colourPrint() ? colour : output::Black);
}

void drawTurnedText(PrintRun& run, int x, int y, std::string_view text)
{
    run.surface().drawText(run.geometry.toDeviceX(x), run.geometry.toDeviceY(y), text);
}

void drawTurnedCentred(PrintRun& run, int x, int k, std::string_view text)
{
    output::DrawingSurface& surface = run.surface();
    // The text runs along +y, so its width is taken off y; the half is cut to whole units.
    const int half = surface.textWidth(text) / 2;
    surface.drawText(run.geometry.toDeviceX(x), run.geometry.toDeviceY(k) - half, text);
}

void drawTurnedEndingAt(PrintRun& run, int x, int k, std::string_view text)
{
    output::DrawingSurface& surface = run.surface();
    const int width = surface.textWidth(text);
    surface.drawText(run.geometry.toDeviceX(x), run.geometry.toDeviceY(k) - width, text);
}

void drawLayoutLine(PrintRun& run, int x1, int y1, int x2, int y2)
{
    const output::PageGeometry& g = run.geometry;
    run.surface().drawLine(g.toDeviceX(x1), g.toDeviceY(y1), g.toDeviceX(x2), g.toDeviceY(y2));
}

namespace {

int rulingPen(Ruling ruling, int line)
{
    switch (ruling) {
    case Ruling::HeavyEveryFourth: return line % 4 == 0 ? 2 : 1;
    case Ruling::HeavyEverySeventh: return line % 7 == 0 ? 2 : 1;
    case Ruling::Thin: break;
    }
    return 1;
}

}  // namespace

void drawRuling(PrintRun& run, Ruling ruling)
{
    for (int i = 1; i <= 28; ++i) {
        run.surface().setPen(rulingPen(ruling, i));
        const int x = 1850 - 60 * i;
        drawLayoutLine(run, x, 200, x, 1300);
    }
}

void drawPageMarks(PrintRun& run, int penWidth)
{
    output::DrawingSurface& surface = run.surface();
    surface.setColor(output::Black);
    surface.setPen(penWidth);
    drawLayoutLine(run, 1900, 1485, 2100, 1485);
    drawLayoutLine(run, 2100, 1285, 2100, 1485);
    drawLayoutLine(run, 1050, 120, 1050, 150);
}

void drawHeaderRule(PrintRun& run)
{
    run.surface().setPen(6);
    drawLayoutLine(run, 1870, 200, 1870, 1300);
}

}  // namespace layouts::planner
