#include "output/qt/picture_decoder.h"

#include "output/qt/picture_formats.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace output::qt {

namespace {

// The picture's bytes as a device: the bytes given, without a copy, or the file. The
// file is opened by its name's bytes as they are, whatever their encoding.
std::unique_ptr<QIODevice> openPicture(const PictureData& picture, QByteArray& raw)
{
    if (!picture.bytes.empty()) {
        if (picture.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return nullptr;
        raw = QByteArray::fromRawData(reinterpret_cast<const char*>(picture.bytes.data()),
                                      static_cast<qsizetype>(picture.bytes.size()));
        auto buffer = std::make_unique<QBuffer>(&raw);
        if (!buffer->open(QIODevice::ReadOnly)) return nullptr;
        return buffer;
    }
    const std::string path(picture.path);
    // Not waiting for a writer should the name have become a pipe since the load.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return nullptr;
    }
    return file;
}

// Pixel (x, y) of the upright picture taken from the stored one, for the orientations
// that exchange width and height.
QImage turnedImage(const QImage& stored, PictureOrientation orientation)
{
    const int w = stored.width();
    const int h = stored.height();
    QImage upright(h, w, stored.format());
    if (upright.isNull()) return upright;
    for (int y = 0; y < w; ++y) {
        auto* out = reinterpret_cast<QRgb*>(upright.scanLine(y));
        for (int x = 0; x < h; ++x) {
            int sx = y;
            int sy = x;
            switch (orientation) {
            case PictureOrientation::TurnRight: sy = h - 1 - x; break;
            case PictureOrientation::Transverse:
                sx = w - 1 - y;
                sy = h - 1 - x;
                break;
            case PictureOrientation::TurnLeft: sx = w - 1 - y; break;
            default: break;  // transposed: (y, x)
            }
            out[x] = reinterpret_cast<const QRgb*>(stored.constScanLine(sy))[sx];
        }
    }
    return upright;
}

// The picture turned from how its rows are stored to how it is seen.
QImage orientedImage(const QImage& stored, PictureOrientation orientation)
{
    switch (orientation) {
    case PictureOrientation::Upright: return stored;
    case PictureOrientation::MirrorAcross: return stored.mirrored(true, false);
    case PictureOrientation::Turn180: return stored.mirrored(true, true);
    case PictureOrientation::MirrorDown: return stored.mirrored(false, true);
    default: break;
    }
    return turnedImage(stored, orientation);
}

}  // namespace

DecodedPicture decodePicture(const PictureData& picture, QSize target)
{
    QByteArray raw;
    const std::unique_ptr<QIODevice> device = openPicture(picture, raw);
    if (!device) return {};
    const QSize stored = swapsSides(picture.orientation) ? target.transposed() : target;
    DecodedPicture decoded;
    switch (picture.format) {
    case PictureFormat::Png: decoded = decodePng(*device, stored); break;
    case PictureFormat::Jpeg: decoded = decodeJpeg(*device, stored); break;
    case PictureFormat::Bmp: decoded = decodeBmp(*device, stored); break;
    }
    if (decoded.outcome != PictureOutcome::Drawn) return decoded;
    decoded.image = orientedImage(decoded.image, picture.orientation);
    if (decoded.image.isNull()) decoded.outcome = PictureOutcome::Unreadable;
    return decoded;
}

}  // namespace output::qt
