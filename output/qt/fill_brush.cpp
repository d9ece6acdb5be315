#include "output/qt/fill_brush.h"

#include "output/drawing_surface.h"

#include <QImage>

#include <array>

namespace output::qt {

namespace {

constexpr int PatternCount = 36;

// Bayer's 8x8 threshold matrix: a pattern with k clear cells clears the k lowest
// entries, which spreads them evenly over the cell.
constexpr std::array<std::array<int, 8>, 8> Bayer{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

QBrush patternBrush(int pattern, const QColor& colour)
{
    const int clearCells = 64 - pattern * 64 / (PatternCount + 1);
    QImage cell(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell.setPixelColor(x, y, Bayer[y][x] < clearCells ? colour : QColor(Qt::white));
    return QBrush(cell);
}

QBrush stockBrush(int index)
{
    switch (index) {
    case 0: return QBrush(QColor(255, 255, 255));
    case 1: return QBrush(QColor(192, 192, 192));
    case 2: return QBrush(QColor(128, 128, 128));
    case 3: return QBrush(QColor(64, 64, 64));
    case 4: return QBrush(QColor(0, 0, 0));
    default: return QBrush(Qt::NoBrush);
    }
}

QBrush hatchBrush(int index, const QColor& colour)
{
    static constexpr std::array<Qt::BrushStyle, 6> Styles{Qt::HorPattern,   Qt::VerPattern,
                                                          Qt::FDiagPattern, Qt::BDiagPattern,
                                                          Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(colour, Styles[static_cast<std::size_t>(index)]);
}

}  // namespace

QBrush fillBrush(int fill, const QColor& colour)
{
    if (fill >= 1 && fill <= PatternCount) return patternBrush(fill, colour);
    if (fill >= FirstStockBrushFill && fill < FirstHatchFill)
        return stockBrush(fill - FirstStockBrushFill);
    if (fill >= FirstHatchFill && fill < FirstHatchFill + 6)
        return hatchBrush(fill - FirstHatchFill, colour);
    return QBrush(colour);
}

}  // namespace output::qt
