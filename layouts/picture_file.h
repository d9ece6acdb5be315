#pragma once
// What the picture store learns from a picture file's bytes before anything is drawn:
// the name rule for month pictures, the format by extension, and the checks and
// measurements of BMP, PNG and JPEG headers. Every offset and size read from a header
// is checked against the file's length here; decoding the pixels is the surface's work.
#include "output/drawing_surface.h"

#include <cstddef>
#include <cstdint>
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
// The most pixels a picture may have (256 MiB at four bytes a pixel): the surface's
// decoder is held to the same bound.
inline constexpr std::int64_t MaxPicturePixels = 64LL * 1024 * 1024;
// Files above this size are not read at all.
inline constexpr std::int64_t MaxPictureFileBytes = 512LL * 1024 * 1024;

// ".png", ".jpg" and ".jpeg" (any case) name PNG and JPEG pictures; everything else is
// taken for a BMP file.
output::PictureFormat pictureFormatOf(std::string_view path);

// The file name a month picture is looked for under: PNG and JPEG names unchanged,
// every other name with ".BMP" appended unless it already ends so (any case). An empty
// name becomes ".BMP".
std::string resolvedPictureName(std::string_view path);

enum class PictureProblem {
    None,
    Compressed,  // a BMP whose compression field is not 0 (or a file too short to have one)
    Damaged,     // a header that contradicts itself or the file's length
    TooLarge,    // more than MaxPicturePixels
};

struct PictureFacts {
    PictureProblem problem = PictureProblem::None;
    // False for a file without the "BM" signature that passed the compression check:
    // it loads without complaint and draws nothing.
    bool drawable = false;
    std::int64_t width = 0;   // pixels, positive when drawable
    std::int64_t height = 0;  // pixels, positive when drawable (top-down rows too)
    // The logical palette of an 8-bit BMP: the declared number of colours (0 means 256),
    // cut to 256 and to the entries the file holds.
    std::optional<std::vector<PaletteEntry>> palette;
};

// Checks and measures a whole picture file of the given format. Never reads outside
// `bytes`.
PictureFacts inspectPicture(std::span<const std::byte> bytes, output::PictureFormat format);

}  // namespace layouts
