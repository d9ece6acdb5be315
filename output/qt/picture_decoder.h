#pragma once
// Turns a picture file's bytes into an image with Qt's image readers, no larger than
// the rectangle it is to fill: big photos are scaled down once, smoothly, while being
// read, so a printer or PDF receives no more pixels than the rectangle has.
#include "output/drawing_surface.h"

#include <QImage>
#include <QSize>

namespace output::qt {

// The most pixels a picture may have before scaling (256 MiB at four bytes a pixel);
// the readers' allocation limit holds the decoders to the same bound.
inline constexpr qint64 MaxDecodedPixels = 64LL * 1024 * 1024;

struct DecodedPicture {
    PictureOutcome outcome = PictureOutcome::Unreadable;
    QImage image;  // null unless outcome is Drawn
};

// Reads the picture in its own format (a BMP's header and pixel rows as the file holds
// them, bottom-up or top-down). `target` is the size it will be drawn at; a picture
// larger than that in a direction is scaled down to it there.
DecodedPicture decodePicture(const PictureData& picture, QSize target);

}  // namespace output::qt
