#pragma once
// Turns a picture file into an image no larger than the rectangle it is to fill, upright:
// big pictures are shrunk while their rows are read (a BMP's rows straight from the file,
// a JPEG at the library's cheapest sufficient scale), so a printer or PDF receives no
// more pixels than the rectangle has, and no picture costs more memory than its size
// at the rectangle's resolution plus a fixed amount.
#include "output/drawing_surface.h"

#include <QImage>
#include <QSize>

namespace output::qt {

struct DecodedPicture {
    PictureOutcome outcome = PictureOutcome::Unreadable;
    QImage image;  // null unless outcome is Drawn; Format_RGB32, or premultiplied ARGB32
                   // for a PNG with transparency
};

// Reads the picture (its bytes, or the file at its path when no bytes are given) in its
// own format and turns it by its orientation. `target` is the upright size it will be
// drawn at; a picture larger than that in a direction is shrunk to it there, smoothly,
// and a smaller one keeps its own pixels. A file that cannot be read, or is not what its
// format says, is Unreadable; one with more than MaxPicturePixels is TooLarge.
DecodedPicture decodePicture(const PictureData& picture, QSize target);

}  // namespace output::qt
