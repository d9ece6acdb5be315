#include "layouts/month_picture.h"

#include "document/calendar_document.h"
#include "document/windows1252.h"

#include <string_view>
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

// Pairs of capital and small letter one apart, capital first at an even (or odd) code.
char32_t foldedPair(char32_t c, bool capitalEven)
{
    return (c % 2 == 0) == capitalEven ? c + 1 : c;
}

// The small letter for a capital one of the alphabets file names are written in here:
// Latin (with the umlauts and the Latin-1 and Latin Extended-A letters), Greek and
// Cyrillic. Every other character stands for itself.
char32_t foldedCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return foldedPair(c, true);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return foldedPair(c, false);
    if (c == 0x178) return 0xFF;   // Y with diaeresis
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// The name in small letters, character by character; a byte that does not begin a
// well-formed UTF-8 sequence stands for itself.
std::u32string foldedName(std::string_view name)
{
    std::u32string folded;
    document::forEachUtf8Character(
        name, [&](const document::Utf8Character& c, std::string_view bytes) {
            folded += foldedCase(c.valid ? c.codePoint : static_cast<unsigned char>(bytes.front()));
        });
    return folded;
}

// `file` as written, else a file in the same folder whose name differs only in case:
// the first such name in sorted order.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& file)
{
    if (isFile(file)) return file;
    const std::string name = file.filename().string();
    if (name.size() <= 4) return std::nullopt;
    const std::filesystem::path folder = file.parent_path();
    const std::u32string wanted = foldedName(name);
    std::optional<std::string> first;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string candidate = entry->path().filename().string();
        if (first && candidate >= *first) continue;
        if (foldedName(candidate) == wanted && isFile(entry->path())) first = std::move(candidate);
    }
    if (!first) return std::nullopt;
    return folder / *first;
}

// The output device's vertical over horizontal resolution (its logical dots per inch);
// a device that does not give them is measured by its pixels per millimetre.
double resolutionRatio(const output::DeviceCaps& caps)
{
    if (caps.logPixelsX > 0 && caps.logPixelsY > 0) return caps.logPixelsY / caps.logPixelsX;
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
    store.file.clear();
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
    if (auto found = findInFolder(given)) return found;
    if (given.is_relative() && !calendarFolder.empty()) return findInFolder(calendarFolder / given);
    return std::nullopt;
}

void loadMonthPicture(output::PrintRun& run, MonthPicture& store, int month)
{
    store.loaded = false;
    store.file.clear();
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
    PictureFileBytes bytes(*file);
    PictureProblem problem = PictureProblem::None;
    if (!bytes.opened())
        problem = PictureProblem::Damaged;
    else if (bytes.size() > static_cast<std::uint64_t>(MaxPictureFileBytes))
        problem = PictureProblem::TooLarge;
    store.format = pictureFormatOf(store.path);
    PictureFacts facts;
    if (problem == PictureProblem::None) facts = inspectPicture(bytes, store.format);
    if (problem == PictureProblem::None) problem = facts.problem;
    if (problem != PictureProblem::None) {
        run.alert(document::AlertIcon::Exclamation, alertFor(problem, store.path));
        return;
    }
    store.loaded = true;
    store.file = *file;
    store.orientation = facts.orientation;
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
    // A file gone since it was loaded is drawn as nothing, without a word.
    if (store.drawable && isFile(store.file)) {
        const PictureRect rect = fitPictureInBox(store.width, store.height, box, run.geometry);
        const std::string file = store.file.string();
        const output::PictureData data{file, store.format, {}, store.orientation};
        const output::PictureOutcome outcome = run.surface().drawPicture(
            data, output::deviceUnits(rect.x), output::deviceUnits(rect.y),
            output::deviceUnits(rect.width), output::deviceUnits(rect.height));
        if (outcome != output::PictureOutcome::Drawn)
            run.alert(document::AlertIcon::Exclamation, alertFor(outcome, store.path));
    }
    if (run.printing) forgetPicture(store);
}

}  // namespace layouts
