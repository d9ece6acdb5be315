#include "layouts/picture_file.h"

#include <algorithm>
#include <cctype>

namespace layouts {

namespace {

using Bytes = std::span<const std::byte>;

bool endsWithNoCase(std::string_view text, std::string_view tail)
{
    if (text.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(),
                      text.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A byte of the file; bytes past its end read as blanks, as the old loader's buffer
// was filled, so that a file too short for a compression field counts as compressed.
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

std::int32_t signed32(std::uint32_t v)
{
    return static_cast<std::int32_t>(v);
}

std::uint32_t be16(Bytes b, std::size_t i)
{
    return byteAt(b, i) << 8 | byteAt(b, i + 1);
}

std::uint32_t be32(Bytes b, std::size_t i)
{
    return be16(b, i) << 16 | be16(b, i + 2);
}

PictureFacts damaged()
{
    PictureFacts facts;
    facts.problem = PictureProblem::Damaged;
    return facts;
}

// Width and height of a drawable picture, or the problem with them.
PictureFacts measured(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0) return damaged();
    PictureFacts facts;
    // width * height > MaxPicturePixels, without the product (it overflows for sizes
    // near 2^32 from a PNG header).
    if (width > MaxPicturePixels / height) {
        facts.problem = PictureProblem::TooLarge;
        return facts;
    }
    facts.drawable = true;
    facts.width = width;
    facts.height = height;
    return facts;
}

// The BMP fields the load step reads, for the two header forms.
struct BmpHeader {
    bool signature = false;
    std::uint32_t headerLength = 0;
    bool coreHeader = false;  // the older 12-byte header: 16-bit sizes, no compression
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for rows stored top-down
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t pixelOffset = 0;
};

BmpHeader bmpHeaderOf(Bytes b)
{
    BmpHeader h;
    h.signature = byteAt(b, 0) == 'B' && byteAt(b, 1) == 'M';
    h.headerLength = le32(b, 14);
    h.coreHeader = h.signature && h.headerLength == 12;
    h.pixelOffset = le32(b, 10);
    if (h.coreHeader) {
        h.width = le16(b, 18);
        h.height = le16(b, 20);
        h.bitsPerPixel = le16(b, 24);
        return h;
    }
    h.width = signed32(le32(b, 18));
    h.height = signed32(le32(b, 22));
    h.bitsPerPixel = le16(b, 28);
    h.compression = le32(b, 30);
    h.coloursUsed = le32(b, 46);
    return h;
}

// The colour table of an 8-bit picture, from the entries that are in the file.
std::vector<PaletteEntry> paletteOf(Bytes b, const BmpHeader& h)
{
    const std::size_t entrySize = h.coreHeader ? 3 : 4;
    std::size_t start = 54;
    if (h.coreHeader)
        start = 26;
    else if (h.signature && h.headerLength > 40 && h.headerLength < b.size())
        start = 14 + h.headerLength;
    std::size_t count = h.coreHeader || h.coloursUsed == 0 ? MaxPaletteEntries : h.coloursUsed;
    count = std::min(count, MaxPaletteEntries);
    count = std::min(count, b.size() > start ? (b.size() - start) / entrySize : 0);
    std::vector<PaletteEntry> palette(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = start + i * entrySize;
        palette[i] = {static_cast<std::uint8_t>(byteAt(b, at + 2)),
                      static_cast<std::uint8_t>(byteAt(b, at + 1)),
                      static_cast<std::uint8_t>(byteAt(b, at)),
                      static_cast<std::uint8_t>(entrySize == 4 ? byteAt(b, at + 3) : 0)};
    }
    return palette;
}

bool knownDepth(std::uint32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// The pixel rows must lie behind the headers and wholly inside the file.
bool pixelRowsInFile(Bytes b, const BmpHeader& h, std::int64_t width, std::int64_t height)
{
    const std::int64_t rowBytes = (width * h.bitsPerPixel + 31) / 32 * 4;
    const std::int64_t headersEnd = 14 + static_cast<std::int64_t>(h.headerLength);
    const auto offset = static_cast<std::int64_t>(h.pixelOffset);
    return offset >= headersEnd && offset < static_cast<std::int64_t>(b.size()) &&
           rowBytes * height <= static_cast<std::int64_t>(b.size()) - offset;
}

PictureFacts inspectBmp(Bytes b)
{
    const BmpHeader h = bmpHeaderOf(b);
    if (!h.coreHeader && h.compression != 0) {
        PictureFacts facts;
        facts.problem = PictureProblem::Compressed;
        return facts;
    }
    PictureFacts facts;
    if (!h.signature) {
        // Loads like a picture and draws nothing, without a word.
        facts.width = h.width;
        facts.height = h.height;
    } else {
        if (!h.coreHeader && h.headerLength < 40) return damaged();
        if (!knownDepth(h.bitsPerPixel)) return damaged();
        const std::int64_t height = h.height < 0 ? -h.height : h.height;
        facts = measured(h.width, height);
        if (facts.problem != PictureProblem::None) return facts;
        if (!pixelRowsInFile(b, h, facts.width, facts.height)) return damaged();
    }
    if (h.bitsPerPixel == 8) facts.palette = paletteOf(b, h);
    return facts;
}

PictureFacts inspectPng(Bytes b)
{
    static constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24) return damaged();
    for (std::size_t i = 0; i < sizeof Signature; ++i)
        if (byteAt(b, i) != Signature[i]) return damaged();
    if (be32(b, 12) != 0x49484452u) return damaged();  // "IHDR" must come first
    return measured(be32(b, 16), be32(b, 20));
}

// Start-of-frame markers carry the size; C4, C8 and CC share their range but do not.
bool isStartOfFrame(std::uint32_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureFacts inspectJpeg(Bytes b)
{
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return damaged();
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) return damaged();
        const std::uint32_t marker = byteAt(b, at + 1);
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return damaged();  // data before any frame
        const std::uint32_t length = be16(b, at + 2);
        if (length < 2) return damaged();
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size()) return damaged();
            return measured(be16(b, at + 7), be16(b, at + 5));
        }
        at += 2 + length;
    }
    return damaged();
}

}  // namespace

output::PictureFormat pictureFormatOf(std::string_view path)
{
    if (endsWithNoCase(path, ".png")) return output::PictureFormat::Png;
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg"))
        return output::PictureFormat::Jpeg;
    return output::PictureFormat::Bmp;
}

std::string resolvedPictureName(std::string_view path)
{
    std::string name(path);
    if (pictureFormatOf(path) == output::PictureFormat::Bmp && !endsWithNoCase(path, ".bmp"))
        name += ".BMP";
    return name;
}

PictureFacts inspectPicture(std::span<const std::byte> bytes, output::PictureFormat format)
{
    switch (format) {
    case output::PictureFormat::Png: return inspectPng(bytes);
    case output::PictureFormat::Jpeg: return inspectJpeg(bytes);
    case output::PictureFormat::Bmp: break;
    }
    return inspectBmp(bytes);
}

}  // namespace layouts
