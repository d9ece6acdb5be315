#pragma once
// What the picture store learns from a picture file before anything is drawn: the name
// rule for month pictures, the format by extension, and the checks and measurements of
// BMP, PNG and JPEG headers with a photo's orientation. Only the headers are read, never
// the pixels; every offset and size read from a header is checked against the file's
// length here. Decoding the pixels is the surface's work.
#include "output/drawing_surface.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layouts {

// One entry of a logical palette: the file's blue, green, red, reserved turned round.
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// A logical palette holds at most this many entries.
inline constexpr std::size_t MaxPaletteEntries = 256;
// Files above this size are refused before anything is read.
inline constexpr std::int64_t MaxPictureFileBytes = 512LL * 1024 * 1024;

// ".png", ".jpg" and ".jpeg" (any case) name PNG and JPEG pictures; everything else is
// taken for a BMP file.
output::PictureFormat pictureFormatOf(std::string_view path);

// The file name a month picture is looked for under: PNG and JPEG names unchanged,
// every other name with ".BMP" appended unless it already ends so (any case). An empty
// name becomes ".BMP".
std::string resolvedPictureName(std::string_view path);

// Random access to the bytes of one picture file.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    // The length of the file in bytes.
    virtual std::uint64_t size() const = 0;
    // Copies the bytes from `offset` on into `out`, fewer where the file ends; returns
    // how many were copied (0 at or past the end, or when the file cannot be read).
    virtual std::size_t read(std::uint64_t offset, std::span<std::byte> out) = 0;
};

// Bytes already in memory; they must outlive the reader.
class PictureBytesInMemory final : public PictureBytes {
public:
    explicit PictureBytesInMemory(std::span<const std::byte> bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    std::size_t read(std::uint64_t offset, std::span<std::byte> out) override;

private:
    std::span<const std::byte> m_bytes;
};

// A file on disk, opened for reading; `opened()` is false when it could not be opened
// or measured, and it then reads as empty.
class PictureFileBytes final : public PictureBytes {
public:
    explicit PictureFileBytes(const std::filesystem::path& file);
    bool opened() const { return m_opened; }
    std::uint64_t size() const override { return m_size; }
    std::size_t read(std::uint64_t offset, std::span<std::byte> out) override;

private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
    bool m_opened = false;
};

enum class PictureProblem {
    None,
    Compressed,  // a BMP whose compression field is not 0 (or a file too short to have one)
    Damaged,     // a header that contradicts itself or the file's length
    TooLarge,    // more than output::MaxPicturePixels
};

struct PictureFacts {
    PictureProblem problem = PictureProblem::None;
    // False for a file without the "BM" signature that passed the compression check:
    // it loads without complaint and draws nothing.
    bool drawable = false;
    // Pixels as the picture is seen, that is after its orientation: positive when
    // drawable (top-down rows too).
    std::int64_t width = 0;
    std::int64_t height = 0;
    // How the stored rows are turned to be seen upright: the orientation tag of a JPEG's
    // EXIF block or a PNG's eXIf chunk; BMP pictures are always upright.
    output::PictureOrientation orientation = output::PictureOrientation::Upright;
    // The logical palette of an 8-bit BMP: the declared number of colours (0 means 256),
    // cut to 256 and to the entries the file holds (for the older 12-byte header also to
    // those in front of the pixel rows).
    std::optional<std::vector<PaletteEntry>> palette;
};

// Checks and measures a picture file of the given format from its headers. Reads at
// most a few kilobytes of a BMP and the segments in front of a JPEG's or PNG's pixel
// data; never reads outside the file.
PictureFacts inspectPicture(PictureBytes& file, output::PictureFormat format);
PictureFacts inspectPicture(std::span<const std::byte> bytes, output::PictureFormat format);

}  // namespace layouts
