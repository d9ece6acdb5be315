#pragma once
// A drawing surface that draws nothing: the window of a print run that only goes to a
// printer, where the rest of a run goes once its printer has failed, and the pages a
// page preview does not show.
#include "output/drawing_surface.h"
#include "output/page_geometry.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace output {

// Measures text like the recording surface (half the font height per character) and
// is sized like an A4 page at 300 dpi, so that a run's geometry stays ordinary.
// It keeps the colour, pen, font and fill last chosen, so that a page drawn on another
// surface can start with the state the pages before it left behind.
class DiscardingSurface final : public DrawingSurface {
public:
    void drawText(int, int, std::string_view) override {}
    int textWidth(std::string_view text) override
    {
        long long n = 0;
        for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
        // Held like a device coordinate: a long text in a huge font cannot overflow.
        const long long width = n * fontHeight() / 2;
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
    void setColor(Rgb color) override { m_state.color = color; }
    void setPen(int width, int style) override { m_state.pen = Pen{width, style}; }
    void setFont(const FontDescription& font) override { m_state.font = font; }
    void selectStockFont() override { m_state.font = StockFont{}; }
    void setFill(int fill) override { m_state.fill = fill; }
    DeviceCaps deviceCaps() const override { return {210, 297, 2480, 3508}; }
    void startDocument(std::string_view) override {}
    void newFrame() override {}
    void endDocument() override {}

    // Chooses on `target` whatever colour, pen, font and fill were chosen here since the
    // surface was made or last forgot them; nothing else.
    void passStateTo(DrawingSurface& target) const
    {
        if (m_state.color) target.setColor(*m_state.color);
        if (m_state.pen) target.setPen(m_state.pen->width, m_state.pen->style);
        if (m_state.fill) target.setFill(*m_state.fill);
        if (const auto* font = std::get_if<FontDescription>(&m_state.font))
            target.setFont(*font);
        else if (std::holds_alternative<StockFont>(m_state.font))
            target.selectStockFont();
    }
    // As after construction: a new device starts with its own defaults.
    void forgetState() { m_state = {}; }

private:
    struct Pen {
        int width = 1;
        int style = 0;
    };
    struct StockFont {};
    struct State {
        std::optional<Rgb> color;
        std::optional<Pen> pen;
        std::optional<int> fill;
        std::variant<std::monostate, StockFont, FontDescription> font;
    };

    int fontHeight() const
    {
        const auto* font = std::get_if<FontDescription>(&m_state.font);
        return font ? font->height : 16;
    }

    State m_state;
};

}  // namespace output
