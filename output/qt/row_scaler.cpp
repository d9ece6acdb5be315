#include "output/qt/row_scaler.h"

#include <algorithm>
#include <cstring>

namespace output::qt {

namespace {

// Where source unit i (of `from`) starts among the `to` units of the result: its first
// result unit and how much of its length (out of `to`) lies there.
struct Split {
    int first = 0;
    std::uint32_t share = 0;
};

Split splitOf(int i, int from, int to)
{
    const std::int64_t start = std::int64_t{i} * to;
    const auto first = static_cast<int>(start / from);
    const std::int64_t firstEnd = std::int64_t{first + 1} * from;
    const std::int64_t end = start + to;
    return {first, static_cast<std::uint32_t>(std::min(end, firstEnd) - start)};
}

}  // namespace

QSize shrunkSize(QSize source, QSize target)
{
    return {std::max(1, std::min(source.width(), target.width())),
            std::max(1, std::min(source.height(), target.height()))};
}

RowScaler::RowScaler(QSize source, QSize result, QImage::Format format, RowOrder order)
    : m_source(source), m_result(result.boundedTo(source)), m_order(order),
      m_image(m_result, format)
{
    if (m_image.isNull() || m_result == m_source) return;
    const auto width = static_cast<std::size_t>(m_result.width());
    m_column.resize(static_cast<std::size_t>(source.width()));
    m_share.resize(m_column.size());
    for (int i = 0; i < source.width(); ++i) {
        const Split split = splitOf(i, source.width(), m_result.width());
        m_column[static_cast<std::size_t>(i)] = split.first;
        m_share[static_cast<std::size_t>(i)] = split.share;
    }
    // One column more than the result has: the rest of the last source column, always 0.
    m_rowSums.assign(4 * (width + 1), 0);
    m_current.assign(4 * width, 0);
    m_next.assign(4 * width, 0);
}

QRgb* RowScaler::targetLine(int row)
{
    const int line = m_order == RowOrder::TopDown ? row : m_result.height() - 1 - row;
    return reinterpret_cast<QRgb*>(m_image.scanLine(line));
}

void RowScaler::addRow(const QRgb* row)
{
    if (m_image.isNull() || m_rowsIn >= m_source.height()) return;
    if (m_result == m_source) {
        std::memcpy(targetLine(m_rowsIn), row, static_cast<std::size_t>(m_source.width()) * 4);
        ++m_rowsIn;
        return;
    }
    addScaledRow(row);
}

void RowScaler::addScaledRow(const QRgb* row)
{
    // Across: each result column collects source-width units of pixel values.
    const auto fullShare = static_cast<std::uint32_t>(m_result.width());
    std::fill(m_rowSums.begin(), m_rowSums.end(), 0);
    for (std::size_t i = 0; i < m_column.size(); ++i) {
        const QRgb p = row[i];
        const std::uint32_t channels[4] = {p >> 24, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
        std::uint32_t* sums = &m_rowSums[4 * static_cast<std::size_t>(m_column[i])];
        const std::uint32_t share = m_share[i];
        const std::uint32_t rest = fullShare - share;
        for (int c = 0; c < 4; ++c) {
            sums[c] += share * channels[c];
            sums[4 + c] += rest * channels[c];
        }
    }
    // Down: the same split between the result row being collected and the next.
    const Split split = splitOf(m_rowsIn, m_source.height(), m_result.height());
    while (m_rowsOut < split.first) finishTargetRow();
    const std::uint64_t share = split.share;
    const std::uint64_t rest = static_cast<std::uint64_t>(m_result.height()) - share;
    for (std::size_t k = 0; k < m_current.size(); ++k) {
        m_current[k] += share * m_rowSums[k];
        m_next[k] += rest * m_rowSums[k];
    }
    ++m_rowsIn;
    if (complete()) finishTargetRow();
}

void RowScaler::finishTargetRow()
{
    if (m_rowsOut >= m_result.height()) return;
    // Every result pixel collected source-width by source-height units of pixel values.
    const double scale = 1.0 / (double(m_source.width()) * double(m_source.height()));
    QRgb* line = targetLine(m_rowsOut);
    for (int x = 0; x < m_result.width(); ++x) {
        const std::uint64_t* v = &m_current[4 * static_cast<std::size_t>(x)];
        const auto channel = [&](int c) { return static_cast<int>(double(v[c]) * scale + 0.5); };
        line[x] = qRgba(channel(1), channel(2), channel(3), channel(0));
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
