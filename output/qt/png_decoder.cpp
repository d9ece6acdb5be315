#include "output/qt/picture_formats.h"
#include "output/qt/row_scaler.h"

#include <memory>
#include <optional>
#include <vector>

#include <png.h>

namespace output::qt {

namespace {

constexpr png_alloc_size_t MaxChunkBytes = 8 * 1024 * 1024;
constexpr png_uint_32 MaxChunks = 1000;

// Everything one decoding touches, kept outside the function that calls setjmp, so that
// nothing it changes is lost when the library jumps back on an error.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice* device = nullptr;
    QSize target;
    std::optional<RowScaler> scaler;
    std::vector<png_byte> rows;  // one row, or all of them for an interlaced picture
    std::vector<png_bytep> rowStarts;
    std::vector<QRgb> pixels;
    bool alpha = false;
    bool tooLarge = false;
};

extern "C" {

void readData(png_structp png, png_bytep data, png_size_t length)
{
    auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
    if (d->device->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        png_error(png, "the file ends early");
}

// Errors end the decoding; neither they nor warnings are shown anywhere.
[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

}  // extern "C"

// Turns every picture into eight-bit blue, green, red, alpha (or filler) bytes, which are
// the pixels' own byte order. True when the picture has transparency.
bool requestBgra(Decoding& d)
{
    const png_byte colourType = png_get_color_type(d.png, d.info);
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
                       png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_bgr(d.png);
    if (!alpha) png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    return alpha;
}

void addRow(Decoding& d, const png_byte* row)
{
    const auto* in = reinterpret_cast<const QRgb*>(row);
    if (!d.alpha) {
        d.scaler->addRow(in);
        return;
    }
    for (std::size_t x = 0; x < d.pixels.size(); ++x) d.pixels[x] = qPremultiply(in[x]);
    d.scaler->addRow(d.pixels.data());
}

// The decoding itself; false when the library gave up. Calls setjmp, so it keeps no
// state of its own: all of it lies in `d`.
bool runDecoding(Decoding& d)
{
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &d, readData);
    // Text and profile chunks are read and thrown away; none may cost much memory.
    png_set_chunk_malloc_max(d.png, MaxChunkBytes);
    png_set_chunk_cache_max(d.png, MaxChunks);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (qint64{width} * qint64{height} > MaxPicturePixels) {
        d.tooLarge = true;
        return false;
    }
    d.alpha = requestBgra(d);
    const int passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != std::size_t{width} * 4) return false;
    const QSize source(static_cast<int>(width), static_cast<int>(height));
    d.scaler.emplace(source, shrunkSize(source, d.target),
                     d.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
                     RowOrder::TopDown);
    if (!d.scaler->valid()) return false;
    d.pixels.resize(width);
    if (passes == 1) {
        d.rows.resize(std::size_t{width} * 4);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(d.png, d.rows.data(), nullptr);
            addRow(d, d.rows.data());
        }
        return true;
    }
    // The passes of an interlaced picture each touch every part of it.
    d.rows.resize(std::size_t{width} * 4 * height);
    d.rowStarts.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) d.rowStarts[y] = &d.rows[std::size_t{y} * width * 4];
    png_read_image(d.png, d.rowStarts.data());
    for (png_uint_32 y = 0; y < height; ++y) addRow(d, d.rowStarts[y]);
    return true;
}

}  // namespace

DecodedPicture decodePng(QIODevice& device, QSize target)
{
    DecodedPicture decoded;
    auto d = std::make_unique<Decoding>();
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (d->png) d->info = png_create_info_struct(d->png);
    if (!d->png || !d->info) {
        png_destroy_read_struct(&d->png, &d->info, nullptr);
        return decoded;
    }
    d->device = &device;
    d->target = target;
    const bool done = runDecoding(*d);
    png_destroy_read_struct(&d->png, &d->info, nullptr);
    if (d->tooLarge) decoded.outcome = PictureOutcome::TooLarge;
    if (!done || !d->scaler || !d->scaler->complete()) return decoded;
    decoded.image = d->scaler->take();
    decoded.outcome = PictureOutcome::Drawn;
    return decoded;
}

}  // namespace output::qt
