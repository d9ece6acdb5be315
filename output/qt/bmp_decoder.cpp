#include "output/qt/picture_formats.h"
#include "output/qt/row_scaler.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace output::qt {

namespace {

// The file header, the longest information header (version 5) and nothing more.
constexpr int BmpHeadBytes = 14 + 124;
// Rows are read in blocks of about this many bytes.
constexpr std::int64_t BlockBytes = 1 << 20;

struct BmpLayout {
    bool coreHeader = false;  // the older 12-byte header
    std::int64_t headerLength = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    RowOrder order = RowOrder::BottomUp;
    int bits = 0;
    std::int64_t pixelOffset = 0;
    std::int64_t rowBytes = 0;
    std::int64_t coloursUsed = 0;
};

std::uint32_t le16(const QByteArray& b, int i)
{
    return std::uint32_t(std::uint8_t(b[i])) | std::uint32_t(std::uint8_t(b[i + 1])) << 8;
}

std::uint32_t le32(const QByteArray& b, int i)
{
    return le16(b, i) | le16(b, i + 2) << 16;
}

bool knownDepth(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// The layout of the file from its headers, checked against the file's length; nothing
// for a file that is not an uncompressed BMP this reader knows.
std::optional<BmpLayout> layoutOf(const QByteArray& head, qint64 fileSize)
{
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
    BmpLayout l;
    l.headerLength = le32(head, 14);
    l.coreHeader = l.headerLength == 12;
    l.pixelOffset = le32(head, 10);
    if (l.coreHeader) {
        l.width = le16(head, 18);
        l.height = le16(head, 20);
        l.bits = int(le16(head, 24));
    } else {
        if (l.headerLength < 40 || head.size() < 54) return std::nullopt;
        if (le32(head, 30) != 0) return std::nullopt;  // compressed
        l.width = static_cast<std::int32_t>(le32(head, 18));
        const auto height = static_cast<std::int32_t>(le32(head, 22));
        l.height = height < 0 ? -std::int64_t{height} : height;
        l.order = height < 0 ? RowOrder::TopDown : RowOrder::BottomUp;
        l.bits = int(le16(head, 28));
        l.coloursUsed = le32(head, 46);
    }
    if (l.width <= 0 || l.height <= 0 || !knownDepth(l.bits)) return std::nullopt;
    l.rowBytes = (l.width * l.bits + 31) / 32 * 4;
    if (l.pixelOffset < 14 + l.headerLength || l.pixelOffset > fileSize) return std::nullopt;
    if (l.rowBytes > (fileSize - l.pixelOffset) / l.height) return std::nullopt;
    return l;
}

// The colour table: entries of four bytes (three with the older header) behind the
// headers, as many as the header declares and no more than lie in front of the rows.
std::array<QRgb, 256> colourTableOf(QIODevice& device, const BmpLayout& l)
{
    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    if (l.bits > 8) return table;
    const std::int64_t entrySize = l.coreHeader ? 3 : 4;
    const std::int64_t start = 14 + l.headerLength;
    std::int64_t count = std::int64_t{1} << l.bits;
    if (l.coloursUsed > 0) count = std::min(count, l.coloursUsed);
    count = std::min(count, (l.pixelOffset - start) / entrySize);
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
void convertRow(const uchar* in, const BmpLayout& l, const std::array<QRgb, 256>& table, QRgb* out)
{
    const auto width = static_cast<std::size_t>(l.width);
    switch (l.bits) {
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
    const unsigned bits = unsigned(l.bits);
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
    const std::optional<BmpLayout> layout = layoutOf(head, device.size());
    if (!layout) return decoded;
    const BmpLayout& l = *layout;
    if (l.width > MaxPicturePixels / l.height || l.height > MaxSourceRows) {
        decoded.outcome = PictureOutcome::TooLarge;
        return decoded;
    }
    const std::array<QRgb, 256> table = colourTableOf(device, l);
    const QSize source(static_cast<int>(l.width), static_cast<int>(l.height));
    RowScaler scaler(source, shrunkSize(source, target), QImage::Format_RGB32, l.order);
    if (!scaler.valid() || !device.seek(l.pixelOffset)) return decoded;
    const std::int64_t rowsPerBlock = std::max<std::int64_t>(1, BlockBytes / l.rowBytes);
    std::vector<QRgb> pixels(static_cast<std::size_t>(l.width));
    QByteArray block;
    for (std::int64_t row = 0; row < l.height; row += rowsPerBlock) {
        const std::int64_t rows = std::min(rowsPerBlock, l.height - row);
        block = device.read(rows * l.rowBytes);
        // The file may have changed since it was measured.
        if (block.size() != rows * l.rowBytes) return decoded;
        for (std::int64_t r = 0; r < rows; ++r) {
            const auto* in = reinterpret_cast<const uchar*>(block.constData()) + r * l.rowBytes;
            convertRow(in, l, table, pixels.data());
            scaler.addRow(pixels.data());
        }
    }
    decoded.image = scaler.take();
    decoded.outcome = PictureOutcome::Drawn;
    return decoded;
}

}  // namespace output::qt
