#pragma once
// The three readers behind decodePicture. Each reads one picture from a device (a file
// or bytes in memory), checks every size and offset against what the device holds, and
// shrinks the picture while reading it to at most `target` pixels in each direction, in
// the orientation its rows are stored in; no reader holds a full-size copy of a picture
// larger than that, except the rows of an interlaced PNG.
#include "output/qt/picture_decoder.h"

#include <QIODevice>
#include <QSize>

namespace output::qt {

// An uncompressed BMP: 1, 2, 4, 8, 16 (5-5-5), 24 or 32 bits, the 12-byte header (with
// three-byte colour table entries) or a 40-byte or longer one, rows bottom-up or
// top-down. The colour table holds no more entries than lie between the headers and the
// pixel rows; a pixel naming an entry that is not there is black.
DecodedPicture decodeBmp(QIODevice& device, QSize target);

// A JPEG, decoded by the library at the smallest of the scales 1/8, 1/4, 1/2 and 1 that
// gives the target's pixels (or no more than a twentieth fewer), then averaged down to
// the target.
DecodedPicture decodeJpeg(QIODevice& device, QSize target);

// A PNG of any colour type and depth, with its transparency.
DecodedPicture decodePng(QIODevice& device, QSize target);

}  // namespace output::qt
