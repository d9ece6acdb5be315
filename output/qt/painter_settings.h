#pragma once
// The pen, brush, font and transformation last given to a QPainter, so that a change
// reaches the painter (and a PDF's content stream) only when something really changed.
#include <QFont>
#include <QRgb>
#include <QTransform>

class QPainter;

namespace output::qt {

// The pen styles of the drawing surface: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4
// dash-dot-dot, 5 hidden, 6 inside frame (drawn solid); anything else is solid.
inline constexpr int HiddenPenStyle = 5;
Qt::PenStyle penStyleOf(int style);

// What a drawing needs of the pen: an outline, the colour for text, or none.
enum class PenUse { Outline, Text, Hidden };
enum class BrushUse { Fill, Hollow };

class PainterSettings {
public:
    // `painter` must outlive the settings.
    explicit PainterSettings(QPainter& painter) : m_painter(painter) {}

    // A painter that has just begun has Qt's defaults: the settings that never change
    // are made here once, and the pen is the outline pen given.
    void begin(QRgb color, int penWidth, int penStyle);
    // Text needs only the colour, which the outline pen has too, so a visible outline pen
    // of the text's colour is kept whatever its width; a hidden pen would hide the text
    // in QPainter, so text then gets a pen of its own.
    void usePen(PenUse use, QRgb color, int width, int style);
    // `fill` is a fill number of the drawing surface; only the fills that use the colour
    // change with it.
    void useBrush(BrushUse use, int fill, const QColor& color);
    void useTransform(const QTransform& transform);
    // `font` is told apart by its address: the fonts of a surface live as long as it.
    void useFont(const QFont& font);

private:
    struct Applied {
        PenUse pen = PenUse::Outline;
        QRgb penColor = 0;
        int penWidth = 0;
        int penStyle = 0;
        BrushUse brush = BrushUse::Hollow;
        int fill = 0;
        QRgb brushColor = 0;
        const QFont* font = nullptr;
        QTransform transform;
    };

    QPainter& m_painter;
    Applied m_applied;
};

}  // namespace output::qt
