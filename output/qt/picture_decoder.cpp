#include "output/qt/picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace output::qt {

namespace {

QByteArray formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "png";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Bmp: break;
    }
    return "bmp";
}

// Megabytes the readers may allocate for one image.
constexpr int AllocationLimitMb = static_cast<int>(MaxDecodedPixels * 4 / (1024 * 1024));

}  // namespace

DecodedPicture decodePicture(const PictureData& picture, QSize target)
{
    DecodedPicture decoded;
    if (picture.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return decoded;
    QImageReader::setAllocationLimit(AllocationLimitMb);
    // The bytes are only looked at; the buffer does not copy them.
    QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(picture.bytes.data()),
                                             static_cast<qsizetype>(picture.bytes.size()));
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(picture.format));
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // The BMP reader reports the height of rows stored top-down as negative.
    const QSize reported = reader.size();
    const QSize size(std::abs(reported.width()), std::abs(reported.height()));
    if (static_cast<qint64>(size.width()) * size.height() > MaxDecodedPixels) {
        decoded.outcome = PictureOutcome::TooLarge;
        return decoded;
    }
    if (!size.isEmpty()) {
        const QSize wanted(std::min(size.width(), std::max(target.width(), 1)),
                           std::min(size.height(), std::max(target.height(), 1)));
        if (wanted != size) reader.setScaledSize(wanted);
    }
    decoded.image = reader.read();
    if (decoded.image.isNull()) return decoded;
    decoded.outcome = PictureOutcome::Drawn;
    return decoded;
}

}  // namespace output::qt
