#include "output/qt/qpainter_surface.h"

#include "output/qt/font_fitting.h"
#include "output/qt/held_back_drawings.h"
#include "output/qt/painter_settings.h"
#include "output/qt/picture_decoder.h"
#include "output/qt/shaped_font.h"

#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace output::qt {

namespace {

// A device pixel (x, y) is the unit square whose top-left corner is (x, y). Outlines
// run through pixel centres, so a one-pixel pen covers exactly the pixels named.
QPointF centre(int x, int y)
{
    return {x + 0.5, y + 0.5};
}

DeviceCaps capsOf(const QPaintDevice& device)
{
    const double dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    const double dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    DeviceCaps caps = capsOfPixels(device.width(), device.height(), dpiX, dpiY);
    caps.logPixelsX = dpiX;
    caps.logPixelsY = dpiY;
    return caps;
}

// Capabilities given without a logical resolution take the device's.
DeviceCaps withResolution(DeviceCaps caps, const QPaintDevice& device)
{
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0) {
        const DeviceCaps own = capsOf(device);
        caps.logPixelsX = own.logPixelsX;
        caps.logPixelsY = own.logPixelsY;
    }
    return caps;
}

// The point that the turn `degrees` carries to (x, y).
QPointF anchorIn(double degrees, int x, int y)
{
    if (degrees == 0) return QPointF(x, y);
    if (degrees == 90) return QPointF(-y, x);
    if (degrees == 180) return QPointF(-x, -y);
    if (degrees == 270) return QPointF(y, -x);
    return rotationBy(degrees).inverted().map(QPointF(x, y));
}

// Drawings nearer to each other than a pixel at this resolution keep their order: with
// anti-aliasing a pixel shared by two of them shows which was drawn last.
constexpr int NearDotsPerInch = 150;

double nearMarginOn(const QPaintDevice& device)
{
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return std::max(1.0, dpi / double(NearDotsPerInch));
}

}  // namespace

// What the surface holds: the device and its painter, the drawing state the layouts set,
// and the parts that match fonts, skip repeated settings and hold drawings back.
class QPainterSurface::Parts {
public:
    Parts(QPaintDevice& target, DeviceCaps targetCaps, FontFitCache* fits)
        : device(target), paged(dynamic_cast<QPagedPaintDevice*>(&target)), caps(targetCaps),
          ownFits(fits ? nullptr : std::make_unique<FontFitCache>()),
          fitter(target, fits ? *fits : *ownFits), settings(painter),
          heldBack(painter, settings, pen, nearMarginOn(target))
    {}

    QPaintDevice& device;
    QPagedPaintDevice* paged;  // the same device when it has pages, else nullptr
    DeviceCaps caps;
    QPainter painter;
    bool failed = false;
    bool pageEnded = false;  // a frame ended; the next drawing needs a new page
    int pages = 0;

    QColor color;
    CurrentPen pen;
    int fill = 0;
    FontDescription fontDescription;
    double rotation = 0;            // degrees counter-clockwise
    ShapedFont* matched = nullptr;  // nullptr until the current font is first used

    std::unique_ptr<FontFitCache> ownFits;  // when the surface was given none
    FontFitter fitter;
    // Fonts already matched, by face, weight and height: layouts change fonts per day.
    std::map<std::tuple<std::string, int, int>, ShapedFont> fonts;
    PainterSettings settings;
    HeldBackDrawings heldBack;

    int penWidth() const { return pen.width < 1 ? 1 : pen.width; }
    QRgb rgb() const { return color.rgb(); }

    // The current font, matched on its first use: a font that is selected and never
    // drawn with (the stock font of every new document) costs nothing.
    ShapedFont& font()
    {
        if (matched != nullptr) return *matched;
        const auto key = std::make_tuple(fontDescription.faceName, fontDescription.weight,
                                         fontDescription.height);
        auto found = fonts.find(key);
        if (found == fonts.end())
            found = fonts.emplace(key, ShapedFont(fitter.match(fontDescription))).first;
        matched = &found->second;
        return *matched;
    }

    void usePen(PenUse use) { settings.usePen(use, rgb(), pen.width, pen.style); }

    // Begins painting, or a new page after a frame ended; false when painting on the
    // device cannot begin.
    bool ensurePage()
    {
        if (!painter.isActive()) {
            if (failed) return false;
            if (device.paintEngine() == nullptr || !painter.begin(&device)) {
                failed = true;
                return false;
            }
            if (paged) ++pages;
            pageEnded = false;
            settings.begin(rgb(), pen.width, pen.style);
            return true;
        }
        if (paged && pageEnded) {
            paged->newPage();
            ++pages;
            pageEnded = false;
        }
        return true;
    }

    // A box covers both corner pixels: its outline runs through their centres.
    void drawRectangle(int x1, int y1, int x2, int y2, BrushUse brush)
    {
        if (!ensurePage()) return;
        heldBack.letOut();
        usePen(PenUse::Outline);
        settings.useBrush(brush, fill, color);
        settings.useTransform({});
        painter.drawRect(QRectF(centre(x1, y1), centre(x2, y2)).normalized());
    }
};

QPainterSurface::QPainterSurface(QPaintDevice& device) : QPainterSurface(device, capsOf(device)) {}

QPainterSurface::QPainterSurface(QPaintDevice& device, DeviceCaps caps, FontFitCache* fits)
    : m_parts(std::make_unique<Parts>(device, withResolution(caps, device), fits))
{
    resetState();
}

QPainterSurface::~QPainterSurface()
{
    if (m_parts->painter.isActive()) {
        m_parts->heldBack.letOut();
        m_parts->painter.end();
    }
}

void QPainterSurface::resetState()
{
    Parts& p = *m_parts;
    p.heldBack.letOut();
    p.color = QColor(0, 0, 0);
    p.pen = CurrentPen{};
    p.fill = FirstStockBrushFill;  // the white stock brush of a fresh device
    selectStockFont();
}

void QPainterSurface::drawText(int x, int y, std::string_view text)
{
    Parts& p = *m_parts;
    if (text.empty() || !p.ensurePage()) return;
    ShapedFont& font = p.font();
    // The anchor in the turned system, the baseline one ascent below the cell's top.
    const QPointF origin = anchorIn(p.rotation, x, y) + QPointF(0, font.ascent());
    const ShapedText& shape = font.shaped(text, p.device);
    // Held back only on paged devices, where the text objects are written out (an image
    // gains nothing from it).
    if (p.paged != nullptr && p.heldBack.holdText(origin, shape, p.rgb(), p.rotation)) return;
    p.heldBack.letOut();
    p.usePen(PenUse::Text);
    p.settings.useTransform(rotationBy(p.rotation));
    if (shape.plain) {
        for (const QGlyphRun& run : shape.runs) p.painter.drawGlyphRun(origin, run);
        return;
    }
    p.settings.useFont(font.font());
    p.painter.drawText(origin, qtText(text));
}

int QPainterSurface::textWidth(std::string_view text)
{
    return m_parts->font().width(text, m_parts->device);
}

void QPainterSurface::drawLine(int x1, int y1, int x2, int y2)
{
    Parts& p = *m_parts;
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    if ((dx == 0 && dy == 0) || !p.ensurePage()) return;
    QLineF line(centre(x1, y1), centre(x2, y2));
    if (p.penWidth() == 1) {
        // The end point is left out: stop one step earlier along the major axis.
        const double steps = std::max(std::abs(dx), std::abs(dy));
        const int lastX = static_cast<int>(std::lround(x1 + dx * (steps - 1) / steps));
        const int lastY = static_cast<int>(std::lround(y1 + dy * (steps - 1) / steps));
        if (lastX == x1 && lastY == y1) {
            p.heldBack.letOut();
            p.usePen(PenUse::Outline);
            p.settings.useTransform({});
            if (p.pen.style != HiddenPenStyle) p.painter.fillRect(QRect(x1, y1, 1, 1), p.color);
            return;
        }
        line.setP2(centre(lastX, lastY));
    }
    // Solid lines on a paged device are held back and go out as one path per pen.
    if (p.paged != nullptr && p.heldBack.holdLine(line, p.rgb(), p.penWidth(), p.pen.style)) return;
    p.heldBack.letOut();
    p.usePen(PenUse::Outline);
    p.settings.useTransform({});
    p.painter.drawLine(line);
}

void QPainterSurface::drawBox(int x1, int y1, int x2, int y2)
{
    m_parts->drawRectangle(x1, y1, x2, y2, BrushUse::Hollow);
}

void QPainterSurface::fillBox(int x1, int y1, int x2, int y2)
{
    m_parts->drawRectangle(x1, y1, x2, y2, BrushUse::Fill);
}

PictureOutcome QPainterSurface::drawPicture(const PictureData& picture, int x, int y, int width,
                                            int height)
{
    Parts& p = *m_parts;
    if (width <= 0 || height <= 0) return PictureOutcome::NoArea;
    const DecodedPicture decoded = decodePicture(picture, QSize(width, height));
    if (decoded.outcome != PictureOutcome::Drawn) return decoded.outcome;
    if (!p.ensurePage()) return PictureOutcome::Drawn;
    // Texts waiting to be drawn lie below the picture, and it is drawn upright.
    p.heldBack.letOut();
    p.settings.useTransform({});
    // A PDF keeps a picture from a lossless file without loss (a palette picture or a
    // drawing would get colour fringes from JPEG compression); a JPEG photo stays JPEG.
    p.painter.setRenderHint(QPainter::LosslessImageRendering,
                            picture.format != PictureFormat::Jpeg);
    p.painter.drawImage(QRect(x, y, width, height), decoded.image);
    p.painter.setRenderHint(QPainter::LosslessImageRendering, false);
    return PictureOutcome::Drawn;
}

void QPainterSurface::drawPolygon(std::span<const DevicePoint> points)
{
    Parts& p = *m_parts;
    if (points.size() < 2 || !p.ensurePage()) return;
    p.heldBack.letOut();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const DevicePoint& point : points) polygon << centre(point.x, point.y);
    p.usePen(p.penWidth() > 1 ? PenUse::Outline : PenUse::Hidden);
    p.settings.useBrush(BrushUse::Fill, p.fill, p.color);
    p.settings.useTransform({});
    p.painter.drawPolygon(polygon, Qt::OddEvenFill);
    if (p.penWidth() > 1) return;
    // A one-pixel outline is drawn edge by edge like lines, each from its start vertex
    // to just before the next, so every vertex pixel is covered once, however sharp
    // the corner (a stroked outline would cut acute corners off).
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DevicePoint& from = points[i];
        const DevicePoint& to = points[(i + 1) % points.size()];
        drawLine(from.x, from.y, to.x, to.y);
    }
}

void QPainterSurface::setColor(Rgb color)
{
    m_parts->color = QColor(color.red, color.green, color.blue);
}

void QPainterSurface::setPen(int width, int style)
{
    m_parts->pen = CurrentPen{width, style};
}

void QPainterSurface::setFont(const FontDescription& font)
{
    m_parts->fontDescription = font;
    m_parts->matched = nullptr;
    m_parts->rotation = font.escapement / 10.0;
}

const QFont& QPainterSurface::font()
{
    return m_parts->font().font();
}

void QPainterSurface::selectStockFont()
{
    FontDescription stock;
    stock.faceName = "Liberation Sans";
    stock.weight = Bold;
    stock.height = stockCellHeight(m_parts->device);
    setFont(stock);
}

void QPainterSurface::setFill(int fill)
{
    m_parts->fill = fill;
}

DeviceCaps QPainterSurface::deviceCaps() const
{
    return m_parts->caps;
}

int QPainterSurface::pageCount() const
{
    return m_parts->pages;
}

bool QPainterSurface::failed() const
{
    return m_parts->failed;
}

void QPainterSurface::startDocument(std::string_view /*name*/) {}

void QPainterSurface::newFrame()
{
    if (m_parts->paged == nullptr || !m_parts->ensurePage()) return;
    m_parts->heldBack.letOut();
    m_parts->pageEnded = true;
}

void QPainterSurface::endDocument()
{
    if (m_parts->paged != nullptr) finish();
}

bool QPainterSurface::finish()
{
    Parts& p = *m_parts;
    bool ended = true;
    if (p.painter.isActive()) {
        p.heldBack.letOut();
        ended = p.painter.end();
    }
    p.pageEnded = false;
    return ended && !p.failed;
}

void QPainterSurface::endOpenPage()
{
    if (m_parts->paged == nullptr || !m_parts->painter.isActive()) return;
    m_parts->heldBack.letOut();
    m_parts->pageEnded = true;
}

}  // namespace output::qt
