// Print runs of the two picture layouts into a PDF with twelve 3000 x 2000 photos, as
// 24-bit BMP files and as JPEG files, one preview drawing of January at 300 % and one of
// the last printed page (December).
// Run from the build folder; peak memory of one case with
//   /usr/bin/time -v bench/picture_runs_bench --benchmark_filter='pictureRunIntoPdf/4/0'
// Counters: seconds_per_page, pdf_bytes_per_page.
#include "document/calendar_document.h"
#include "layouts/month_picture.h"
#include "layouts/print_command.h"
#include "output/qt/image_target.h"
#include "output/qt/single_pdf_printer.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

enum PictureKind { Bmp24 = 0, Jpeg = 1 };

fs::path pictureFolder()
{
    return fs::temp_directory_path() / "kal-bench-pictures";
}

std::string pictureName(int month, PictureKind kind)
{
    return "monat" + std::to_string(month) + (kind == Bmp24 ? ".bmp" : ".jpg");
}

// A photo-like picture: smooth colour fields with a fine texture, different each month.
QImage photo(int month)
{
    QImage image(3000, 2000, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const double wave = std::sin((x + month * 97) / 180.0) * std::cos(y / 130.0);
            line[3 * x] = static_cast<uchar>(128 + 100 * wave + (x * y % 17));
            line[3 * x + 1] = static_cast<uchar>((y * 255 / 2000 + month * 20) % 256);
            line[3 * x + 2] = static_cast<uchar>((x * 255 / 3000 + (x ^ y) % 23) % 256);
        }
    }
    return image;
}

// Writes the twelve pictures of both kinds once.
void makePictures()
{
    fs::create_directories(pictureFolder());
    for (int month = 1; month <= 12; ++month) {
        if (fs::exists(pictureFolder() / pictureName(month, Jpeg))) continue;
        const QImage image = photo(month);
        image.save(QString::fromStdString((pictureFolder() / pictureName(month, Bmp24)).string()),
                   "BMP");
        image.save(QString::fromStdString((pictureFolder() / pictureName(month, Jpeg)).string()),
                   "JPEG", 90);
    }
}

document::CalendarDocument pictureDocument(int layout, PictureKind kind)
{
    document::CalendarDocument doc;
    doc.setSlot(document::CalendarYearTextSlot, "2027");
    doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    doc.setSlot(document::HeadlineSlot, "Familienkalender 2027");
    doc.setSlot(document::BottomTextSlot, "Viel Freude im neuen Jahr!");
    doc.setSlot(document::DayInfoTextSlot, "3.1 Geburtstag Oma\r\n28.6 Hochzeitstag");
    for (int month = 1; month <= 12; ++month)
        doc.setSlot(month, (pictureFolder() / pictureName(month, kind)).string());
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "an";
    return doc;
}

void pictureRunIntoPdf(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const auto kind = static_cast<PictureKind>(state.range(1));
    makePictures();
    const fs::path file = fs::temp_directory_path() / "kal-picture-bench.pdf";
    double pages = 0;
    double bytes = 0;
    for (auto _ : state) {
        output::qt::SinglePdfPrinter printer(file);
        auto doc = pictureDocument(layout, kind);
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::MonthPicture store;
        run.rendererMemory = &store;
        layouts::runPrintCommand(run);
        printer.finish();
        pages += printer.pageCount();
        bytes += static_cast<double>(fs::file_size(file));
    }
    fs::remove(file);
    state.counters["seconds_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pdf_bytes_per_page"] = benchmark::Counter(pages > 0 ? bytes / pages : 0);
}
BENCHMARK(pictureRunIntoPdf)
    ->ArgsProduct({{4, 5}, {Bmp24, Jpeg}})
    ->ArgNames({"layout", "jpeg"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void picturePreviewAt300(benchmark::State& state)
{
    makePictures();
    auto doc = pictureDocument(4, static_cast<PictureKind>(state.range(0)));
    output::qt::ImageTarget window(2400, 3400);
    layouts::MonthPicture store;
    for (auto _ : state) {
        output::PrintRun run(doc, window.surface(), nullptr);
        run.rendererMemory = &store;
        run.preview.zoom = 3;
        layouts::drawPreview(run);
        benchmark::DoNotOptimize(window.image().constBits());
    }
}
BENCHMARK(picturePreviewAt300)
    ->Arg(Bmp24)
    ->Arg(Jpeg)
    ->ArgName("jpeg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// December's page, the last of the printed run, in the preview at 300 %: the eleven
// months before it are passed over without reading their pictures.
void pictureLastPageAt300(benchmark::State& state)
{
    makePictures();
    auto doc = pictureDocument(4, static_cast<PictureKind>(state.range(0)));
    output::qt::ImageTarget window(2400, 3400);
    layouts::MonthPicture store;
    for (auto _ : state) {
        output::PrintRun run(doc, window.surface(), nullptr);
        run.rendererMemory = &store;
        run.preview.zoom = 3;
        layouts::drawPreviewPage(run, 13);
        benchmark::DoNotOptimize(window.image().constBits());
    }
}
BENCHMARK(pictureLastPageAt300)
    ->Arg(Bmp24)
    ->Arg(Jpeg)
    ->ArgName("jpeg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
