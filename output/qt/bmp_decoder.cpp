#include "output/qt/picture_formats.h"

#include "output/bmp_header.h"
#include "output/qt/row_scaler.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace output::qt {

namespace {

// The file header, the longest information header (version 5) and nothing more.
constexpr int BmpHeadBytes = 14 + 124;
// Rows are read in blocks of about this many bytes.
constexpr std::int64_t BlockBytes = 1 << 20;

// The headers of the file, checked against the file's length; nothing for a file that is
// not an uncompressed BMP this reader knows.
std::optional<BmpHeader> checkedHeaderOf(const QByteArray& head, qint64 fileSize)
{
    const BmpHeader h = bmpHeaderOf(std::as_bytes(std::span(head.constData(), head.size())));
    if (bmpHeaderProblem(h) != BmpHeaderProblem::None) return std::nullopt;
    // Both headers must have been read whole, not filled with blanks.
    const std::int64_t headersEnd =
        BmpFileHeaderBytes + (h.coreHeader ? BmpCoreHeaderBytes : BmpInfoHeaderBytes);
    if (head.size() < headersEnd) return std::nullopt;
    if (!bmpRowsInFile(h, static_cast<std::uint64_t>(std::max<qint64>(fileSize, 0))))
        return std::nullopt;
    return h;
}

// The colour table: entries of four bytes (three with the older header) behind the
// headers, as many as the header declares and no more than lie in front of the rows.
std::array<QRgb, 256> colourTableOf(QIODevice& device, const BmpHeader& h)
{
    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    if (h.bitsPerPixel > 8) return table;
    const std::int64_t entrySize = h.coreHeader ? 3 : 4;
    const std::int64_t start = BmpFileHeaderBytes + h.headerLength;
    std::int64_t count = std::int64_t{1} << h.bitsPerPixel;
    if (h.coloursUsed > 0) count = std::min<std::int64_t>(count, h.coloursUsed);
    count = std::min<std::int64_t>(count, (h.pixelOffset - start) / entrySize);
    if (count <= 0 || !device.seek(start)) return table;
    const QByteArray bytes = device.read(count * entrySize);
    for (std::int64_t i = 0; i < count && (i + 1) * entrySize <= bytes.size(); ++i) {
        const auto at = static_cast<int>(i * entrySize);
        table[static_cast<std::size_t>(i)] =
            qRgb(std::uint8_t(bytes[at + 2]), std::uint8_t(bytes[at + 1]), std::uint8_t(bytes[at]));
    }
    return table;
}

// One stored row as pixels.
void convertRow(const uchar* in, const BmpHeader& h, const std::array<QRgb, 256>& table, QRgb* out)
{
    const auto width = static_cast<std::size_t>(h.width);
    switch (h.bitsPerPixel) {
    case 32:
        for (std::size_t x = 0; x < width; ++x, in += 4) out[x] = qRgb(in[2], in[1], in[0]);
        return;
    case 24:
        for (std::size_t x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
        return;
    case 16:
        // Five bits each of red, green and blue, widened so that 31 becomes 255.
        for (std::size_t x = 0; x < width; ++x, in += 2) {
            const unsigned v = unsigned(in[0]) | unsigned(in[1]) << 8;
            const auto widen = [](unsigned c) { return int(c << 3 | c >> 2); };
            out[x] = qRgb(widen(v >> 10 & 31), widen(v >> 5 & 31), widen(v & 31));
        }
        return;
    default: break;
    }
    // Palette indices, the leftmost pixel in the highest bits of each byte.
    const unsigned bits = h.bitsPerPixel;
    const unsigned mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
        const std::size_t bit = x * bits;
        const unsigned shift = 8 - bits - unsigned(bit % 8);
        out[x] = table[in[bit / 8] >> shift & mask];
    }
}

}  // namespace

DecodedPicture decodeBmp(QIODevice& device, QSize target)
{
    DecodedPicture decoded;
    const QByteArray head = device.read(BmpHeadBytes);
    const std::optional<BmpHeader> header = checkedHeaderOf(head, device.size());
    if (!header) return decoded;
    const BmpHeader& h = *header;
    const std::int64_t rows = h.rows();
    if (h.width > MaxPicturePixels / rows || rows > MaxSourceRows) {
        decoded.outcome = PictureOutcome::TooLarge;
        return decoded;
    }
    const std::array<QRgb, 256> table = colourTableOf(device, h);
    const QSize source(static_cast<int>(h.width), static_cast<int>(rows));
    const RowOrder order = h.topDown() ? RowOrder::TopDown : RowOrder::BottomUp;
    RowScaler scaler(source, shrunkSize(source, target), QImage::Format_RGB32, order);
    if (!scaler.valid() || !device.seek(h.pixelOffset)) return decoded;
    const std::int64_t rowBytes = bmpRowBytes(h);
    const std::int64_t rowsPerBlock = std::max<std::int64_t>(1, BlockBytes / rowBytes);
    std::vector<QRgb> pixels(static_cast<std::size_t>(h.width));
    QByteArray block;
    for (std::int64_t row = 0; row < rows; row += rowsPerBlock) {
        const std::int64_t count = std::min(rowsPerBlock, rows - row);
        block = device.read(count * rowBytes);
        // The file may have changed since it was measured.
        if (block.size() != count * rowBytes) return decoded;
        for (std::int64_t r = 0; r < count; ++r) {
            const auto* in = reinterpret_cast<const uchar*>(block.constData()) + r * rowBytes;
            convertRow(in, h, table, pixels.data());
            scaler.addRow(pixels.data());
        }
    }
    decoded.image = scaler.take();
    decoded.outcome = PictureOutcome::Drawn;
    return decoded;
}

}  // namespace output::qt
