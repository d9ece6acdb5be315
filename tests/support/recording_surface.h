#pragma once
// A drawing surface for tests: keeps every call with its device coordinates and the
// colour, pen, font and fill in force, and measures text with a fixed rule (half the
// font height per character) so that layout tests do not depend on installed fonts.
#include "output/drawing_surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum class Op {
    Text,
    Line,
    Box,
    FilledBox,
    Polygon,
    Picture,
    TrimArea,  // a rectangle the printed piece is cut to; x1, y1 to x2, y2
    StartDocument,
    NewFrame,
    EndDocument
};

struct Recorded {
    Op op;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: anchor in x1, y1; picture: left, top,
                                         // width and height
    std::string text;                    // text, the document name or the picture's path
    std::vector<output::DevicePoint> points;
    output::Rgb color;
    int penWidth = 1;
    int penStyle = 0;
    output::FontDescription font;
    int fill = 0;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

// The first text call among `calls` whose text equals `text`; nullptr when there is none.
inline const Recorded* findText(const std::vector<Recorded>& calls, std::string_view text)
{
    for (const Recorded& c : calls)
        if (c.op == Op::Text && c.text == text) return &c;
    return nullptr;
}

class RecordingSurface : public output::DrawingSurface {
public:
    explicit RecordingSurface(output::DeviceCaps caps = {210, 297, 2480, 3508}) : m_caps(caps) {}

    std::vector<Recorded> calls;

    void drawText(int x, int y, std::string_view text) override
    {
        if (text.empty()) return;
        Recorded r = current(Op::Text);
        r.x1 = x;
        r.y1 = y;
        r.text = std::string(text);
        calls.push_back(std::move(r));
    }
    int textWidth(std::string_view text) override
    {
        return static_cast<int>(codePoints(text)) * m_font.height / 2;
    }
    void drawLine(int x1, int y1, int x2, int y2) override { add(Op::Line, x1, y1, x2, y2); }
    void drawBox(int x1, int y1, int x2, int y2) override { add(Op::Box, x1, y1, x2, y2); }
    void fillBox(int x1, int y1, int x2, int y2) override { add(Op::FilledBox, x1, y1, x2, y2); }
    void drawPolygon(std::span<const output::DevicePoint> points) override
    {
        Recorded r = current(Op::Polygon);
        r.points.assign(points.begin(), points.end());
        calls.push_back(std::move(r));
    }
    output::PictureOutcome drawPicture(const output::PictureData& picture, int x, int y, int width,
                                       int height) override
    {
        add(Op::Picture, x, y, width, height);
        calls.back().text = std::string(picture.path);
        return pictureOutcome;
    }
    // What drawPicture answers (a test may make the device refuse pictures).
    output::PictureOutcome pictureOutcome = output::PictureOutcome::Drawn;
    void setColor(output::Rgb color) override { m_color = color; }
    void setPen(int width, int style) override
    {
        m_pen = width;
        m_penStyle = style;
    }
    void setFont(const output::FontDescription& font) override { m_font = font; }
    void selectStockFont() override
    {
        m_font = output::FontDescription{};
        m_font.height = 16;
    }
    void setFill(int fill) override { m_fill = fill; }
    void markTrimArea(int x1, int y1, int x2, int y2) override
    {
        add(Op::TrimArea, x1, y1, x2, y2);
    }
    output::DeviceCaps deviceCaps() const override { return m_caps; }
    void startDocument(std::string_view name) override
    {
        Recorded r = current(Op::StartDocument);
        r.text = std::string(name);
        calls.push_back(std::move(r));
    }
    void newFrame() override { calls.push_back(current(Op::NewFrame)); }
    void endDocument() override { calls.push_back(current(Op::EndDocument)); }

    // Every recorded text, in drawing order.
    std::vector<Recorded> texts() const { return only(Op::Text); }
    std::vector<Recorded> only(Op op) const
    {
        std::vector<Recorded> out;
        for (const auto& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The first text call whose text equals `text`; nullptr when there is none.
    const Recorded* findText(std::string_view text) const
    {
        return testing_support::findText(calls, text);
    }
    int count(Op op) const
    {
        int n = 0;
        for (const auto& c : calls) n += c.op == op;
        return n;
    }

private:
    static std::size_t codePoints(std::string_view text)
    {
        std::size_t n = 0;
        for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
        return n;
    }
    Recorded current(Op op) const
    {
        Recorded r{};
        r.op = op;
        r.color = m_color;
        r.penWidth = m_pen;
        r.penStyle = m_penStyle;
        r.font = m_font;
        r.fill = m_fill;
        return r;
    }
    void add(Op op, int x1, int y1, int x2, int y2)
    {
        Recorded r = current(op);
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        calls.push_back(std::move(r));
    }

    output::DeviceCaps m_caps;
    output::Rgb m_color;
    int m_pen = 1;
    int m_penStyle = 0;
    output::FontDescription m_font;
    int m_fill = 0;
};

}  // namespace testing_support
