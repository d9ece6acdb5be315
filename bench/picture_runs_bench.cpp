// Print runs of the two picture layouts with twelve 4000 x 3000 photos, as 24-bit BMP
// files and as JPEG files, into a PDF and onto a page image (the run without the PDF
// writer); one photo decoded for the large box; one month page with a 256 MiB 32-bit
// BMP (8192 x 8192); a photo drawn into a PDF with and without lossless image
// rendering; and preview drawings at 300 % of January and of the last printed page
// (December).
// The pictures are written once into the temporary folder (kal-bench-pictures-4000x3000,
// about 750 MB) by a first run; measure after that. Times are the process's CPU time. Peak
// memory of one case, run alone:
//   bench/picture_runs_bench --benchmark_filter='bigBmpMonthIntoPdf'
// (counter peak_rss_mb, or /usr/bin/time -v). Counters: seconds_per_page,
// pdf_bytes_per_page, peak_rss_mb.
#include "document/calendar_document.h"
#include "layouts/month_picture.h"
#include "layouts/print_command.h"
#include "output/printer.h"
#include "output/qt/image_target.h"
#include "output/qt/pdf_document.h"
#include "output/qt/picture_decoder.h"
#include "output/qt/single_pdf_printer.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum PictureKind { Bmp24 = 0, Jpeg = 1 };

constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr int BigSide = 8192;  // 8192 x 8192 x 4 bytes: 256 MiB

fs::path pictureFolder()
{
    return fs::temp_directory_path() / "kal-bench-pictures-4000x3000";
}

std::string pictureName(int month, PictureKind kind)
{
    return "monat" + std::to_string(month) + (kind == Bmp24 ? ".bmp" : ".jpg");
}

// A photo-like pixel: smooth colour fields with a fine texture, different each month.
void photoPixel(int month, int x, int y, uchar* rgb)
{
    const double wave = std::sin((x + month * 97) / 180.0) * std::cos(y / 130.0);
    rgb[0] = static_cast<uchar>(128 + 100 * wave + (x * y % 17));
    rgb[1] = static_cast<uchar>((y * 255 / PhotoHeight + month * 20) % 256);
    rgb[2] = static_cast<uchar>((x * 255 / PhotoWidth + (x ^ y) % 23) % 256);
}

QImage photo(int month)
{
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) photoPixel(month, x, y, image.scanLine(y) + 3 * x);
    return image;
}

void putLe(std::vector<char>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char(value >> (8 * i) & 0xFF);
}

// The 256 MiB picture, written row by row so that making it costs no memory.
void writeBigBmp(const fs::path& file)
{
    const std::uint32_t rowBytes = BigSide * 4;
    std::vector<char> header(54, 0);
    header[0] = 'B';
    header[1] = 'M';
    putLe(header, 2, 54 + rowBytes * BigSide);
    putLe(header, 10, 54);
    putLe(header, 14, 40);
    putLe(header, 18, BigSide);
    putLe(header, 22, BigSide);
    putLe(header, 26, 1 | 32 << 16);  // one plane, 32 bits
    std::ofstream out(file, std::ios::binary);
    out.write(header.data(), std::streamsize(header.size()));
    std::vector<char> row(rowBytes);
    uchar rgb[3];
    for (int y = 0; y < BigSide; ++y) {
        for (int x = 0; x < BigSide; ++x) {
            photoPixel(7, x / 2, y / 2, rgb);
            row[std::size_t(4 * x)] = char(rgb[2]);
            row[std::size_t(4 * x + 1)] = char(rgb[1]);
            row[std::size_t(4 * x + 2)] = char(rgb[0]);
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
}

fs::path bigBmp()
{
    return pictureFolder() / "gross32.bmp";
}

// Writes the pictures once.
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
    if (!fs::exists(bigBmp())) writeBigBmp(bigBmp());
}

document::CalendarDocument pictureDocument(int layout)
{
    document::CalendarDocument doc;
    doc.setSlot(document::CalendarYearTextSlot, "2027");
    doc.setSlot(document::LayoutNumberTextSlot, std::to_string(layout));
    doc.setSlot(document::HeadlineSlot, "Familienkalender 2027");
    doc.setSlot(document::BottomTextSlot, "Viel Freude im neuen Jahr!");
    doc.setSlot(document::DayInfoTextSlot, "3.1 Geburtstag Oma\r\n28.6 Hochzeitstag");
    doc.colourPrintSwitch = "an";
    doc.holidayPrintSwitch = "an";
    return doc;
}

document::CalendarDocument pictureDocument(int layout, PictureKind kind)
{
    document::CalendarDocument doc = pictureDocument(layout);
    for (int month = 1; month <= 12; ++month)
        doc.setSlot(month, (pictureFolder() / pictureName(month, kind)).string());
    return doc;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// Prints the document's run into a PDF on every iteration, the cover and the months up
// to `monthTo` (0: all); pages, bytes and peak memory as counters.
void printIntoPdf(benchmark::State& state, const document::CalendarDocument& doc, int monthTo = 0)
{
    const fs::path file = fs::temp_directory_path() / "kal-picture-bench.pdf";
    double pages = 0;
    double bytes = 0;
    for (auto _ : state) {
        output::qt::SinglePdfPrinter printer(file);
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::MonthPicture store;
        run.rendererMemory = &store;
        run.monthTo = monthTo;
        layouts::runPrintCommand(run);
        printer.finish();
        pages += printer.pageCount();
        bytes += static_cast<double>(fs::file_size(file));
    }
    fs::remove(file);
    state.counters["seconds_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pdf_bytes_per_page"] = benchmark::Counter(pages > 0 ? bytes / pages : 0);
    state.counters["peak_rss_mb"] = peakRssMb();
}

// A printer whose every document is drawn on one A4 page image at 300 dots per inch:
// the run without the PDF writer and its compression.
class PagePrinter final : public output::Printer {
public:
    PagePrinter() : m_page(2480, 3508, QImage::Format_RGB32) { m_page.fill(Qt::white); }
    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(
            std::make_unique<output::qt::QPainterSurface>(m_page, output::qt::PdfPageCaps));
    }
    core::Outcome finishDocument(output::DrawingSurface&) override { return {}; }
    std::string description() const override { return "Seite im Speicher"; }

private:
    QImage m_page;
};

void pictureRunIntoPdf(benchmark::State& state)
{
    makePictures();
    printIntoPdf(state, pictureDocument(static_cast<int>(state.range(0)),
                                        static_cast<PictureKind>(state.range(1))));
}
BENCHMARK(pictureRunIntoPdf)
    ->ArgsProduct({{4, 5}, {Bmp24, Jpeg}})
    ->ArgNames({"layout", "jpeg"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

void pictureRunOnPage(benchmark::State& state)
{
    makePictures();
    const document::CalendarDocument doc =
        pictureDocument(static_cast<int>(state.range(0)), static_cast<PictureKind>(state.range(1)));
    for (auto _ : state) {
        PagePrinter printer;
        output::qt::ImageTarget window(1, 1);
        output::PrintRun run(doc, window.surface(), &printer);
        layouts::MonthPicture store;
        run.rendererMemory = &store;
        layouts::runPrintCommand(run);
    }
}
BENCHMARK(pictureRunOnPage)
    ->ArgsProduct({{4, 5}, {Bmp24, Jpeg}})
    ->ArgNames({"layout", "jpeg"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

// One 4000 x 3000 photo from memory decoded for the large box at 300 dots per inch
// (2046 x 1535) or the small one (768 x 576): the reading and shrinking alone.
void decodePhoto(benchmark::State& state)
{
    makePictures();
    const auto kind = static_cast<PictureKind>(state.range(0));
    const QSize box = state.range(1) == 0 ? QSize(2046, 1535) : QSize(768, 576);
    std::ifstream in(pictureFolder() / pictureName(3, kind), std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(chars.data()),
                                           chars.size());
    const auto format = kind == Jpeg ? output::PictureFormat::Jpeg : output::PictureFormat::Bmp;
    for (auto _ : state) {
        const output::qt::DecodedPicture decoded =
            output::qt::decodePicture({"foto", format, bytes}, box);
        benchmark::DoNotOptimize(decoded.image.constBits());
    }
}
BENCHMARK(decodePhoto)
    ->ArgsProduct({{Bmp24, Jpeg}, {0, 1}})
    ->ArgNames({"jpeg", "small_box"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The cover and January of the monthly calendar, January a 256 MiB 32-bit BMP.
void bigBmpMonthIntoPdf(benchmark::State& state)
{
    makePictures();
    document::CalendarDocument doc = pictureDocument(4);
    doc.setSlot(1, bigBmp().string());
    printIntoPdf(state, doc, 1);
}
BENCHMARK(bigBmpMonthIntoPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

// The painter's lossless image rendering on its own: one photo at the large box's size
// at 300 dots per inch (2047 x 1535) drawn on a PDF page, as JPEG (0) or deflated (1).
void photoOnPdfPage(benchmark::State& state)
{
    const QImage image = photo(3)
                             .scaled(2047, 1535, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    const fs::path file = fs::temp_directory_path() / "kal-picture-hint-bench.pdf";
    double bytes = 0;
    for (auto _ : state) {
        {
            QPdfWriter writer(QString::fromStdString(file.string()));
            writer.setResolution(300);
            QPainter painter(&writer);
            painter.setRenderHint(QPainter::LosslessImageRendering, state.range(0) != 0);
            painter.drawImage(QRect(236, 708, 2047, 1535), image);
        }
        bytes += static_cast<double>(fs::file_size(file));
    }
    fs::remove(file);
    state.counters["pdf_bytes_per_page"] =
        benchmark::Counter(bytes / static_cast<double>(state.iterations()));
}
BENCHMARK(photoOnPdfPage)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("lossless")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The preview at 300 % of the monthly picture calendar: `page` 0 is the page the preview
// opens with (January), any other that page of the printed run.
void previewAt300(benchmark::State& state, int page)
{
    makePictures();
    auto doc = pictureDocument(4, static_cast<PictureKind>(state.range(0)));
    output::qt::ImageTarget window(2400, 3400);
    layouts::MonthPicture store;
    for (auto _ : state) {
        output::PrintRun run(doc, window.surface(), nullptr);
        run.rendererMemory = &store;
        run.preview.zoom = 3;
        if (page == 0)
            layouts::drawPreview(run);
        else
            layouts::drawPreviewPage(run, page);
        benchmark::DoNotOptimize(window.image().constBits());
    }
}

void picturePreviewAt300(benchmark::State& state)
{
    previewAt300(state, 0);
}
BENCHMARK(picturePreviewAt300)
    ->Arg(Bmp24)
    ->Arg(Jpeg)
    ->ArgName("jpeg")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// December's page, the last of the printed run: the eleven months before it are passed
// over without reading their pictures.
void pictureLastPageAt300(benchmark::State& state)
{
    previewAt300(state, 13);
}
BENCHMARK(pictureLastPageAt300)
    ->Arg(Bmp24)
    ->Arg(Jpeg)
    ->ArgName("jpeg")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
