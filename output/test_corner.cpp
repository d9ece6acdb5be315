#include "output/test_corner.h"

namespace output {

core::Outcome printTestCorner(PrintRun& run)
{
    run.resetOutcome();
    // The custom paper format is deliberately left out: the corner checks the alignment.
    run.openJob();
    DrawingSurface& s = run.surface();
    const PageGeometry& g = run.geometry;
    s.selectStockFont();
    s.setPen(1, 0);
    s.drawLine(g.toDeviceX(200), g.toDeviceY(200), g.toDeviceX(400), g.toDeviceY(200));
    s.drawLine(g.toDeviceX(200), g.toDeviceY(200), g.toDeviceX(200), g.toDeviceY(400));
    // The instructions are placed by scale alone, so they stay put while the corner moves
    // with the alignment and the user sees the shift against them.
    const PageGeometry unshifted{g.scaleX, g.scaleY, 0, 0};
    const int textX = unshifted.toDeviceX(500);
    s.drawText(textX, unshifted.toDeviceY(500), "Testecke 2 cm von oben und 2 cm von links");
    s.drawText(textX, unshifted.toDeviceY(600), "Bei verschobenem Ausdruck neu ausrichten!");
    s.newFrame();
    run.closeJob();
    return run.outcome();
}

}  // namespace output
