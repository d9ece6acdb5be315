/*
 * Measures a print run without drawing it. Texts and trim areas are collected with the page they
 * fall on, and pictures are only decoded for their outcome. Fonts go to an inner QPainterSurface
 * on a tiny image with the printer's resolution, so setFont or selectStockFont must precede the
 * text they apply to. CheckingPrinter passes every document to the same surface, so records and
 * page numbers run on.
 */
#include "output/qt/checking_surface.h"

#include "output/forwarding_surface.h"
#include "output/qt/pdf_document.h"
#include "output/qt/picture_decoder.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace output::qt {

namespace {

QImage measuringImage(const DeviceCaps& caps)
{
    QImage image(1, 1, QImage::Format_RGB32);
    // Pixels per millimetre times 1000 are the dots per metre QImage wants; without a page size
    // the image keeps its default resolution.
    if (caps.horzSizeMm > 0 && caps.vertSizeMm > 0) {
        image.setDotsPerMeterX(
            static_cast<int>(std::lround(caps.horzRes / caps.horzSizeMm * 1000)));
        image.setDotsPerMeterY(
            static_cast<int>(std::lround(caps.vertRes / caps.vertSizeMm * 1000)));
    }
    return image;
}

// Where a point of the text's own frame (u along the text, v down its cell, from the
// cell's top-left corner) lies on the page when the text is turned by `degrees`
// counter-clockwise about that corner.
QPointF turned(double u, double v, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Page y grows downwards, hence the minus sign: at 90 degrees (10, 0) becomes (0, -10), so the
    // text runs up the page.
    return {u * c + v * s, -u * s + v * c};
}

// The caller owns and destroys the device it is given; this wrapper lets it do so while the
// CheckingSurface, which must outlive it, keeps its records.
class SharedSurface final : public ForwardingSurface {
public:
    explicit SharedSurface(CheckingSurface& surface) : m_surface(surface) {}

private:
    DrawingSurface& target() const override { return m_surface; }
    CheckingSurface& m_surface;
};

}  // namespace

CheckingSurface::CheckingSurface(DeviceCaps caps)
    : m_caps(caps), m_measure(measuringImage(caps)),
      m_fonts(std::make_unique<QPainterSurface>(m_measure, caps))
{}

CheckingSurface::~CheckingSurface() = default;

void CheckingSurface::drawText(int x, int y, std::string_view text)
{
    if (text.empty()) return;
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(m_fonts->font(), &m_measure);
    const QRect ink = metrics.tightBoundingRect(qtext);
    if (ink.isEmpty()) return;  // blanks only
    // The ink box in the text's frame: the baseline lies `ascent` below the cell's top.
    const double left = ink.left();
    // QRect::right() would be one pixel less; the box ends just past the ink.
    const double right = ink.left() + ink.width();
    // ink.top() is relative to the baseline and usually negative: ascent 40 and top -30 give 10.
    const double top = metrics.ascent() + ink.top();
    const double bottom = top + ink.height();
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (const QPointF corner :
         {turned(left, top, m_escapement), turned(right, top, m_escapement),
          turned(left, bottom, m_escapement), turned(right, bottom, m_escapement)}) {
        minX = std::min(minX, corner.x());
        minY = std::min(minY, corner.y());
        maxX = std::max(maxX, corner.x());
        maxY = std::max(maxY, corner.y());
    }
    // floor(v + 0.5) rounds halves upwards on both sides of zero, so -2.5 becomes -2.
    const PixelBox box{
        x + static_cast<int>(std::floor(minX + 0.5)), y + static_cast<int>(std::floor(minY + 0.5)),
        x + static_cast<int>(std::floor(maxX + 0.5)), y + static_cast<int>(std::floor(maxY + 0.5))};
    m_texts.push_back({m_page, std::string(text), box});
}

int CheckingSurface::textWidth(std::string_view text)
{
    return m_fonts->textWidth(text);
}

void CheckingSurface::setFont(const FontDescription& font)
{
    m_fonts->setFont(font);
    // Tenths of a degree: 900 becomes 90.
    m_escapement = font.escapement / 10.0;
}

void CheckingSurface::selectStockFont()
{
    m_fonts->selectStockFont();
    m_escapement = 0;
}

OpenedDevice CheckingPrinter::openPrinter()
{
    return OpenedDevice::of(std::make_unique<SharedSurface>(m_surface));
}

void CheckingSurface::markTrimArea(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order and are themselves included: x from 300 to 100 is stored as
    // 100 to 301.
    m_trimAreas.push_back(
        {m_page, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}});
}

PictureOutcome CheckingSurface::drawPicture(const PictureData& picture, int, int, int width,
                                            int height)
{
    if (width <= 0 || height <= 0) return PictureOutcome::NoArea;
    return decodePicture(picture, QSize(width, height)).outcome;
}

}  // namespace output::qt
