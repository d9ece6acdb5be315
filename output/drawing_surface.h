#pragma once
// The one target all drawing goes to: a printer page, a PDF, an image or the preview.
// Coordinates are whole device units, already converted by PageGeometry.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace output {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Magenta{255, 0, 255};
inline constexpr Rgb DayInfoBlue{0, 0, 192};

enum FontWeight : int { Normal = 400, Bold = 700, ExtraBold = 800 };

// Escapement and orientation in tenths of a degree, counter-clockwise; the text turns
// about the top-left corner of its first character cell.
enum Rotation : int { Upright = 0, UpsideDown = 1800, RunningDown = 2700 };

struct FontDescription {
    int height = 0;  // height of the character cell (ascent + descent) in device units
    int escapement = Upright;
    int orientation = Upright;
    int weight = Normal;
    std::string faceName;  // at most 32 bytes are used
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

struct DevicePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// The printable area of the device in millimetres and in pixels, and the device's logical
// resolution across and down in dots per inch (0 where a device does not say).
struct DeviceCaps {
    double horzSizeMm = 0;
    double vertSizeMm = 0;
    double horzRes = 0;
    double vertRes = 0;
    double logPixelsX = 0;
    double logPixelsY = 0;
};

// A device of `width` x `height` pixels at `dpiX` x `dpiY` dots per inch: its size in
// millimetres and in pixels. Its logical resolution is left open (0), for the surface to
// take the paint device's own.
constexpr DeviceCaps capsOfPixels(double width, double height, double dpiX, double dpiY)
{
    return {width * 25.4 / dpiX, height * 25.4 / dpiY, width, height};
}

// Fill numbers: 0..36 8x8 patterns (0 solid), 37..42 stock brushes 0..5,
// 43..48 hatch styles 0..5, 49 and above solid; all in the current colour.
inline constexpr int SolidFill = 0;
inline constexpr int FirstStockBrushFill = 37;
inline constexpr int FirstHatchFill = 43;

// How a picture's bytes are to be read: by its file name's extension.
enum class PictureFormat { Bmp, Png, Jpeg };

// The most pixels a picture may have (256 MiB at four bytes a pixel): the picture files'
// headers are checked against it, and every decoder refuses a larger picture before it
// reads a pixel.
inline constexpr std::int64_t MaxPicturePixels = 64LL * 1024 * 1024;

// How the stored rows are turned to show the picture upright: the eight values of a
// photo's orientation tag (EXIF), by what must be done to the stored picture.
enum class PictureOrientation {
    Upright = 1,
    MirrorAcross = 2,  // left and right exchanged
    Turn180 = 3,
    MirrorDown = 4,  // top and bottom exchanged
    Transpose = 5,   // mirrored on the diagonal from the top-left corner
    TurnRight = 6,   // a quarter turn clockwise
    Transverse = 7,  // mirrored on the diagonal from the top-right corner
    TurnLeft = 8,    // a quarter turn counter-clockwise
};

// True for the orientations that exchange width and height.
constexpr bool swapsSides(PictureOrientation orientation)
{
    return orientation >= PictureOrientation::Transpose;
}

// One picture to draw: the file it is read from, how to read it and how to turn it.
struct PictureData {
    std::string_view path;  // the file, read by the surface while it draws
    PictureFormat format = PictureFormat::Bmp;
    // The whole file when it is already in memory; when empty, the file at `path` is read.
    std::span<const std::byte> bytes;
    PictureOrientation orientation = PictureOrientation::Upright;
};

// Whether a picture reached the device. A picture the surface cannot decode, one whose
// decoding would take more memory than a surface allows, and a rectangle without area
// are not drawn.
enum class PictureOutcome { Drawn, Unreadable, TooLarge, NoArea };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Top-left of the text cell at (x, y), turned by the font's escapement; UTF-8 text;
    // nothing for an empty text; transparent background.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    // Advance width in device units in the current font.
    virtual int textWidth(std::string_view text) = 0;
    // Current pen; the end point is not drawn.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Outline only; covers x2 + 1 and y2 + 1, so a box includes both corners it is given.
    virtual void drawBox(int x1, int y1, int x2, int y2) = 0;
    // Filled with the current fill, outlined with the current pen; same +1 rule.
    virtual void fillBox(int x1, int y1, int x2, int y2) = 0;
    // Closed outline in the current pen, filled with the current fill.
    virtual void drawPolygon(std::span<const DevicePoint> points) = 0;
    // The whole picture, upright, stretched into the rectangle whose top-left corner is
    // (x, y), `width` by `height` device units. The surface reads and decodes the file
    // (or the bytes given) during the call.
    virtual PictureOutcome drawPicture(const PictureData& picture, int x, int y, int width,
                                       int height) = 0;
    // The rectangle a printed piece is cut to (a pocket card), corners included. Nothing
    // is drawn; the check before printing holds the texts placed inside it to it.
    virtual void markTrimArea(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}

    // One colour for text and pen; the pen keeps its width.
    virtual void setColor(Rgb color) = 0;
    // Width in device pixels, not scaled; style 0 solid.
    virtual void setPen(int width, int style = 0) = 0;
    virtual void setFont(const FontDescription& font) = 0;
    // The stock system font, selected before a test page and between font changes.
    virtual void selectStockFont() = 0;
    virtual void setFill(int fill) = 0;

    virtual DeviceCaps deviceCaps() const = 0;

    // A spooler document with its name, the end of a page (new frame), the document's end.
    // A surface that is not a printer ignores them.
    virtual void startDocument(std::string_view name) = 0;
    virtual void newFrame() = 0;
    virtual void endDocument() = 0;
};

}  // namespace output
