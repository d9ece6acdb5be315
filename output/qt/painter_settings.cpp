/*
 * Stands between drawing code and a QPainter: each use method compares the request with the record
 * in m_applied, returns if the painter already has it, and otherwise sets the painter and then
 * updates the record. The record is only right while nothing else changes the painter's pen,
 * brush, font or transformation, and begin must run first to bring the two into step.
 */
#include "output/qt/painter_settings.h"

#include "output/qt/fill_brush.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace output::qt {

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case HiddenPenStyle: return Qt::NoPen;
    default: return Qt::SolidLine;  // 0 solid, 6 inside frame, anything else
    }
}

namespace {

// The pen that outlines lines, boxes and polygons: `width` device pixels (at least 1).
// A one-pixel pen covers whole pixels; wider pens have round ends and joins, so that
// thick bars and frames close without notches.
QPen outlinePen(QRgb color, int width, int style)
{
    // A width of 0 would give Qt's cosmetic pen, which ignores scaling, so 0 and negative widths
    // become 1.
    width = std::max(1, width);
    QPen pen(QColor::fromRgb(color), width, penStyleOf(style));
    if (width == 1) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

}  // namespace

void PainterSettings::begin(QRgb color, int penWidth, int penStyle)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(outlinePen(color, penWidth, penStyle));
    m_painter.setBrush(Qt::NoBrush);
    // The defaults record no brush, the identity transformation and no font, so the first useFont
    // always reaches the painter. The transformation is not set here, hence the need for a newly
    // begun painter.
    m_applied = Applied{};
    m_applied.penColor = color;
    m_applied.penWidth = penWidth;
    m_applied.penStyle = penStyle;
}

void PainterSettings::usePen(PenUse use, QRgb color, int width, int style)
{
    if (use == PenUse::Text && m_applied.pen == PenUse::Outline &&
        m_applied.penStyle != HiddenPenStyle && m_applied.penColor == color)
        return;
    // Text with a visible style takes the full outline pen: red text at width 3 sets the red pen
    // of width 3, and a red outline of the same width and style that follows changes nothing.
    if (use == PenUse::Text && style != HiddenPenStyle) use = PenUse::Outline;
    if (m_applied.pen == use) {
        if (use == PenUse::Hidden) return;
        if (use == PenUse::Text && m_applied.penColor == color) return;
        if (use == PenUse::Outline && m_applied.penColor == color && m_applied.penWidth == width &&
            m_applied.penStyle == style)
            return;
    }
    switch (use) {
    case PenUse::Outline: m_painter.setPen(outlinePen(color, width, style)); break;
    case PenUse::Text: m_painter.setPen(QPen(QColor::fromRgb(color))); break;
    case PenUse::Hidden: m_painter.setPen(Qt::NoPen); break;
    }
    m_applied.pen = use;
    m_applied.penColor = color;
    m_applied.penWidth = width;
    m_applied.penStyle = style;
}

void PainterSettings::useBrush(BrushUse use, int fill, const QColor& color)
{
    const QRgb rgb = color.rgb();
    // A hollow brush matches whatever fill and colour come with it.
    if (m_applied.brush == use &&
        (use == BrushUse::Hollow || (m_applied.fill == fill && m_applied.brushColor == rgb)))
        return;
    m_painter.setBrush(use == BrushUse::Hollow ? QBrush(Qt::NoBrush) : fillBrush(fill, color));
    m_applied.brush = use;
    m_applied.fill = fill;
    m_applied.brushColor = rgb;
}

void PainterSettings::useTransform(const QTransform& transform)
{
    if (m_applied.transform == transform) return;
    m_painter.setTransform(transform);
    m_applied.transform = transform;
}

void PainterSettings::useFont(const QFont& font)
{
    // A font object altered in place would go unnoticed, while an equal font at another address is
    // set again.
    if (m_applied.font == &font) return;
    m_painter.setFont(font);
    m_applied.font = &font;
}

}  // namespace output::qt
