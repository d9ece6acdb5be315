// libFuzzer target for the whole way of a month picture onto the page, as a print takes
// it: the picture store finds the file, checks and measures it from its headers (with a
// photo's orientation), the picture is fitted into its box, and the Qt surface reads the
// file, shrinks it to the box while reading, turns it upright and draws it on an image.
// The first input byte chooses the format (BMP, PNG, JPEG), the box (large or small) and
// the scale (a tenth or three tenths of the layout's units per pixel); the rest is the file.
#include "document/calendar_document.h"
#include "fuzz_support.h"
#include "layouts/month_picture.h"
#include "output/qt/qpainter_surface.h"
#include "qt_start.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* FileNames[] = {"bild.bmp", "bild.png", "bild.jpg"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startQtWithoutDisplay(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::uint8_t choice = data[0];
    const auto file = fuzz::writeInput(FileNames[choice % 3], data + 1, size - 1);
    const double scale = choice & 0x08 ? 0.3 : 0.1;
    document::CalendarDocument doc;
    doc.setSlot(document::FirstPicturePathSlot, file.string());
    // A page of that scale, so that the box lies on it as on a printed page.
    static QImage page(int(2100 * 0.3), int(2970 * 0.3), QImage::Format_RGB32);
    output::qt::QPainterSurface surface(page);
    output::PrintRun run(doc, surface, nullptr);
    run.geometry.scaleX = scale;
    run.geometry.scaleY = scale;
    layouts::MonthPicture store;
    layouts::loadMonthPicture(run, store, 1);
    fuzz::expect(!store.loaded || !store.drawable || (store.width > 0 && store.height > 0),
                 "a loaded picture has a size");
    layouts::drawPictureInBox(run, store,
                              choice & 0x04 ? layouts::SmallPictureBox : layouts::LargePictureBox);
    surface.finish();
    return 0;
}
