#pragma once
// A white image with a drawing surface on it, measured like a 96-dpi screen, for
// saving a run as a PNG picture.
#include "core/problem.h"
#include "output/qt/qpainter_surface.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

namespace output::qt {

class ImageTarget {
public:
    // width x height pixels; sizes below 1 are taken as 1. Device capabilities: the
    // pixels and their size at 96 dots per inch (the screen's logical dots per mm).
    ImageTarget(int width, int height);
    ImageTarget(const ImageTarget&) = delete;
    ImageTarget& operator=(const ImageTarget&) = delete;

    QPainterSurface& surface() { return *m_surface; }
    const QPainterSurface& surface() const { return *m_surface; }
    // The picture drawn so far (painting is ended first; later drawing goes on).
    const QImage& image();
    // Saves as PNG by the program's rule for replacing files (document/file_replacement.h).
    // Fails when the file cannot be written.
    core::Outcome savePng(const std::filesystem::path& file);

private:
    QImage m_image;
    std::unique_ptr<QPainterSurface> m_surface;
};

}  // namespace output::qt
