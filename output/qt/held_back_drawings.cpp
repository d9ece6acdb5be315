#include "output/qt/held_back_drawings.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace output::qt {

namespace {

// Drawings held back at most before they are let out, so that finding where a new one
// may go stays cheap on crowded pages.
constexpr std::size_t MaxHeldBack = 2048;

// The lines held back are drawn in a system moved by half a pixel, so that a PDF holds
// their ends as whole numbers ("511 2206 m") rather than "511.500000".
const QTransform PixelCentres = QTransform::fromTranslate(0.5, 0.5);

// Qt's PDF writer places each glyph by its distance from the one before, printed with
// nine significant digits and the rest cut off. A text object starts from the origin;
// within one, a step that cannot be printed exactly would move every later glyph a
// little, so such a step starts a text object of its own.
bool printedExactly(double step)
{
    double whole = 0;
    const double fraction = std::modf(std::abs(step), &whole);
    if (fraction == 0) return true;
    const double scaled = fraction * 1e9;
    if (scaled != std::floor(scaled)) return false;
    auto digits = static_cast<long long>(scaled);
    for (; whole >= 1; whole = std::floor(whole / 10)) {
        if (digits % 10 != 0) return false;
        digits /= 10;
    }
    return true;
}

bool printedExactly(const QPointF& step)
{
    return printedExactly(step.x()) && printedExactly(step.y());
}

}  // namespace

QTransform rotationBy(double degrees)
{
    if (degrees == 0) return {};
    if (degrees == 90) return {0, -1, 1, 0, 0, 0};
    if (degrees == 180) return {-1, 0, 0, -1, 0, 0};
    if (degrees == 270) return {0, 1, -1, 0, 0, 0};
    // Counter-clockwise on the page is a negative angle in Qt's y-down system.
    return QTransform().rotate(-degrees);
}

HeldBackDrawings::HeldBackDrawings(QPainter& painter, PainterSettings& settings,
                                   const CurrentPen& pen, double nearMargin)
    : m_painter(painter), m_settings(settings), m_pen(pen), m_nearMargin(nearMargin)
{}

// The group a drawing joins, or a new one after all others.
template <typename Fits>
HeldBackDrawings::Payload& HeldBackDrawings::groupFor(GroupKind kind, const Area& area, Fits fits)
{
    if (m_groups.drawings() >= MaxHeldBack) letOut();
    std::optional<std::size_t> group =
        m_groups.joinable(kind, area, [&](std::size_t i) { return fits(m_payloads[i]); });
    if (!group) {
        group = m_groups.start(kind);
        m_payloads.emplace_back();
    }
    m_groups.add(*group, area);
    return m_payloads[*group];
}

// Glyphs keep their positions, and texts that come near each other their order; only
// texts of a single run are held back.
bool HeldBackDrawings::holdText(const QPointF& origin, const ShapedText& shape, QRgb color,
                                double rotation)
{
    if (!shape.plain || shape.runs.size() != 1) return false;
    const QGlyphRun& run = shape.runs.front();
    if (run.positions().isEmpty()) return false;
    const QPointF first = origin + run.positions().front();
    const QRectF bounds = rotationBy(rotation).mapRect(shape.bounds.translated(origin));
    const Area area{bounds.left() - m_nearMargin, bounds.top() - m_nearMargin,
                    bounds.right() + m_nearMargin, bounds.bottom() + m_nearMargin};
    Payload& group = groupFor(GroupKind::Glyphs, area, [&](const Payload& g) {
        return g.color == color && g.rotation == rotation && g.font == run.rawFont() &&
               printedExactly(first - g.positions.back());
    });
    if (group.glyphs.isEmpty()) {
        group.font = run.rawFont();
        group.color = color;
        group.rotation = rotation;
    }
    group.glyphs.append(run.glyphIndexes());
    for (const QPointF& p : run.positions()) group.positions.append(origin + p);
    return true;
}

// The ends of wide pens are round, of one-pixel pens square, so the pen's width around
// the line covers them.
bool HeldBackDrawings::holdLine(const QLineF& line, QRgb color, int width, int style)
{
    if (penStyleOf(style) != Qt::SolidLine) return false;
    const double reach = width + m_nearMargin;
    const Area area{std::min(line.x1(), line.x2()) - reach, std::min(line.y1(), line.y2()) - reach,
                    std::max(line.x1(), line.x2()) + reach, std::max(line.y1(), line.y2()) + reach};
    Payload& group = groupFor(GroupKind::Lines, area, [&](const Payload& g) {
        return g.color == color && g.penWidth == width && g.penStyle == style;
    });
    if (group.lines.isEmpty()) {
        group.color = color;
        group.penWidth = width;
        group.penStyle = style;
    }
    group.lines.append(line.translated(-PixelCentres.dx(), -PixelCentres.dy()));
    return true;
}

void HeldBackDrawings::letOut()
{
    for (std::size_t i = 0; i < m_payloads.size(); ++i) draw(m_groups.kind(i), m_payloads[i]);
    m_groups.clear();
    m_payloads.clear();
}

void HeldBackDrawings::draw(GroupKind kind, const Payload& payload)
{
    if (kind == GroupKind::Lines) {
        m_settings.usePen(PenUse::Outline, payload.color, payload.penWidth, payload.penStyle);
        m_settings.useTransform(PixelCentres);
        m_painter.drawLines(payload.lines);
        return;
    }
    m_settings.usePen(PenUse::Text, payload.color, m_pen.width, m_pen.style);
    m_settings.useTransform(rotationBy(payload.rotation));
    QGlyphRun run;
    run.setRawFont(payload.font);
    run.setGlyphIndexes(payload.glyphs);
    run.setPositions(payload.positions);
    m_painter.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace output::qt
