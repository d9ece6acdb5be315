#pragma once
// Shrinks a picture while its rows arrive one after another, so that a decoder never
// holds more than the shrunk picture and one row of the file: every pixel of the result
// is the average of the source pixels it covers, by area.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace output::qt {

// The order in which a decoder delivers the rows of a picture.
enum class RowOrder { TopDown, BottomUp };

// The size a picture of `source` pixels is decoded at for a rectangle of `target` device
// pixels: the picture's own size in each direction where it is not larger than the
// rectangle, else the rectangle's (never below 1).
QSize shrunkSize(QSize source, QSize target);

class RowScaler {
public:
    // A picture of `source` pixels shrunk to `result` (no larger than `source` in either
    // direction) in `format` (Format_RGB32 or Format_ARGB32_Premultiplied). The result
    // image is null when it could not be allocated.
    RowScaler(QSize source, QSize result, QImage::Format format, RowOrder order);

    // False when the result image could not be allocated.
    bool valid() const { return !m_image.isNull(); }
    // The next row of the source as it arrives: source.width() pixels, premultiplied where
    // the format has alpha. Rows beyond the source's height are ignored.
    void addRow(const QRgb* row);
    // True once every source row has arrived.
    bool complete() const { return m_rowsIn == m_source.height(); }
    // The result; call once, after the last row.
    QImage take();

private:
    void addScaledRow(const QRgb* row);
    void finishTargetRow();
    QRgb* targetLine(int row);

    QSize m_source;
    QSize m_result;
    RowOrder m_order;
    QImage m_image;
    int m_rowsIn = 0;
    int m_rowsOut = 0;
    // Across, on a scale where a source pixel is result-width units wide and a result
    // pixel source-width units: source column i lies m_share[i] units in result column
    // m_column[i] and the rest of its width in the next column.
    std::vector<int> m_column;
    std::vector<std::uint32_t> m_share;
    std::vector<std::uint32_t> m_rowSums;  // four channels per target column, one more
    std::vector<std::uint64_t> m_current;  // the target row being collected
    std::vector<std::uint64_t> m_next;     // the part of the next target row already seen
};

}  // namespace output::qt
