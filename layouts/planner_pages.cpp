#include "layouts/planner_pages.h"

namespace layouts::planner {

void selectTurnedFont(const LayoutCanvas& c, Face face, int height, int weight)
{
    // The stock font goes in first so that the previous font is never in use while it is
    // replaced; only one created font exists at a time.
    c.surface.selectStockFont();
    c.font(face, height, weight, output::RunningDown);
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

void drawRuling(const LayoutCanvas& c, Ruling ruling)
{
    for (int i = 1; i <= 28; ++i) {
        c.surface.setPen(rulingPen(ruling, i));
        const int x = 1850 - 60 * i;
        c.line(x, 200, x, 1300);
    }
}

void drawPageMarks(const LayoutCanvas& c, int penWidth)
{
    c.surface.setColor(output::Black);
    c.surface.setPen(penWidth);
    c.line(1900, 1485, 2100, 1485);
    c.line(2100, 1285, 2100, 1485);
    c.line(1050, 120, 1050, 150);
}

void drawHeaderRule(const LayoutCanvas& c)
{
    c.surface.setPen(6);
    c.line(1870, 200, 1870, 1300);
}

}  // namespace layouts::planner
