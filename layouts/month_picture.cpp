#include "layouts/month_picture.h"

#include "document/calendar_document.h"

#include <fstream>
#include <system_error>

namespace layouts {

namespace {

std::string compressedText(const std::string& path)
{
    return path +
           " ist eine komprimierte Datei,|welche von diesem Programm nicht unterstützt wird !|"
           "Verwandeln Sie die BMP - Datei mit Ihrem Zeichenprogramm|in eine unkomprimierte BMP - "
           "Datei!";
}

std::string damagedText(const std::string& path)
{
    return path + " ist beschädigt oder kein lesbares Bild.|Die Seite erscheint ohne dieses Bild.";
}

std::string tooLargeText(const std::string& path)
{
    return path + " ist zu groß für dieses Programm.|Die Seite erscheint ohne dieses Bild.";
}

std::string noAreaText(const std::string& path)
{
    return path +
           " lässt sich in diesem Bildfeld nicht zeichnen.|Die Seite erscheint ohne dieses Bild.";
}

bool isFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

enum class ReadOutcome { Read, Unreadable, TooLarge };

ReadOutcome readWholeFile(const std::filesystem::path& path, std::vector<std::byte>& bytes)
{
    bytes.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return ReadOutcome::Unreadable;
    if (size > static_cast<std::uintmax_t>(MaxPictureFileBytes)) return ReadOutcome::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadOutcome::Unreadable;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return ReadOutcome::Unreadable;
    return ReadOutcome::Read;
}

// The output device's vertical over horizontal resolution; 1 when it does not say.
double resolutionRatio(const output::DeviceCaps& caps)
{
    if (caps.horzRes <= 0 || caps.vertRes <= 0 || caps.horzSizeMm <= 0 || caps.vertSizeMm <= 0)
        return 1;
    return (caps.vertRes / caps.vertSizeMm) / (caps.horzRes / caps.horzSizeMm);
}

std::string alertFor(PictureProblem problem, const std::string& path)
{
    switch (problem) {
    case PictureProblem::Compressed: return compressedText(path);
    case PictureProblem::TooLarge: return tooLargeText(path);
    case PictureProblem::Damaged: return damagedText(path);
    case PictureProblem::None: break;
    }
    return {};
}

std::string alertFor(output::PictureOutcome outcome, const std::string& path)
{
    switch (outcome) {
    case output::PictureOutcome::TooLarge: return tooLargeText(path);
    case output::PictureOutcome::NoArea: return noAreaText(path);
    case output::PictureOutcome::Unreadable: return damagedText(path);
    case output::PictureOutcome::Drawn: break;
    }
    return {};
}

void forgetPicture(MonthPicture& store)
{
    store.loaded = false;
    store.palette.reset();
    store.bytes.clear();
    store.bytes.shrink_to_fit();
}

}  // namespace

MonthPicture& monthPictureOf(output::PrintRun& run, MonthPicture& fallback)
{
    auto* kept = dynamic_cast<MonthPicture*>(run.rendererMemory);
    return kept ? *kept : fallback;
}

std::optional<std::filesystem::path> findPictureFile(const std::string& name,
                                                     const std::filesystem::path& calendarFolder)
{
    const std::filesystem::path given(name);
    if (isFile(given)) return given;
    if (given.is_relative() && !calendarFolder.empty() && isFile(calendarFolder / given))
        return calendarFolder / given;
    return std::nullopt;
}

void loadMonthPicture(output::PrintRun& run, MonthPicture& store, int month)
{
    store.loaded = false;
    store.bytes.clear();
    store.path = resolvedPictureName(run.document.picturePath(month));
    // Nobody sees the picture of a page a page preview passes over: its file is not read.
    if (!run.showsCurrentPage()) return;
    const auto file = findPictureFile(store.path, store.calendarFolder);
    if (!file) {
        if (store.path.size() > 4)
            run.alert(document::AlertIcon::Exclamation,
                      store.path + " konnte nicht gefunden werden!");
        return;
    }
    const ReadOutcome read = readWholeFile(*file, store.bytes);
    if (read != ReadOutcome::Read) {
        store.bytes.clear();
        run.alert(document::AlertIcon::Exclamation, read == ReadOutcome::TooLarge
                                                        ? tooLargeText(store.path)
                                                        : damagedText(store.path));
        return;
    }
    store.format = pictureFormatOf(store.path);
    PictureFacts facts = inspectPicture(store.bytes, store.format);
    if (facts.problem != PictureProblem::None) {
        store.bytes.clear();
        run.alert(document::AlertIcon::Exclamation, alertFor(facts.problem, store.path));
        return;
    }
    store.loaded = true;
    store.drawable = facts.drawable;
    store.width = static_cast<double>(facts.width);
    store.height = static_cast<double>(facts.height) * resolutionRatio(run.surface().deviceCaps());
    // A picture without a palette of its own leaves the last one in the store.
    if (facts.palette) store.palette = std::move(facts.palette);
}

PictureRect fitPictureInBox(double width, double height, const PictureBox& box,
                            const output::PageGeometry& geometry)
{
    const double maxW = box.width * geometry.scaleX;
    const double maxH = box.height * geometry.scaleY;
    double w = width;
    double h = height;
    if (width != maxW) {
        const double p = maxW / (width / 100);
        w = maxW;
        h = (height / 100) * p;
    }
    if (h > maxH) {
        const double p = maxH / (h / 100);
        h = maxH;
        w = (w / 100) * p;
    }
    const int d = output::deviceUnits(maxW - w);
    PictureRect rect;
    rect.x = d / 2 + box.left * geometry.scaleX + geometry.offsetX;
    rect.y = box.centreY * geometry.scaleY - h / 2 + geometry.offsetY;
    rect.width = w;
    rect.height = h;
    return rect;
}

void drawPictureInBox(output::PrintRun& run, MonthPicture& store, const PictureBox& box)
{
    if (!store.loaded) return;
    // Selecting and realising the logical palette does nothing on a true-colour device.
    if (store.drawable) {
        const PictureRect rect = fitPictureInBox(store.width, store.height, box, run.geometry);
        const output::PictureData data{store.path, store.format, store.bytes};
        const output::PictureOutcome outcome = run.surface().drawPicture(
            data, output::deviceUnits(rect.x), output::deviceUnits(rect.y),
            output::deviceUnits(rect.width), output::deviceUnits(rect.height));
        if (outcome != output::PictureOutcome::Drawn)
            run.alert(document::AlertIcon::Exclamation, alertFor(outcome, store.path));
    }
    if (run.printing) forgetPicture(store);
}

}  // namespace layouts
