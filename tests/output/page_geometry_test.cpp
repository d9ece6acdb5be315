#include "output/page_geometry.h"

#include "document/calendar_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using document::CalendarDocument;
using output::DeviceCaps;
using output::PageGeometry;
using output::ScrollAction;

// A 300 dpi printer whose printable area is a full A4 sheet.
constexpr DeviceCaps Printer300{210, 297, 2480, 3508};
// A screen of 4 pixels per millimetre.
constexpr DeviceCaps Screen{320, 240, 1280, 960};

struct AlignmentCase {
    const char* name;
    double horizontal;
    double vertical;
    int deviceX200;
    int deviceY200;
};

TEST(PrinterGeometry, ScalesFromPrintableAreaAndShiftsByAlignment)
{
    const AlignmentCase cases[] = {
        // neutral: 200 * 1.18095 = 236.19 is cut to 236
        {"neutral", 25, 25, 236, 236},
        // 10 mm to the right: 118.09 device units more
        {"right 10 mm", 35, 25, 354, 236},
        // 24 mm up: 236.23 - 283.47 = -47.24 is truncated toward zero, not floored
        {"up 24 mm", 25, 1, 236, -47},
        // the far end of the range: 25 mm right and down
        {"right and down 25 mm", 50, 50, 531, 531},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarDocument doc;
        doc.horizontalAlignment = c.horizontal;
        doc.verticalAlignment = c.vertical;
        const PageGeometry g = output::printerGeometry(Printer300, doc);
        EXPECT_NEAR(g.scaleX, 1.1809523809, 1e-9);
        EXPECT_NEAR(g.scaleY, 1.1811447811, 1e-9);
        EXPECT_NEAR(g.offsetX, (c.horizontal - 25) * 11.809523809, 1e-6);
        EXPECT_EQ(g.toDeviceX(200), c.deviceX200);
        EXPECT_EQ(g.toDeviceY(200), c.deviceY200);
    }
}

TEST(PrinterGeometry, FontHeightUsesTheVerticalScaleWithoutOffset)
{
    CalendarDocument doc;
    doc.verticalAlignment = 40;
    const PageGeometry g = output::printerGeometry(Printer300, doc);
    EXPECT_EQ(g.fontHeight(32), 37);    // 37.8
    EXPECT_EQ(g.fontHeight(140), 165);  // 165.36
}

TEST(PageGeometry, OutOfRangeValuesSaturateInsteadOfOverflowing)
{
    // A printer that reports a zero paper size gives infinite scales. The values are held
    // well inside the int range: held at INT_MAX, the renderers' next sum overflowed.
    const PageGeometry g = output::printerGeometry({0, 0, 2480, 3508}, CalendarDocument{});
    EXPECT_EQ(g.fontHeight(32), output::DeviceLimit);
    const PageGeometry nan{std::nan(""), 1, 0, 0};
    EXPECT_EQ(nan.toDeviceX(10), 0);
    // An alignment far outside the scroll range (set in code; a file's is held on loading).
    CalendarDocument doc;
    doc.horizontalAlignment = -1e10;
    doc.verticalAlignment = 1e300;
    const PageGeometry far = output::printerGeometry(Printer300, doc);
    EXPECT_EQ(far.toDeviceX(2100), -output::DeviceLimit);
    EXPECT_EQ(far.toDeviceY(0), output::DeviceLimit);
    EXPECT_LT(static_cast<long long>(far.toDeviceY(0)) * 30, std::numeric_limits<int>::max());
}

struct FormatCase {
    const char* name;
    std::string choice;
    std::string width;
    std::string height;
    std::string layout;
    double factorX;
    double factorY;
};

TEST(CustomFormat, StretchesScalesOnlyForAValidCustomFormat)
{
    const FormatCase cases[] = {
        // half of A4 both ways halves both scales
        {"half A4", "eigen", "105", "148.5", "1", 0.5, 0.5},
        // the planners measure height against their A5 page of 148 mm
        {"planner half A5", "eigen", "105", "74", "8", 0.5, 0.5},
        {"planner on A4", "eigen", "210", "296", "10", 1, 2},
        // layout 4 is no planner: 297 mm
        {"picture calendar", "eigen", "210", "148.5", "4", 1, 0.5},
        // a size of 0, an empty text or a negative value leaves the standard scale
        {"zero width", "eigen", "0", "148.5", "1", 1, 1},
        {"empty height", "eigen", "105", "", "1", 1, 1},
        {"negative height", "eigen", "105", "-3", "1", 1, 1},
        // only exactly "eigen" chooses the custom format
        {"standard format", "Format DIN A4", "105", "148.5", "1", 1, 1},
        {"capitalised", "Eigen", "105", "148.5", "1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarDocument doc;
        doc.horizontalAlignment = 30;
        doc.verticalAlignment = 20;
        doc.setSlot(document::PageFormatChoiceSlot, c.choice);
        doc.setSlot(document::CustomPageWidthSlot, c.width);
        doc.setSlot(document::CustomPageHeightSlot, c.height);
        doc.setSlot(document::LayoutNumberTextSlot, c.layout);
        const PageGeometry standard = output::printerGeometry(Printer300, doc);
        PageGeometry g = standard;
        output::applyCustomFormat(g, doc);
        EXPECT_DOUBLE_EQ(g.scaleX, standard.scaleX * c.factorX);
        EXPECT_DOUBLE_EQ(g.scaleY, standard.scaleY * c.factorY);
        // the alignment stays in true millimetres
        EXPECT_DOUBLE_EQ(g.offsetX, standard.offsetX);
        EXPECT_DOUBLE_EQ(g.offsetY, standard.offsetY);
    }
}

TEST(PreviewGeometry, ZoomScalesTheScreenResolutionAndScrollShiftsBy30Pixels)
{
    struct Case {
        int zoom;
        int x201;  // 201 * 4 * zoom / 15
    };
    const Case cases[] = {{1, 53}, {2, 107}, {3, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        const PageGeometry g = output::previewGeometry(Screen, c.zoom);
        EXPECT_DOUBLE_EQ(g.offsetX, 0);
        EXPECT_DOUBLE_EQ(g.offsetY, 0);
        EXPECT_EQ(g.toDeviceX(201), c.x201);
        EXPECT_EQ(g.toDeviceY(201), c.x201);
    }

    PageGeometry scrolled = output::previewGeometry(Screen, 1);
    output::applyPreviewScroll(scrolled, 2, 3);
    EXPECT_DOUBLE_EQ(scrolled.offsetX, -60);
    EXPECT_DOUBLE_EQ(scrolled.offsetY, -90);
    // 26.67 - 60 = -33.33 is cut toward zero
    EXPECT_EQ(scrolled.toDeviceX(100), -33);
    EXPECT_EQ(scrolled.toDeviceY(1000), 176);  // 266.67 - 90
}

TEST(PreviewScroll, StepsAndClampsToTheRange)
{
    struct Case {
        const char* name;
        int position;
        ScrollAction action;
        int thumb;
        int range;
        int expected;
    };
    const Case cases[] = {
        {"line up", 5, ScrollAction::LineUp, 0, 400, 4},
        {"line down", 5, ScrollAction::LineDown, 0, 400, 6},
        {"page up", 25, ScrollAction::PageUp, 0, 400, 15},
        {"page down", 25, ScrollAction::PageDown, 0, 640, 35},
        {"thumb", 25, ScrollAction::ThumbPosition, 321, 640, 321},
        {"line up at the top stays 0", 0, ScrollAction::LineUp, 0, 400, 0},
        {"page up near the top stops at 0", 4, ScrollAction::PageUp, 0, 400, 0},
        {"page down near the end stops at the range", 395, ScrollAction::PageDown, 0, 400, 400},
        {"thumb beyond the range", 0, ScrollAction::ThumbPosition, 700, 640, 640},
        {"thumb below 0", 10, ScrollAction::ThumbPosition, -5, 640, 0},
        // the upper bound is applied first, so a negative range still ends at 0
        {"negative range", 10, ScrollAction::LineDown, 0, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(output::scrollPreview(c.position, c.action, c.thumb, c.range), c.expected);
    }
}

}  // namespace
