#include "output/qt/qpainter_surface.h"

#include "output/qt/fill_brush.h"
#include "output/qt/picture_decoder.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace output::qt {

namespace {

// A device pixel (x, y) is the unit square whose top-left corner is (x, y). Outlines
// run through pixel centres, so a one-pixel pen covers exactly the pixels named.
QPointF centre(int x, int y) { return {x + 0.5, y + 0.5}; }

DeviceCaps capsOf(const QPaintDevice& device) {
    const double dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    const double dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return {device.width() * 25.4 / dpiX, device.height() * 25.4 / dpiY,
            static_cast<double>(device.width()), static_cast<double>(device.height())};
}

Qt::PenStyle penStyleOf(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;  // 0 solid, 6 inside frame, anything else
    }
}

// The face name field holds at most 32 bytes; cut at a character boundary.
QString faceOf(const std::string& face) {
    std::size_t n = std::min<std::size_t>(face.size(), 32);
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(n));
}

QFont::Weight weightOf(int weight) {
    if (weight <= 0) return QFont::Normal;
    return static_cast<QFont::Weight>(std::clamp(weight, 1, 1000));
}

int cellHeight(QFont& font, int pixelSize, QPaintDevice& device) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font, &device);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel (em) size whose cell (ascent + descent) is not higher than asked:
// the layouts size fonts by their cell, Qt sizes them by their em.
void fitCellHeight(QFont& font, int height, QPaintDevice& device) {
    const int reference = cellHeight(font, 100, device);
    int size = std::max(1, height * 100 / std::max(1, reference));
    // The estimate is off by a pixel or two; the step limit only guards odd fonts.
    for (int step = 0; step < 100 && size > 1 && cellHeight(font, size, device) > height; ++step) --size;
    for (int step = 0; step < 100 && cellHeight(font, size + 1, device) <= height; ++step) ++size;
    font.setPixelSize(size);
}

// Higher than an A4 page at 1200 dots per inch; Qt's metrics overflow not far above.
constexpr int MaxFontHeight = 16000;

// The stock font's cell: 16 pixels on a 96-dpi screen, the same size on paper.
int stockCellHeight(const QPaintDevice& device) {
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return std::max(1, 16 * dpi / 96);
}

}  // namespace

QPainterSurface::QPainterSurface(QPaintDevice& device) : QPainterSurface(device, capsOf(device)) {}

QPainterSurface::QPainterSurface(QPaintDevice& device, DeviceCaps caps)
    : m_device(device), m_paged(dynamic_cast<QPagedPaintDevice*>(&device)), m_caps(caps) {
    resetState();
}

QPainterSurface::~QPainterSurface() {
    if (m_painter.isActive()) m_painter.end();
}

void QPainterSurface::resetState() {
    m_color = QColor(0, 0, 0);
    m_penWidth = 1;
    m_penStyle = 0;
    m_fill = FirstStockBrushFill;  // the white stock brush of a fresh device
    selectStockFont();
    applyState();
}

bool QPainterSurface::ensurePage() {
    if (!m_painter.isActive()) {
        if (m_failed) return false;
        if (m_device.paintEngine() == nullptr || !m_painter.begin(&m_device)) {
            m_failed = true;
            return false;
        }
        if (m_paged) ++m_pages;
        m_pageEnded = false;
        applyState();
        return true;
    }
    if (m_paged && m_pageEnded) {
        m_paged->newPage();
        ++m_pages;
        m_pageEnded = false;
    }
    return true;
}

void QPainterSurface::applyState() {
    if (!m_painter.isActive()) return;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(currentPen());
    m_painter.setBrush(currentBrush());
    m_painter.setFont(m_font);
}

QPen QPainterSurface::currentPen() const {
    QPen pen(m_color, penWidth(), penStyleOf(m_penStyle));
    // A one-pixel pen covers whole pixels; wider pens have round ends and joins, so that
    // thick bars and frames close without notches.
    if (penWidth() == 1) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush QPainterSurface::currentBrush() const { return fillBrush(m_fill, m_color); }

void QPainterSurface::drawText(int x, int y, std::string_view text) {
    if (text.empty() || !ensurePage()) return;
    m_painter.save();
    m_painter.setPen(QPen(m_color));
    m_painter.translate(x, y);
    // Counter-clockwise on the page is a negative angle in Qt's y-down system.
    m_painter.rotate(-m_rotation);
    m_painter.drawText(QPointF(0, m_ascent),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_painter.restore();
}

int QPainterSurface::textWidth(std::string_view text) {
    if (text.empty()) return 0;
    const QFontMetrics metrics(m_font, &m_device);
    return metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QPainterSurface::drawLine(int x1, int y1, int x2, int y2) {
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    if ((dx == 0 && dy == 0) || !ensurePage()) return;
    if (penWidth() > 1) {
        m_painter.drawLine(centre(x1, y1), centre(x2, y2));
        return;
    }
    // The end point is left out: stop one step earlier along the major axis.
    const double steps = std::max(std::abs(dx), std::abs(dy));
    const int lastX = static_cast<int>(std::lround(x1 + dx * (steps - 1) / steps));
    const int lastY = static_cast<int>(std::lround(y1 + dy * (steps - 1) / steps));
    if (lastX == x1 && lastY == y1) {
        if (m_penStyle != 5) m_painter.fillRect(QRect(x1, y1, 1, 1), m_color);
        return;
    }
    m_painter.drawLine(centre(x1, y1), centre(lastX, lastY));
}

void QPainterSurface::drawBox(int x1, int y1, int x2, int y2) {
    if (!ensurePage()) return;
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(centre(x1, y1), centre(x2, y2)).normalized());
    m_painter.setBrush(currentBrush());
}

void QPainterSurface::fillBox(int x1, int y1, int x2, int y2) {
    if (!ensurePage()) return;
    m_painter.drawRect(QRectF(centre(x1, y1), centre(x2, y2)).normalized());
}

PictureOutcome QPainterSurface::drawPicture(const PictureData& picture, int x, int y, int width,
                                            int height) {
    if (width <= 0 || height <= 0) return PictureOutcome::NoArea;
    const DecodedPicture decoded = decodePicture(picture, QSize(width, height));
    if (decoded.outcome != PictureOutcome::Drawn) return decoded.outcome;
    if (ensurePage()) m_painter.drawImage(QRect(x, y, width, height), decoded.image);
    return PictureOutcome::Drawn;
}

void QPainterSurface::drawPolygon(std::span<const DevicePoint> points) {
    if (points.size() < 2 || !ensurePage()) return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const DevicePoint& p : points) polygon << centre(p.x, p.y);
    if (penWidth() > 1) {
        m_painter.drawPolygon(polygon, Qt::OddEvenFill);
        return;
    }
    // A one-pixel outline is drawn edge by edge like lines, each from its start vertex
    // to just before the next, so every vertex pixel is covered once, however sharp
    // the corner (a stroked outline would cut acute corners off).
    m_painter.setPen(Qt::NoPen);
    m_painter.drawPolygon(polygon, Qt::OddEvenFill);
    m_painter.setPen(currentPen());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DevicePoint& from = points[i];
        const DevicePoint& to = points[(i + 1) % points.size()];
        drawLine(from.x, from.y, to.x, to.y);
    }
}

void QPainterSurface::setColor(Rgb color) {
    m_color = QColor(color.red, color.green, color.blue);
    applyState();
}

void QPainterSurface::setPen(int width, int style) {
    m_penWidth = width;
    m_penStyle = style;
    applyState();
}

const QPainterSurface::MatchedFont& QPainterSurface::fontFor(const FontDescription& description) {
    const auto key = std::make_tuple(description.faceName, description.weight, description.height);
    const int height = std::clamp(description.height, -MaxFontHeight, MaxFontHeight);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        QFont font(faceOf(description.faceName));
        font.setWeight(weightOf(description.weight));
        if (height < 0)
            font.setPixelSize(-height);
        else if (height > 0)
            fitCellHeight(font, height, m_device);
        else
            fitCellHeight(font, stockCellHeight(m_device), m_device);
        const int ascent = QFontMetrics(font, &m_device).ascent();
        found = m_fonts.emplace(key, MatchedFont{font, ascent}).first;
    }
    return found->second;
}

void QPainterSurface::setFont(const FontDescription& font) {
    const MatchedFont& matched = fontFor(font);
    m_font = matched.font;
    m_ascent = matched.ascent;
    m_rotation = font.escapement / 10.0;
    applyState();
}

void QPainterSurface::selectStockFont() {
    FontDescription stock;
    stock.faceName = "Liberation Sans";
    stock.weight = Bold;
    stock.height = stockCellHeight(m_device);
    setFont(stock);
}

void QPainterSurface::setFill(int fill) {
    m_fill = fill;
    applyState();
}

DeviceCaps QPainterSurface::deviceCaps() const { return m_caps; }

void QPainterSurface::startDocument(std::string_view /*name*/) {}

void QPainterSurface::newFrame() {
    if (m_paged == nullptr || !ensurePage()) return;
    m_pageEnded = true;
}

void QPainterSurface::endDocument() {
    if (m_paged != nullptr) finish();
}

bool QPainterSurface::finish() {
    bool ended = true;
    if (m_painter.isActive()) ended = m_painter.end();
    m_pageEnded = false;
    return ended && !m_failed;
}

void QPainterSurface::endOpenPage() {
    if (m_paged != nullptr && m_painter.isActive()) m_pageEnded = true;
}

}  // namespace output::qt
