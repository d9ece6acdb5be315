#pragma once
// Shrinks a picture while its rows arrive one after another, so that a decoder never
// holds more than the shrunk picture and one row of the file: every pixel of the result
// is the average of the source pixels it covers, by area.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace output::qt {

// The most rows a picture to be shrunk may have: a result row sums the values (up to 255)
// of at most that many rows in 32 bits.
inline constexpr int MaxSourceRows = 1 << 24;

// The order in which a decoder delivers the rows of a picture.
enum class RowOrder { TopDown, BottomUp };

// The size a picture of `source` pixels is decoded at for a rectangle of `target` device
// pixels: the picture's own size in each direction where it is not larger than the
// rectangle, else the rectangle's (never below 1).
QSize shrunkSize(QSize source, QSize target);

class RowScaler {
public:
    // A picture of `source` pixels shrunk to `result` (cut to `source` in a direction
    // where it is larger) in `format` (Format_RGB32, or Format_ARGB32_Premultiplied with
    // alpha). The result image is null when it could not be allocated or the source has
    // more than MaxSourceRows rows.
    RowScaler(QSize source, QSize result, QImage::Format format, RowOrder order);

    // False when there is no result image.
    bool valid() const { return !m_image.isNull(); }
    // The next row of the source as it arrives: source.width() pixels, premultiplied where
    // the format has alpha. Rows beyond the source's height are ignored.
    void addRow(const QRgb* row);
    // True once every source row has arrived.
    bool complete() const { return m_rowsIn == m_source.height(); }
    // The result; call once, after the last row.
    QImage take();

private:
    // Where a source pixel lies among the result's pixels in one direction, on a scale
    // where a source pixel is result-size units long and a result pixel source-size
    // units: its first result pixel and how much of its length lies there; the rest lies
    // in the next result pixel.
    struct Split {
        int first = 0;
        std::uint32_t share = 0;
    };
    // Source pixel i of `from` among the `to` pixels of the result.
    static Split splitOf(int i, int from, int to);
    // The source columns one result column covers: the first and the last in part, by
    // their shares, those between wholly.
    struct Span {
        int first = 0;
        int last = 0;
        std::uint32_t firstShare = 0;
        std::uint32_t lastShare = 0;
    };

    void finishTargetRow();
    QRgb* targetLine(int row);

    QSize m_source;
    QSize m_result;
    RowOrder m_order;
    QImage m_image;
    int m_rowsIn = 0;
    int m_rowsOut = 0;
    std::vector<Span> m_spans;       // of each result column
    std::uint64_t m_reciprocal = 0;  // of the units a result pixel collects, in 2^40ths
    // Down first: the source rows each result row covers, summed by their shares, four
    // channels (blue, green, red, alpha) per source column; and the part of the next
    // result row already seen.
    std::vector<std::uint32_t> m_current;
    std::vector<std::uint32_t> m_next;
};

}  // namespace output::qt
