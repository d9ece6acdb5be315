#include "output/bmp_header.h"

#include <algorithm>
#include <limits>

namespace output {

namespace {

using Bytes = std::span<const std::byte>;

// A byte of a header read from the file; bytes past its end read as blanks, as the old
// loader's buffer was filled, so that a file too short for a compression field counts
// as compressed.
std::uint32_t byteAt(Bytes b, std::size_t i)
{
    return i < b.size() ? std::to_integer<std::uint32_t>(b[i]) : 0x20u;
}

std::uint32_t le16(Bytes b, std::size_t i)
{
    return byteAt(b, i) | byteAt(b, i + 1) << 8;
}

std::uint32_t le32(Bytes b, std::size_t i)
{
    return le16(b, i) | le16(b, i + 2) << 16;
}

bool knownDepth(std::uint32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

}  // namespace

BmpHeader bmpHeaderOf(std::span<const std::byte> head)
{
    BmpHeader h;
    h.signature = byteAt(head, 0) == 'B' && byteAt(head, 1) == 'M';
    h.headerLength = le32(head, 14);
    h.coreHeader = h.signature && h.headerLength == BmpCoreHeaderBytes;
    h.pixelOffset = le32(head, 10);
    if (h.coreHeader) {
        h.width = le16(head, 18);
        h.height = le16(head, 20);
        h.bitsPerPixel = le16(head, 24);
        return h;
    }
    h.width = static_cast<std::int32_t>(le32(head, 18));
    h.height = static_cast<std::int32_t>(le32(head, 22));
    h.bitsPerPixel = le16(head, 28);
    h.compression = le32(head, 30);
    h.coloursUsed = le32(head, 46);
    return h;
}

BmpHeaderProblem bmpHeaderProblem(const BmpHeader& h)
{
    // The compression field comes first: a file that is no BMP at all but has one counts
    // as compressed, as it always has.
    if (h.compression != 0) return BmpHeaderProblem::Compressed;
    if (!h.signature) return BmpHeaderProblem::NoSignature;
    if (!h.coreHeader && h.headerLength < BmpInfoHeaderBytes) return BmpHeaderProblem::Damaged;
    if (!knownDepth(h.bitsPerPixel) || h.width <= 0 || h.rows() == 0)
        return BmpHeaderProblem::Damaged;
    return BmpHeaderProblem::None;
}

std::int64_t bmpRowBytes(const BmpHeader& h)
{
    return (h.width * h.bitsPerPixel + 31) / 32 * 4;
}

bool bmpRowsInFile(const BmpHeader& h, std::uint64_t fileSize)
{
    const auto size = static_cast<std::int64_t>(
        std::min<std::uint64_t>(fileSize, std::numeric_limits<std::int64_t>::max()));
    const std::int64_t offset = h.pixelOffset;
    const std::int64_t rows = h.rows();
    if (rows <= 0 || offset < BmpFileHeaderBytes + h.headerLength || offset >= size) return false;
    return bmpRowBytes(h) <= (size - offset) / rows;
}

}  // namespace output
