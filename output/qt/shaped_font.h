#pragma once
// A matched font with what has been measured and shaped in it: layouts draw and measure
// the same few texts (day numbers, weekday names) again and again, so each is laid out
// once per font.
#include "output/qt/font_fitting.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QRectF>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class QPaintDevice;

namespace output::qt {

// A text shaped once in one font: the glyph runs with their positions relative to the
// baseline origin. Texts with control characters are left to QPainter's own text
// drawing (`plain` false, no runs), whose handling of tabs and line breaks a glyph run
// does not repeat.
struct ShapedText {
    QList<QGlyphRun> runs;
    QRectF bounds;  // of the glyphs, relative to the baseline origin
    bool plain = true;
};

class ShapedFont {
public:
    explicit ShapedFont(MatchedFace face) : m_face(std::move(face)) {}

    const QFont& font() const { return m_face.font; }
    int ascent() const { return m_face.ascent; }
    // The text (UTF-8) laid out left to right on one line, as QPainter::drawText lays it
    // out on `device`.
    const ShapedText& shaped(std::string_view text, QPaintDevice& device);
    // The advance width of the text in device pixels.
    int width(std::string_view text, QPaintDevice& device);

private:
    // Heterogeneous lookup, so a text is found by its string_view without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    template <typename Value>
    using TextCache = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    MatchedFace m_face;
    std::optional<QFontMetrics> m_metrics;  // made on the first measurement
    TextCache<int> m_widths;
    TextCache<ShapedText> m_shaped;
};

// The text as Qt holds it.
QString qtText(std::string_view text);

}  // namespace output::qt
