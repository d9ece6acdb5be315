// libFuzzer target for the month picture loader: the header checks and measurements of
// the picture store, then decoding by the surface's reader with the size the layouts
// would ask for. The first input byte chooses the format (BMP, PNG, JPEG); the rest is
// the file.
#include "layouts/picture_file.h"
#include "output/qt/picture_decoder.h"
#include "qt_start.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

output::PictureFormat formatOf(std::uint8_t selector)
{
    switch (selector % 3) {
    case 1: return output::PictureFormat::Png;
    case 2: return output::PictureFormat::Jpeg;
    default: return output::PictureFormat::Bmp;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startQtWithoutDisplay(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const output::PictureFormat format = formatOf(data[0]);
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data + 1), size - 1);
    const layouts::PictureFacts facts = layouts::inspectPicture(bytes, format);
    if (facts.problem != layouts::PictureProblem::None || !facts.drawable) return 0;
    // The small box of the strip calendar at 300 dots per inch is about 770 by 650.
    const output::qt::DecodedPicture decoded =
        output::qt::decodePicture({"fuzz", format, bytes}, QSize(770, 650));
    if (decoded.outcome == output::PictureOutcome::Drawn && decoded.image.isNull())
        __builtin_trap();
    return 0;
}
