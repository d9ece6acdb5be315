#pragma once
// A drawing surface that draws nothing: the window of a print run that only goes to a
// printer, and where the rest of a run goes once its printer has failed.
#include "output/drawing_surface.h"
#include "output/page_geometry.h"

#include <algorithm>

namespace output {

// Measures text like the recording surface (half the font height per character) and
// is sized like an A4 page at 300 dpi, so that a run's geometry stays ordinary.
class DiscardingSurface final : public DrawingSurface {
public:
    void drawText(int, int, std::string_view) override {}
    int textWidth(std::string_view text) override
    {
        long long n = 0;
        for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
        // Held like a device coordinate: a long text in a huge font cannot overflow.
        const long long width = n * m_fontHeight / 2;
        return static_cast<int>(std::clamp<long long>(width, -DeviceLimit, DeviceLimit));
    }
    void drawLine(int, int, int, int) override {}
    void drawBox(int, int, int, int) override {}
    void fillBox(int, int, int, int) override {}
    void drawPolygon(std::span<const DevicePoint>) override {}
    PictureOutcome drawPicture(const PictureData&, int, int, int, int) override
    {
        return PictureOutcome::Drawn;
    }
    void setColor(Rgb) override {}
    void setPen(int, int) override {}
    void setFont(const FontDescription& font) override { m_fontHeight = font.height; }
    void selectStockFont() override { m_fontHeight = 16; }
    void setFill(int) override {}
    DeviceCaps deviceCaps() const override { return {210, 297, 2480, 3508}; }
    void startDocument(std::string_view) override {}
    void newFrame() override {}
    void endDocument() override {}

private:
    int m_fontHeight = 16;
};

}  // namespace output
