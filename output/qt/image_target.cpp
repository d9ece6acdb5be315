#include "output/qt/image_target.h"

#include "document/file_replacement.h"
#include "output/print_problem.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <algorithm>

namespace output::qt {

namespace {

constexpr double ScreenDotsPerInch = 96;
constexpr int ScreenDotsPerMetre = 3780;  // 96 dots per inch

}  // namespace

ImageTarget::ImageTarget(int width, int height)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_image.setDotsPerMeterX(ScreenDotsPerMetre);
    m_image.setDotsPerMeterY(ScreenDotsPerMetre);
    const DeviceCaps caps =
        capsOfPixels(m_image.width(), m_image.height(), ScreenDotsPerInch, ScreenDotsPerInch);
    m_surface = std::make_unique<QPainterSurface>(m_image, caps);
}

const QImage& ImageTarget::image()
{
    m_surface->finish();
    return m_image;
}

core::Outcome ImageTarget::savePng(const std::filesystem::path& file)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image().save(&buffer, "PNG"))
        return printProblem(PrintProblem::ImageNotMade, {.path = file.string()});
    return document::replaceFileWith(
        file, document::FileKind::ExportFile,
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace output::qt
