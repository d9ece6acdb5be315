#pragma once
// Drawings held back on a paged device, so that the lines of one pen go out as one path
// and the texts of one font, colour and turn as one text object; the groups follow the
// rules of DrawingGroups, so the page looks as if each had been drawn at once.
#include "output/qt/drawing_groups.h"
#include "output/qt/painter_settings.h"
#include "output/qt/shaped_font.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRgb>

#include <vector>

class QPainter;

namespace output::qt {

// The pen a surface draws with now: text let out later is drawn with it, as it would
// have been when it was held back.
struct CurrentPen {
    int width = 1;
    int style = 0;
};

class HeldBackDrawings {
public:
    // `painter`, `settings` and `pen` must outlive this. Drawings nearer than
    // `nearMargin` device pixels to each other keep their order.
    HeldBackDrawings(QPainter& painter, PainterSettings& settings, const CurrentPen& pen,
                     double nearMargin);

    // Holds back a solid line between pixel centres drawn with `width` (at least 1);
    // false when the line must be drawn now (a pen that is not solid).
    bool holdLine(const QLineF& line, QRgb color, int width, int style);
    // Holds back a text whose baseline origin is `origin` in the system turned by
    // `rotation` degrees; false when it must be drawn now (not a single glyph run).
    bool holdText(const QPointF& origin, const ShapedText& shape, QRgb color, double rotation);
    // Draws everything held back, in order, and forgets it.
    void letOut();

private:
    struct Payload {
        QRgb color = 0;
        int penWidth = 1;  // lines
        int penStyle = 0;
        QRawFont font;  // glyphs
        double rotation = 0;
        QList<QLineF> lines;  // in whole device units, a half pixel off the centres
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    template <typename Fits>
    Payload& groupFor(GroupKind kind, const Area& area, Fits fits);
    void draw(GroupKind kind, const Payload& payload);

    QPainter& m_painter;
    PainterSettings& m_settings;
    const CurrentPen& m_pen;
    double m_nearMargin;
    DrawingGroups m_groups;
    std::vector<Payload> m_payloads;  // one per group, by the group's index
};

// The turn of a text about its anchor, `degrees` counter-clockwise on the page: exact for
// the quarter turns, so that a point mapped there and back again lands where it started.
QTransform rotationBy(double degrees);

}  // namespace output::qt
