#include "output/qt/picture_formats.h"
#include "output/qt/row_scaler.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace output::qt {

namespace {

// Bytes handed to the library at a time.
constexpr std::size_t InputBufferBytes = 65536;
// The library's own memory (a progressive picture keeps all its coefficients): the same
// bound as for a decoded picture.
constexpr long MaxLibraryMemory = static_cast<long>(MaxPicturePixels * 4);
// A progressive picture with more scans than this is taken for a hostile one: every
// scan walks the whole picture again, and real files have about ten.
constexpr int MaxScans = 500;

struct Source : jpeg_source_mgr {
    QIODevice* device = nullptr;
    JOCTET buffer[InputBufferBytes];
};

struct ErrorHandler : jpeg_error_mgr {
    std::jmp_buf jump;
    bool outOfMemory = false;
};

// Everything one decoding touches, kept outside the function that calls setjmp, so that
// nothing it changes is lost when the library jumps back on an error.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorHandler error{};
    Source source{};
    jpeg_progress_mgr progress{};
    QSize target;
    std::optional<RowScaler> scaler;
    std::vector<JSAMPLE> row;  // of a CMYK picture
    std::vector<QRgb> pixels;
    bool tooLarge = false;
};

extern "C" {

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    auto* source = static_cast<Source*>(info->src);
    const qint64 n = source->device->read(reinterpret_cast<char*>(source->buffer),
                                          static_cast<qint64>(InputBufferBytes));
    if (n <= 0) {
        // A file that ends early: an end marker, so the library fills in the rest.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        source->bytes_in_buffer = 2;
    } else {
        source->bytes_in_buffer = static_cast<std::size_t>(n);
    }
    source->next_input_byte = source->buffer;
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    if (count <= 0) return;
    auto* source = static_cast<Source*>(info->src);
    const auto n = static_cast<std::size_t>(count);
    if (n <= source->bytes_in_buffer) {
        source->next_input_byte += n;
        source->bytes_in_buffer -= n;
        return;
    }
    const qint64 beyond = static_cast<qint64>(n - source->bytes_in_buffer);
    source->bytes_in_buffer = 0;
    source->device->skip(beyond);
}

void termSource(j_decompress_ptr) {}

[[noreturn]] void errorExit(j_common_ptr info)
{
    auto* error = static_cast<ErrorHandler*>(info->err);
    error->outOfMemory =
        error->msg_code == JERR_OUT_OF_MEMORY || error->msg_code == JERR_NO_BACKING_STORE;
    std::longjmp(error->jump, 1);
}

// Warnings (a file that ends early, stray bytes) are not shown anywhere.
void outputMessage(j_common_ptr) {}

void watchScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxScans) {
        info->err->msg_code = JERR_TOO_LITTLE_DATA;
        errorExit(info);
    }
}

}  // extern "C"

// The library's scale denominator: the largest of 8, 4 and 2 whose output (the library
// rounds up) is still as large as `wanted` in both directions, or short of it by no more
// than a twentieth; else 1. A picture a twentieth short gives a 300-dpi printer at least
// 285 pixels per inch, which no eye tells from 300, while decoding at half size costs a
// third of a full decoding (a 12-megapixel photo in the large box is 2000 pixels wide
// at half size, its box 2046).
int scaleDenominator(JDIMENSION width, JDIMENSION height, QSize wanted)
{
    const auto enough = [](JDIMENSION decoded, int wantedSide) {
        return std::uint64_t{decoded} * 20 >= std::uint64_t(wantedSide) * 19;
    };
    for (int denominator : {8, 4, 2}) {
        const auto d = static_cast<JDIMENSION>(denominator);
        if (enough((width + d - 1) / d, wanted.width()) &&
            enough((height + d - 1) / d, wanted.height()))
            return denominator;
    }
    return 1;
}

// The library's output with the bytes of a QRgb in memory. Of the four-byte spaces only
// those with alpha have their fourth byte set (to 0xFF, opaque); the others leave it
// undefined, which a Format_RGB32 image must not have.
constexpr J_COLOR_SPACE QRgbColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// One output row of a CMYK picture as pixels, its colours as Adobe writes them
// (inverted), which most CMYK JPEG files are.
void convertCmykRow(const Decoding& d, QRgb* out)
{
    const JSAMPLE* in = d.row.data();
    const JDIMENSION width = d.info.output_width;
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// The decoding itself; false when the library gave up. Calls setjmp, so it keeps no
// state of its own: all of it lies in `d`.
bool runDecoding(Decoding& d)
{
    if (setjmp(d.error.jump)) return false;
    jpeg_create_decompress(&d.info);
    d.info.src = &d.source;
    d.info.mem->max_memory_to_use = MaxLibraryMemory;
    d.info.progress = &d.progress;
    jpeg_read_header(&d.info, TRUE);
    const JDIMENSION width = d.info.image_width;
    const JDIMENSION height = d.info.image_height;
    if (width == 0 || height == 0) return false;
    if (qint64{width} * qint64{height} > MaxPicturePixels) {
        d.tooLarge = true;
        return false;
    }
    const QSize wanted =
        shrunkSize(QSize(static_cast<int>(width), static_cast<int>(height)), d.target);
    d.info.scale_num = 1;
    d.info.scale_denom = static_cast<unsigned>(scaleDenominator(width, height, wanted));
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : QRgbColorSpace;
    jpeg_start_decompress(&d.info);
    const QSize decoded(static_cast<int>(d.info.output_width),
                        static_cast<int>(d.info.output_height));
    d.scaler.emplace(decoded, wanted, QImage::Format_RGB32, RowOrder::TopDown);
    if (!d.scaler->valid()) return false;
    d.pixels.resize(d.info.output_width);
    if (cmyk) d.row.resize(std::size_t{d.info.output_width} * 4);
    // Other rows come from the library as pixels already.
    const JSAMPROW out = cmyk ? d.row.data() : reinterpret_cast<JSAMPROW>(d.pixels.data());
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW rows[1] = {out};
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return false;
        if (cmyk) convertCmykRow(d, d.pixels.data());
        d.scaler->addRow(d.pixels.data());
    }
    // Whatever follows the last row does not change the picture; destroying the
    // decompression ends it without reading on.
    return true;
}

}  // namespace

DecodedPicture decodeJpeg(QIODevice& device, QSize target)
{
    auto d = std::make_unique<Decoding>();
    d->info.err = jpeg_std_error(&d->error);
    d->error.error_exit = errorExit;
    d->error.output_message = outputMessage;
    d->source.device = &device;
    d->source.init_source = initSource;
    d->source.fill_input_buffer = fillInput;
    d->source.skip_input_data = skipInput;
    d->source.resync_to_restart = jpeg_resync_to_restart;
    d->source.term_source = termSource;
    d->progress.progress_monitor = watchScans;
    d->target = target;
    const bool done = runDecoding(*d);
    jpeg_destroy_decompress(&d->info);
    DecodedPicture decoded;
    if (d->tooLarge || d->error.outOfMemory) decoded.outcome = PictureOutcome::TooLarge;
    if (!done || !d->scaler || !d->scaler->complete()) return decoded;
    decoded.image = d->scaler->take();
    decoded.outcome = PictureOutcome::Drawn;
    return decoded;
}

}  // namespace output::qt
