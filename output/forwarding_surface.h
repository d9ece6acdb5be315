#pragma once
// A drawing surface that hands every call to another one: the print run's current
// target, and the printers' documents that own the device behind a spooler document.
#include "output/drawing_surface.h"

namespace output {

class ForwardingSurface : public DrawingSurface {
public:
    void drawText(int x, int y, std::string_view text) override { target().drawText(x, y, text); }
    int textWidth(std::string_view text) override { return target().textWidth(text); }
    void drawLine(int x1, int y1, int x2, int y2) override { target().drawLine(x1, y1, x2, y2); }
    void drawBox(int x1, int y1, int x2, int y2) override { target().drawBox(x1, y1, x2, y2); }
    void fillBox(int x1, int y1, int x2, int y2) override { target().fillBox(x1, y1, x2, y2); }
    void drawPolygon(std::span<const DevicePoint> points) override { target().drawPolygon(points); }
    PictureOutcome drawPicture(const PictureData& picture, int x, int y, int width,
                               int height) override
    {
        return target().drawPicture(picture, x, y, width, height);
    }
    void markTrimArea(int x1, int y1, int x2, int y2) override
    {
        target().markTrimArea(x1, y1, x2, y2);
    }
    void setColor(Rgb color) override { target().setColor(color); }
    void setPen(int width, int style = 0) override { target().setPen(width, style); }
    void setFont(const FontDescription& font) override { target().setFont(font); }
    void selectStockFont() override { target().selectStockFont(); }
    void setFill(int fill) override { target().setFill(fill); }
    DeviceCaps deviceCaps() const override { return target().deviceCaps(); }
    void startDocument(std::string_view name) override { target().startDocument(name); }
    void newFrame() override { target().newFrame(); }
    void endDocument() override { target().endDocument(); }

protected:
    // The surface that does the drawing; it lives as long as this one.
    virtual DrawingSurface& target() const = 0;
};

}  // namespace output
