#include "layouts/picture_file.h"

#include "output/bmp_header.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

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

std::uint32_t be16(Bytes b, std::size_t i)
{
    return byteAt(b, i) << 8 | byteAt(b, i + 1);
}

std::uint32_t be32(Bytes b, std::size_t i)
{
    return be16(b, i) << 16 | be16(b, i + 2);
}

// Up to `count` bytes of the file from `offset`; fewer at its end.
std::vector<std::byte> readAt(PictureBytes& file, std::uint64_t offset, std::size_t count)
{
    std::vector<std::byte> bytes(count);
    bytes.resize(file.read(offset, bytes));
    return bytes;
}

PictureFacts damaged()
{
    PictureFacts facts;
    facts.problem = PictureProblem::Damaged;
    return facts;
}

// Width and height of a drawable picture as stored, or the problem with them; the
// orientation exchanges them where it turns the picture a quarter.
PictureFacts measured(std::int64_t width, std::int64_t height,
                      output::PictureOrientation orientation = output::PictureOrientation::Upright)
{
    if (width <= 0 || height <= 0) return damaged();
    PictureFacts facts;
    // width * height > output::MaxPicturePixels, without the product (it overflows for sizes
    // near 2^32 from a PNG header).
    if (width > output::MaxPicturePixels / height) {
        facts.problem = PictureProblem::TooLarge;
        return facts;
    }
    facts.drawable = true;
    facts.orientation = orientation;
    facts.width = output::swapsSides(orientation) ? height : width;
    facts.height = output::swapsSides(orientation) ? width : height;
    return facts;
}

// The orientation tag (0x0112) of the first image directory of a TIFF block, as EXIF
// keeps it; upright when the block has none or says something else than 1 to 8.
output::PictureOrientation tiffOrientation(Bytes b)
{
    const bool little = byteAt(b, 0) == 'I' && byteAt(b, 1) == 'I';
    const bool big = byteAt(b, 0) == 'M' && byteAt(b, 1) == 'M';
    if (b.size() < 8 || !(little || big)) return output::PictureOrientation::Upright;
    const auto u16 = [&](std::size_t i) { return little ? le16(b, i) : be16(b, i); };
    const auto u32 = [&](std::size_t i) { return little ? le32(b, i) : be32(b, i); };
    if (u16(2) != 42) return output::PictureOrientation::Upright;
    const std::size_t directory = u32(4);
    if (directory > b.size() || b.size() - directory < 2)
        return output::PictureOrientation::Upright;
    const std::size_t entries = u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + 12 * i;
        if (at + 12 > b.size()) break;
        if (u16(at) != 0x0112) continue;
        const std::uint32_t type = u16(at + 2);
        // A SHORT as the tag should be, or a LONG as some writers have it.
        const std::uint32_t value = type == 3 ? u16(at + 8) : type == 4 ? u32(at + 8) : 0;
        if (value >= 1 && value <= 8) return static_cast<output::PictureOrientation>(value);
        break;
    }
    return output::PictureOrientation::Upright;
}

// ---- BMP

// The load step reads this much of a BMP: the two headers and a whole colour table.
constexpr std::size_t BmpHeadBytes = 1190;

// The colour table of an 8-bit picture, from the entries that are in the file. The older
// header has three-byte entries, as many as lie between the headers and the pixel rows.
std::vector<PaletteEntry> paletteOf(PictureBytes& file, const output::BmpHeader& h)
{
    const std::uint64_t size = file.size();
    const std::size_t entrySize = h.coreHeader ? 3 : 4;
    std::uint64_t start = 54;
    if (h.coreHeader)
        start = 26;
    else if (h.signature && h.headerLength > 40 && h.headerLength < size)
        start = 14 + std::uint64_t{h.headerLength};
    std::uint64_t count = h.coreHeader || h.coloursUsed == 0 ? MaxPaletteEntries : h.coloursUsed;
    count = std::min<std::uint64_t>(count, MaxPaletteEntries);
    count = std::min<std::uint64_t>(count, size > start ? (size - start) / entrySize : 0);
    if (h.coreHeader && h.pixelOffset > start)
        count = std::min<std::uint64_t>(count, (h.pixelOffset - start) / entrySize);
    const std::vector<std::byte> table = readAt(file, start, count * entrySize);
    std::vector<PaletteEntry> palette(table.size() / entrySize);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::size_t at = i * entrySize;
        palette[i] = {static_cast<std::uint8_t>(byteAt(table, at + 2)),
                      static_cast<std::uint8_t>(byteAt(table, at + 1)),
                      static_cast<std::uint8_t>(byteAt(table, at)),
                      static_cast<std::uint8_t>(entrySize == 4 ? byteAt(table, at + 3) : 0)};
    }
    return palette;
}

PictureFacts inspectBmp(PictureBytes& file)
{
    const std::vector<std::byte> head = readAt(file, 0, BmpHeadBytes);
    const output::BmpHeader h = output::bmpHeaderOf(head);
    PictureFacts facts;
    switch (output::bmpHeaderProblem(h)) {
    case output::BmpHeaderProblem::Compressed:
        facts.problem = PictureProblem::Compressed;
        return facts;
    case output::BmpHeaderProblem::Damaged: return damaged();
    case output::BmpHeaderProblem::NoSignature:
        // Loads like a picture and draws nothing, without a word.
        facts.width = h.width;
        facts.height = h.height;
        break;
    case output::BmpHeaderProblem::None:
        facts = measured(h.width, h.rows());
        if (facts.problem != PictureProblem::None) return facts;
        if (!output::bmpRowsInFile(h, file.size())) return damaged();
        break;
    }
    if (h.bitsPerPixel == 8) facts.palette = paletteOf(file, h);
    return facts;
}

// ---- PNG

// Chunks looked at in front of the pixel data before the search for an orientation
// gives up; real files have a handful.
constexpr int MaxPngChunks = 4096;
// The part of an eXIf chunk read for the orientation, which sits in its first directory.
constexpr std::size_t MaxExifBytes = 65536;

bool isChunk(Bytes b, std::size_t at, const char (&type)[5])
{
    return std::memcmp(b.data() + at, type, 4) == 0;
}

// The orientation of a PNG's eXIf chunk, which must come before the pixel data.
output::PictureOrientation pngOrientation(PictureBytes& file)
{
    std::uint64_t at = 8;
    for (int chunk = 0; chunk < MaxPngChunks; ++chunk) {
        const std::vector<std::byte> head = readAt(file, at, 8);
        if (head.size() < 8 || isChunk(head, 4, "IDAT") || isChunk(head, 4, "IEND")) break;
        const std::uint32_t length = be32(head, 0);
        if (isChunk(head, 4, "eXIf")) {
            std::vector<std::byte> exif =
                readAt(file, at + 8, std::min<std::size_t>(length, MaxExifBytes));
            // Some writers keep the JPEG segment's "Exif" prefix in front of the block.
            if (exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0)
                exif.erase(exif.begin(), exif.begin() + 6);
            return tiffOrientation(exif);
        }
        at += 12 + std::uint64_t{length};
    }
    return output::PictureOrientation::Upright;
}

PictureFacts inspectPng(PictureBytes& file)
{
    static constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const std::vector<std::byte> head = readAt(file, 0, 24);
    if (head.size() < 24) return damaged();
    for (std::size_t i = 0; i < sizeof Signature; ++i)
        if (byteAt(head, i) != Signature[i]) return damaged();
    if (!isChunk(head, 12, "IHDR")) return damaged();  // IHDR must come first
    const std::uint32_t width = be32(head, 16);
    const std::uint32_t height = be32(head, 20);
    if (width == 0 || height == 0) return damaged();
    return measured(width, height, pngOrientation(file));
}

// ---- JPEG

// Segments looked at in front of the scan before the file counts as damaged (fill
// bytes count as one each); real files have a few dozen.
constexpr int MaxJpegSegments = 65536;

// Start-of-frame markers carry the size; C4, C8 and CC share their range but do not.
bool isStartOfFrame(std::uint32_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// An APP1 segment that holds an EXIF block: the orientation in it, else nothing.
std::optional<output::PictureOrientation>
exifSegmentOrientation(PictureBytes& file, std::uint64_t at, std::uint32_t length)
{
    if (length < 8) return std::nullopt;
    const std::vector<std::byte> data = readAt(file, at + 4, length - 2);
    if (data.size() < 6 || std::memcmp(data.data(), "Exif\0\0", 6) != 0) return std::nullopt;
    return tiffOrientation(Bytes(data).subspan(6));
}

PictureFacts inspectJpeg(PictureBytes& file)
{
    const std::vector<std::byte> start = readAt(file, 0, 4);
    if (start.size() < 4 || byteAt(start, 0) != 0xFF || byteAt(start, 1) != 0xD8) return damaged();
    std::optional<PictureFacts> frame;
    std::optional<output::PictureOrientation> orientation;
    std::uint64_t at = 2;
    for (int segment = 0; segment < MaxJpegSegments; ++segment) {
        const std::vector<std::byte> head = readAt(file, at, 4);
        if (head.size() < 4) break;
        // Stray bytes behind the frame are left to the decoder, which skips them.
        if (byteAt(head, 0) != 0xFF) {
            if (frame) break;
            return damaged();
        }
        const std::uint32_t marker = byteAt(head, 1);
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            at += 2;
            continue;
        }
        // The scan's data follows: every segment that matters has been seen.
        if (marker == 0xDA || marker == 0xD9) break;
        const std::uint32_t length = be16(head, 2);
        if (length < 2) return damaged();
        if (isStartOfFrame(marker) && !frame) {
            const std::vector<std::byte> sizes = readAt(file, at + 5, 4);
            if (sizes.size() < 4) return damaged();
            frame = measured(be16(sizes, 2), be16(sizes, 0));
        }
        if (marker == 0xE1 && !orientation) orientation = exifSegmentOrientation(file, at, length);
        at += 2 + std::uint64_t{length};
    }
    if (!frame) return damaged();
    if (frame->problem != PictureProblem::None || !orientation) return *frame;
    return measured(frame->width, frame->height, *orientation);
}

}  // namespace

std::size_t PictureBytesInMemory::read(std::uint64_t offset, std::span<std::byte> out)
{
    if (offset >= m_bytes.size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(out.size(), m_bytes.size() - offset);
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), n, out.begin());
    return n;
}

PictureFileBytes::PictureFileBytes(const std::filesystem::path& file) : m_in(file, std::ios::binary)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    m_opened = m_in.is_open() && !error;
    if (m_opened) m_size = size;
}

std::size_t PictureFileBytes::read(std::uint64_t offset, std::span<std::byte> out)
{
    if (!m_opened || offset >= m_size || out.empty()) return 0;
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(offset));
    const std::size_t wanted = std::min<std::uint64_t>(out.size(), m_size - offset);
    m_in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(wanted));
    return static_cast<std::size_t>(std::max<std::streamsize>(m_in.gcount(), 0));
}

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

PictureFacts inspectPicture(PictureBytes& file, output::PictureFormat format)
{
    switch (format) {
    case output::PictureFormat::Png: return inspectPng(file);
    case output::PictureFormat::Jpeg: return inspectJpeg(file);
    case output::PictureFormat::Bmp: break;
    }
    return inspectBmp(file);
}

PictureFacts inspectPicture(std::span<const std::byte> bytes, output::PictureFormat format)
{
    PictureBytesInMemory file(bytes);
    return inspectPicture(file, format);
}

}  // namespace layouts
