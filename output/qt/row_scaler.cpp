#include "output/qt/row_scaler.h"

#include <algorithm>
#include <cstring>

namespace output::qt {

namespace {

// A result pixel's sum is divided by the units it collected as a multiplication by their
// reciprocal in 2^40ths: the sum is at most 255 times the units, which are at most 2^26
// (the largest picture), so the product stays below 2^49.
constexpr int UnitBits = 40;
constexpr std::uint64_t HalfUnit = std::uint64_t{1} << (UnitBits - 1);

// sums[k] += share * bytes[k] for the four channels of every pixel of a row.
void addDown(const std::uint8_t* bytes, std::uint32_t share, std::uint32_t* sums, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) sums[k] += share * bytes[k];
}

}  // namespace

QSize shrunkSize(QSize source, QSize target)
{
    return {std::max(1, std::min(source.width(), target.width())),
            std::max(1, std::min(source.height(), target.height()))};
}

RowScaler::RowScaler(QSize source, QSize result, QImage::Format format, RowOrder order)
    : m_source(source), m_result(result.boundedTo(source)), m_order(order),
      m_image(source.height() <= MaxSourceRows ? QImage(m_result, format) : QImage())
{
    if (m_image.isNull() || m_result == m_source) return;
    const std::int64_t sw = source.width();
    const std::int64_t dw = m_result.width();
    m_spans.resize(static_cast<std::size_t>(dw));
    for (std::int64_t x = 0; x < dw; ++x) {
        const std::int64_t start = x * sw;
        const std::int64_t end = start + sw;
        Span& span = m_spans[static_cast<std::size_t>(x)];
        span.first = static_cast<int>(start / dw);
        span.last = static_cast<int>((end - 1) / dw);
        span.firstShare = static_cast<std::uint32_t>(std::min((span.first + 1) * dw, end) - start);
        span.lastShare =
            span.last > span.first ? static_cast<std::uint32_t>(end - span.last * dw) : 0;
    }
    // Rounded up, which makes a result at most 255 * 2^26 / 2^40 (a sixtieth of a step)
    // high, for the largest picture.
    const std::uint64_t units = static_cast<std::uint64_t>(sw) * source.height();
    m_reciprocal = ((std::uint64_t{1} << UnitBits) + units - 1) / units;
    m_current.assign(4 * static_cast<std::size_t>(sw), 0);
    m_next.assign(m_current.size(), 0);
}

RowScaler::Split RowScaler::splitOf(int i, int from, int to)
{
    const std::int64_t start = std::int64_t{i} * to;
    const auto first = static_cast<int>(start / from);
    const std::int64_t firstEnd = std::int64_t{first + 1} * from;
    const std::int64_t end = start + to;
    return {first, static_cast<std::uint32_t>(std::min(end, firstEnd) - start)};
}

QRgb* RowScaler::targetLine(int row)
{
    const int line = m_order == RowOrder::TopDown ? row : m_result.height() - 1 - row;
    return reinterpret_cast<QRgb*>(m_image.scanLine(line));
}

void RowScaler::addRow(const QRgb* row)
{
    if (m_image.isNull() || m_rowsIn >= m_source.height()) return;
    const auto width = static_cast<std::size_t>(m_source.width());
    if (m_result == m_source) {
        std::memcpy(targetLine(m_rowsIn), row, width * 4);
        ++m_rowsIn;
        return;
    }
    // Down: the source row lies in one result row, or in two with a share each. A result
    // row collects at most source-height units of values up to 255: 32 bits hold them.
    const Split split = splitOf(m_rowsIn, m_source.height(), m_result.height());
    while (m_rowsOut < split.first) finishTargetRow();
    const std::uint32_t share = split.share;
    const std::uint32_t rest = static_cast<std::uint32_t>(m_result.height()) - share;
    addDown(reinterpret_cast<const std::uint8_t*>(row), share, m_current.data(), 4 * width);
    if (rest > 0)
        addDown(reinterpret_cast<const std::uint8_t*>(row), rest, m_next.data(), 4 * width);
    ++m_rowsIn;
    if (complete()) finishTargetRow();
}

void RowScaler::finishTargetRow()
{
    if (m_rowsOut >= m_result.height()) return;
    // Across: every result pixel collects source-width units of the column sums, so it
    // holds source-width by source-height units of pixel values in all; multiplying by
    // the reciprocal of that divides with rounding.
    const std::uint64_t full = static_cast<std::uint64_t>(m_result.width());
    auto* line = reinterpret_cast<std::uint8_t*>(targetLine(m_rowsOut));
    const std::uint32_t* sums = m_current.data();
    for (const Span& span : m_spans) {
        const std::uint32_t* first = sums + 4 * static_cast<std::size_t>(span.first);
        const std::uint32_t* last = sums + 4 * static_cast<std::size_t>(span.last);
        std::uint64_t between[4] = {};
        for (const std::uint32_t* p = first + 4; p < last; p += 4)
            for (int c = 0; c < 4; ++c) between[c] += p[c];
        for (int c = 0; c < 4; ++c) {
            const std::uint64_t total = std::uint64_t{span.firstShare} * first[c] +
                                        full * between[c] + std::uint64_t{span.lastShare} * last[c];
            line[c] = static_cast<std::uint8_t>((total * m_reciprocal + HalfUnit) >> UnitBits);
        }
        line += 4;
    }
    m_current.swap(m_next);
    std::fill(m_next.begin(), m_next.end(), 0);
    ++m_rowsOut;
}

QImage RowScaler::take()
{
    return std::move(m_image);
}

}  // namespace output::qt
