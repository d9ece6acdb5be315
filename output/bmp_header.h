#pragma once
// The headers of a BMP file as both of its readers see them: the picture store, which
// checks and measures a file before it is loaded, and the surface's decoder, which reads
// its rows. One parser, so that the two never disagree about a file.
#include <cstddef>
#include <cstdint>
#include <span>

namespace output {

// The file header in front of the information header.
inline constexpr std::int64_t BmpFileHeaderBytes = 14;
// The older information header: 16-bit sizes, no compression, three-byte colour entries.
inline constexpr std::uint32_t BmpCoreHeaderBytes = 12;
// The shortest of the newer information headers.
inline constexpr std::uint32_t BmpInfoHeaderBytes = 40;

// The fields of both headers, as declared; nothing here is checked yet.
struct BmpHeader {
    bool signature = false;          // the file starts with "BM"
    std::uint32_t headerLength = 0;  // of the information header
    bool coreHeader = false;         // a signature and the older 12-byte header
    std::int64_t width = 0;          // 0 to 65535 with the older header, else any int32
    std::int64_t height = 0;         // negative for rows stored top-down
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;  // 0 (none) with the older header
    std::uint32_t coloursUsed = 0;  // 0 (as many as the depth allows) with the older header
    std::uint32_t pixelOffset = 0;  // where the rows start, from the start of the file

    // The number of rows, whichever way they are stored.
    std::int64_t rows() const { return height < 0 ? -height : height; }
    bool topDown() const { return height < 0; }
};

// The fields from the first bytes of a file. A byte beyond the end of `head` reads as a
// blank (0x20), so that a file too short to hold a compression field counts as
// compressed.
BmpHeader bmpHeaderOf(std::span<const std::byte> head);

// What keeps the rows of a file from being read, judged from its headers alone; the first
// that applies in this order.
enum class BmpHeaderProblem {
    None,
    Compressed,   // a compression field other than 0, with or without a signature
    NoSignature,  // no "BM" at the start
    Damaged,      // a newer header shorter than 40 bytes, a depth other than 1, 2, 4, 8, 16,
                  // 24 or 32 bits, a width below 1 or no rows
};
BmpHeaderProblem bmpHeaderProblem(const BmpHeader& header);

// The bytes of one stored row: the bits of its pixels rounded up to whole four-byte
// words. For a header without a problem.
std::int64_t bmpRowBytes(const BmpHeader& header);

// True when the rows start behind both headers and every one of them lies inside a file
// of `fileSize` bytes. For a header without a problem; no product here can overflow.
bool bmpRowsInFile(const BmpHeader& header, std::uint64_t fileSize);

}  // namespace output
