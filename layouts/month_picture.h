#pragma once
// The month picture of the picture layouts: the one store that keeps the picture last
// loaded, the load step (name, checks, measurements, palette) with its alerts, and the
// fit of the picture into the box its layout reserves for it.
#include "layouts/picture_file.h"
#include "output/print_job.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace layouts {

// The box a layout keeps for its picture, in layout units before the page scaling.
struct PictureBox {
    double width = 0;
    double height = 0;
    double left = 0;     // left edge
    double centreY = 0;  // vertical centre line
};

inline constexpr PictureBox LargePictureBox{1800, 1300, 200, 1250};  // layout 4
inline constexpr PictureBox SmallPictureBox{650, 550, 200, 670};     // layout 5

// Kept across runs: a preview leaves the picture loaded, a printed page empties the store.
class MonthPicture final : public output::RendererMemory {
public:
    std::string path;     // resolved name of the picture last loaded
    bool loaded = false;  // a load passed all checks and nothing has been printed since
    double width = 0;     // pixels
    double height = 0;    // pixels times the device's vertical / horizontal resolution
    std::optional<std::vector<PaletteEntry>> palette;  // of the last 8-bit picture

    // Where relative picture names are looked for after the current folder: the folder
    // of the loaded calendar file. Empty: the current folder only.
    std::filesystem::path calendarFolder;

    // The file found at load time, how to read it and how to turn it upright. Only its
    // headers are read when it is loaded; the surface reads the pixels while it draws.
    std::filesystem::path file;
    output::PictureFormat format = output::PictureFormat::Bmp;
    output::PictureOrientation orientation = output::PictureOrientation::Upright;
    bool drawable = false;  // false for a file without the "BM" signature
};

// The store of the run (its renderer memory when that is a MonthPicture), else `fallback`.
MonthPicture& monthPictureOf(output::PrintRun& run, MonthPicture& fallback);

// The file a picture name stands for, looked for in the current folder (a relative name)
// and then, for a relative name, beside the calendar file. In each folder the name as
// written comes first; failing that, a file whose name differs only in the case of its
// letters (German umlauts, other Latin, Greek and Cyrillic letters too), the first of
// them in sorted order. A name that is no more than its four-character extension is
// only taken as written. Nothing when no file fits.
std::optional<std::filesystem::path> findPictureFile(const std::string& name,
                                                     const std::filesystem::path& calendarFolder);

// The load step for `month` (1..12): resolves the month's picture name, finds the file
// and checks and measures it from its headers. A missing file (when the name is longer
// than four characters), a compressed, damaged or oversized one gives an alert through
// the run; loaded says whether a picture is ready afterwards. On a page a page preview
// does not show, nothing is read and nothing is loaded.
void loadMonthPicture(output::PrintRun& run, MonthPicture& store, int month);

// The picture's rectangle in device units (left, top, width, height, before truncation).
struct PictureRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Fits a picture of width by height into the box on the current page geometry: to the
// box's width first, then to its height, keeping the proportions; centred across the box
// (on whole device units) and on its centre line.
PictureRect fitPictureInBox(double width, double height, const PictureBox& box,
                            const output::PageGeometry& geometry);

// Draws the loaded picture fitted into the box; nothing when nothing is loaded, and
// nothing without a word when the file has gone since it was loaded. A surface that
// refuses the picture gives an alert naming the file. While printing, the store is
// emptied afterwards.
void drawPictureInBox(output::PrintRun& run, MonthPicture& store, const PictureBox& box);

}  // namespace layouts
