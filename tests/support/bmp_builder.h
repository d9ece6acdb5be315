#pragma once
// Small BMP files built in memory for tests: any bit depth with a palette or true
// colour, bottom-up or top-down rows, the 40-byte or the older 12-byte header, and
// header fields that may lie about the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct BmpSpec {
    int width = 2;
    int height = 2;
    int bits = 24;
    bool topDown = false;     // negative height, first row on top
    bool coreHeader = false;  // the older 12-byte header with 3-byte palette entries
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;       // field at offset 46
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, in the file as blue, green, red, 0
    // Pixel (x, y), y counted from the top: a palette index, or 0xRRGGBB for 16/24/32 bits.
    std::function<std::uint32_t(int, int)> pixel = [](int, int) { return 0u; };
    std::optional<std::uint32_t> pixelOffset;   // overrides the true offset
    std::optional<std::int32_t> declaredWidth;  // override the header's fields only
    std::optional<std::int32_t> declaredHeight;
};

inline void putLe(std::vector<std::byte>& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out[at + std::size_t(i)] = std::byte((value >> (8 * i)) & 0xFF);
}

inline std::vector<std::byte> bmpBytes(const BmpSpec& s)
{
    const std::size_t infoLength = s.coreHeader ? 12 : 40;
    const std::size_t entry = s.coreHeader ? 3 : 4;
    const std::size_t tableStart = 14 + infoLength;
    const std::size_t offset = tableStart + s.palette.size() * entry;
    const std::size_t rowBytes = (std::size_t(s.width) * std::size_t(s.bits) + 31) / 32 * 4;
    std::vector<std::byte> out(offset + rowBytes * std::size_t(s.height));
    out[0] = std::byte('B');
    out[1] = std::byte('M');
    putLe(out, 2, std::uint32_t(out.size()), 4);
    putLe(out, 10, s.pixelOffset.value_or(std::uint32_t(offset)), 4);
    putLe(out, 14, std::uint32_t(infoLength), 4);
    const std::int32_t width = s.declaredWidth.value_or(s.width);
    const std::int32_t height = s.declaredHeight.value_or(s.topDown ? -s.height : s.height);
    if (s.coreHeader) {
        putLe(out, 18, std::uint32_t(width), 2);
        putLe(out, 20, std::uint32_t(height), 2);
        putLe(out, 22, 1, 2);
        putLe(out, 24, std::uint32_t(s.bits), 2);
    } else {
        putLe(out, 18, std::uint32_t(width), 4);
        putLe(out, 22, std::uint32_t(height), 4);
        putLe(out, 26, 1, 2);
        putLe(out, 28, std::uint32_t(s.bits), 2);
        putLe(out, 30, s.compression, 4);
        putLe(out, 46, s.coloursUsed, 4);
    }
    for (std::size_t i = 0; i < s.palette.size(); ++i)
        putLe(out, tableStart + i * entry, s.palette[i], 3);  // blue, green, red
    for (int row = 0; row < s.height; ++row) {
        const int y = s.topDown ? row : s.height - 1 - row;
        const std::size_t start = offset + std::size_t(row) * rowBytes;
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = s.pixel(x, y);
            if (s.bits >= 16) {
                putLe(out, start + std::size_t(x) * std::size_t(s.bits / 8), v, s.bits / 8);
                continue;
            }
            const std::size_t bit = std::size_t(x) * std::size_t(s.bits);
            const int shift = 8 - s.bits - int(bit % 8);
            auto& byte = out[start + bit / 8];
            byte = byte | std::byte((v & ((1u << s.bits) - 1)) << shift);
        }
    }
    return out;
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace testing_support
