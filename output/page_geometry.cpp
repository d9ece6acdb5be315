#include "output/page_geometry.h"

#include "core/number_text.h"
#include "document/calendar_document.h"

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// The planners print on the upper half of the A4 sheet, an A5 page 148 mm high.
bool isPlanner(int layoutKind)
{
    return layoutKind == document::WeekPlanner || layoutKind == document::FourDayPlanner ||
           layoutKind == document::DayPlanner;
}

}  // namespace

// Truncation toward zero. A value beyond DeviceLimit (a printer that reports a zero
// paper size makes the scales infinite, an absurd alignment or paper size from a file)
// is held there instead of being undefined; NaN gives 0.
int PageGeometry::toDeviceX(double x) const
{
    return deviceUnits(x * scaleX + offsetX);
}

int PageGeometry::toDeviceY(double y) const
{
    return deviceUnits(y * scaleY + offsetY);
}

int PageGeometry::fontHeight(double h) const
{
    return deviceUnits(h * scaleY);
}

int deviceUnits(double value)
{
    if (std::isnan(value)) return 0;
    return core::truncateToInt(
        std::clamp(value, -static_cast<double>(DeviceLimit), static_cast<double>(DeviceLimit)));
}

PageGeometry printerGeometry(const DeviceCaps& caps, const document::CalendarDocument& doc)
{
    PageGeometry g;
    g.scaleX = caps.horzRes / caps.horzSizeMm / 10;
    g.scaleY = caps.vertRes / caps.vertSizeMm / 10;
    // One alignment step is one millimetre; 25 is the neutral position.
    g.offsetX = (doc.horizontalAlignment - 25) * g.scaleX * 10;
    g.offsetY = (doc.verticalAlignment - 25) * g.scaleY * 10;
    return g;
}

void applyCustomFormat(PageGeometry& geometry, const document::CalendarDocument& doc)
{
    if (!doc.customPageFormat()) return;
    const double width = core::numberFromText(doc.slot(document::CustomPageWidthSlot));
    const double height = core::numberFromText(doc.slot(document::CustomPageHeightSlot));
    if (!(width > 0 && height > 0)) return;
    const double nominalHeight = isPlanner(doc.layoutKindOf()) ? 148 : 297;
    // Only the scales stretch; the alignment offsets stay in true millimetres.
    geometry.scaleX = geometry.scaleX * width / 210;
    geometry.scaleY = geometry.scaleY * height / nominalHeight;
}

PageGeometry previewGeometry(const DeviceCaps& caps, int zoom)
{
    // Zoom 1 draws the page at two thirds of its size, 2 at four thirds, 3 at double.
    PageGeometry g;
    g.scaleX = (caps.horzRes / caps.horzSizeMm) * zoom / 15;
    g.scaleY = (caps.vertRes / caps.vertSizeMm) * zoom / 15;
    return g;
}

void applyPreviewScroll(PageGeometry& geometry, int scrollH, int scrollV)
{
    geometry.offsetX = -static_cast<double>(PreviewScrollStepPixels) * scrollH;
    geometry.offsetY = -static_cast<double>(PreviewScrollStepPixels) * scrollV;
}

int scrollPreview(int position, ScrollAction action, int thumbPosition, int range)
{
    switch (action) {
    case ScrollAction::LineUp: position -= 1; break;
    case ScrollAction::LineDown: position += 1; break;
    case ScrollAction::PageUp: position -= 10; break;
    case ScrollAction::PageDown: position += 10; break;
    case ScrollAction::ThumbPosition: position = thumbPosition; break;
    }
    // Upper bound first, then 0: a negative range ends at 0.
    position = std::min(position, range);
    return std::max(position, 0);
}

}  // namespace output
