#pragma once
// Orientation tags as phones and cameras write them, built in memory for tests: the EXIF
// block with its orientation, put into a JPEG's APP1 segment or a PNG's eXIf chunk, and
// minimal JPEG and PNG headers that carry only what the picture store reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace testing_support {

using ByteVector = std::vector<std::byte>;

enum class ByteOrder { Intel, Motorola };  // "II" little-endian, "MM" big-endian

inline void putBytes(ByteVector& out, std::initializer_list<unsigned> bytes)
{
    for (unsigned b : bytes) out.push_back(std::byte(b & 0xFF));
}

inline void putText(ByteVector& out, std::string_view text)
{
    for (char c : text) out.push_back(std::byte(c));
}

inline void putBe32(ByteVector& out, std::uint32_t v)
{
    putBytes(out, {v >> 24, v >> 16, v >> 8, v});
}

// A TIFF block whose first directory holds a make tag (as a camera writes one before the
// orientation) and the orientation tag (0x0112, a SHORT) with `orientation`.
inline ByteVector exifBlock(unsigned orientation, ByteOrder order = ByteOrder::Intel)
{
    ByteVector out;
    const bool intel = order == ByteOrder::Intel;
    const auto u16 = [&](unsigned v) {
        if (intel)
            putBytes(out, {v, v >> 8});
        else
            putBytes(out, {v >> 8, v});
    };
    const auto u32 = [&](std::uint32_t v) {
        if (intel)
            putBytes(out, {v, v >> 8, v >> 16, v >> 24});
        else
            putBe32(out, v);
    };
    putText(out, intel ? "II" : "MM");
    u16(42);
    u32(8);       // first directory right behind the header
    u16(2);       // two entries
    u16(0x010F);  // make: ASCII, 4 bytes in the entry itself
    u16(2);
    u32(4);
    putText(out, std::string_view("Cam\0", 4));
    u16(0x0112);  // orientation: SHORT, one value, left in the 4-byte field
    u16(3);
    u32(1);
    u16(orientation);
    u16(0);
    u32(0);  // no next directory
    return out;
}

// `jpeg` with an APP1 segment holding `exif` right behind its start marker, where
// phones put it.
inline ByteVector withExifSegment(const ByteVector& jpeg, const ByteVector& exif)
{
    ByteVector out(jpeg.begin(), jpeg.begin() + 2);
    const auto length = static_cast<unsigned>(2 + 6 + exif.size());
    putBytes(out, {0xFF, 0xE1, length >> 8, length});
    putText(out, std::string_view("Exif\0\0", 6));
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

inline std::uint32_t pngCrc(const std::byte* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= std::to_integer<std::uint32_t>(data[i]);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putPngChunk(ByteVector& out, std::string_view type, const ByteVector& data)
{
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    putText(out, type);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, pngCrc(out.data() + typeAt, out.size() - typeAt));
}

// `png` with an eXIf chunk holding `exif` right behind its IHDR chunk (8 + 25 bytes in).
inline ByteVector withExifChunk(const ByteVector& png, const ByteVector& exif)
{
    constexpr std::size_t AfterHeader = 8 + 25;
    ByteVector out(png.begin(), png.begin() + AfterHeader);
    putPngChunk(out, "eXIf", exif);
    out.insert(out.end(), png.begin() + AfterHeader, png.end());
    return out;
}

// The headers of a PNG of width by height, without pixel data: enough to be measured.
inline ByteVector pngHeader(std::uint32_t width, std::uint32_t height)
{
    ByteVector out;
    putBytes(out, {0x89, 'P', 'N', 'G', 13, 10, 26, 10});
    ByteVector header;
    putBe32(header, width);
    putBe32(header, height);
    putBytes(header, {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
    putPngChunk(out, "IHDR", header);
    putPngChunk(out, "IEND", {});
    return out;
}

// The headers of a progressive JPEG of width by height behind an APP0 segment, without
// scan data: enough to be measured.
inline ByteVector jpegHeader(unsigned width, unsigned height)
{
    ByteVector out;
    putBytes(out, {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0});
    putBytes(out, {0xFF, 0xC2, 0, 11, 8, height >> 8, height, width >> 8, width, 1, 1, 0x11, 0});
    putBytes(out, {0xFF, 0xD9});
    return out;
}

}  // namespace testing_support
