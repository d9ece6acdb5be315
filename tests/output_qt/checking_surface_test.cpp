#include "output/qt/checking_surface.h"
#include "output/qt/pdf_document.h"

#include <gtest/gtest.h>

namespace {

output::FontDescription font(int height, int escapement)
{
    return {height, escapement, escapement, output::Normal, "times new roman"};
}

// The boxes come from the real font at the printer's resolution: their size follows the
// advance width the layouts measure, and a turned text lies where the printer draws it.
TEST(CheckingSurface, TextBoxesFollowTheFontAndItsTurn)
{
    output::qt::CheckingSurface surface(output::qt::PdfPageCaps);
    surface.setFont(font(100, output::Upright));
    const int width = surface.textWidth("Geburtstag");
    surface.drawText(1000, 2000, "Geburtstag");
    surface.setFont(font(100, output::RunningDown));
    surface.drawText(1000, 2000, "Geburtstag");
    surface.newFrame();
    surface.setFont(font(100, output::UpsideDown));
    surface.drawText(1000, 2000, "Geburtstag");

    const auto& texts = surface.texts();
    ASSERT_EQ(texts.size(), 3u);
    const output::PixelBox upright = texts[0].box;
    EXPECT_NEAR(upright.right - upright.left, width, width / 10);
    EXPECT_GE(upright.top, 2000);  // ink starts below the cell's top
    EXPECT_LE(upright.bottom, 2100);
    // Running down: along y from the anchor, the cell toward smaller x.
    const output::PixelBox down = texts[1].box;
    EXPECT_EQ(down.bottom - down.top, upright.right - upright.left);
    EXPECT_LE(down.right, 1000);
    EXPECT_GE(down.top, 1995);
    // Upside down: left of the anchor and above it, on the second page.
    EXPECT_EQ(texts[2].page, 2);
    EXPECT_LE(texts[2].box.right, 1005);
    EXPECT_LE(texts[2].box.bottom, 2000);
}

TEST(CheckingSurface, EverySpoolerDocumentGoesToTheOneSurface)
{
    output::qt::CheckingSurface surface(output::qt::PdfPageCaps);
    output::qt::CheckingPrinter printer(surface);
    for (int document = 0; document < 2; ++document) {
        auto device = printer.openPrinter().device;
        ASSERT_TRUE(device);
        device->startDocument("MV1");
        device->setFont(font(80, output::Upright));
        device->drawText(100, 100, "Januar");
        device->newFrame();
        device->endDocument();
        EXPECT_TRUE(printer.finishDocument(*device));
    }
    ASSERT_EQ(surface.texts().size(), 2u);
    EXPECT_EQ(surface.texts()[1].page, 2);
    EXPECT_EQ(surface.deviceCaps().horzRes, output::qt::PdfPageCaps.horzRes);
}

}  // namespace
