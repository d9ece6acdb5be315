#include "output/qt/qpainter_surface.h"

#include "output/qt/fill_brush.h"
#include "output/qt/picture_decoder.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace output::qt {

namespace {

// A device pixel (x, y) is the unit square whose top-left corner is (x, y). Outlines
// run through pixel centres, so a one-pixel pen covers exactly the pixels named.
QPointF centre(int x, int y)
{
    return {x + 0.5, y + 0.5};
}

// The lines held back on a paged device are drawn in a system moved by half a pixel, so
// that a PDF holds their ends as whole numbers ("511 2206 m") rather than "511.500000".
const QTransform PixelCentres = QTransform::fromTranslate(0.5, 0.5);

DeviceCaps capsOf(const QPaintDevice& device)
{
    const double dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    const double dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return {device.width() * 25.4 / dpiX, device.height() * 25.4 / dpiY,
            static_cast<double>(device.width()), static_cast<double>(device.height())};
}

constexpr int HiddenPenStyle = 5;

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case HiddenPenStyle: return Qt::NoPen;
    default: return Qt::SolidLine;  // 0 solid, 6 inside frame, anything else
    }
}

// The face name field holds at most 32 bytes; cut at a character boundary.
QString faceOf(const std::string& face)
{
    std::size_t n = std::min<std::size_t>(face.size(), 32);
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(n));
}

QFont::Weight weightOf(int weight)
{
    if (weight <= 0) return QFont::Normal;
    return static_cast<QFont::Weight>(std::clamp(weight, 1, 1000));
}

int cellHeight(QFont& font, int pixelSize, QPaintDevice& device)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font, &device);
    return metrics.ascent() + metrics.descent();
}

// A cell is about 1.1 em high in common faces; the first engine of a face is loaded
// at the size this suggests, the one most likely to be drawn with.
constexpr int TypicalCellPercent = 111;

// The same cell measured on a copy of an engine already loaded: QRawFont resizes the
// engine it holds without matching the font again through fontconfig, which is what
// makes a probe with QFontMetrics expensive. QFontMetrics rounds ascent and descent
// each to whole pixels; so does this.
int rawCellHeight(QRawFont& raw, int pixelSize)
{
    raw.setPixelSize(pixelSize);
    return qRound(raw.ascent()) + qRound(raw.descent());
}

// The largest pixel (em) size whose cell (ascent + descent) is not higher than asked,
// found by walking from the estimate; `cell` gives the cell of a pixel size.
template <typename Cell>
int walkToCellHeight(int height, int estimate, Cell cell)
{
    int size = std::max(1, estimate);
    // The estimate is off by a pixel or two; the step limit only guards odd fonts.
    for (int step = 0; step < 100 && size > 1 && cell(size) > height; ++step) --size;
    for (int step = 0; step < 100 && cell(size + 1) <= height; ++step) ++size;
    return size;
}

// The size a face's engine is first loaded at: the one most likely to be drawn with,
// so that loading it costs nothing beyond what drawing needs. Another weight of the
// face (`sibling`), when one is loaded, tells it best, as the weights of a family
// mostly share their metrics; a copy of it is resized.
int firstProbeSize(int height, QRawFont sibling)
{
    if (!sibling.isValid())
        return std::max(1, (height * 100 + TypicalCellPercent / 2) / TypicalCellPercent);
    const int estimate = height * 100 / std::max(1, rawCellHeight(sibling, 100));
    return walkToCellHeight(height, estimate, [&](int s) { return rawCellHeight(sibling, s); });
}

// The layouts size fonts by their cell, Qt sizes them by their em. The walk
// probes resized copies of one engine of the face (`probe`, loaded on the first fit at
// about the size wanted); the size found is checked once with the real metrics, which
// drawing needs anyway, and should they ever disagree the walk is repeated with the
// real metrics.
int fittedPixelSize(QFont font, int height, QPaintDevice& device, QRawFont& probe,
                    const QRawFont& sibling)
{
    if (!probe.isValid()) {
        font.setPixelSize(firstProbeSize(height, sibling));
        probe = QRawFont::fromFont(QFont(font, &device));
    }
    if (probe.isValid()) {
        const int estimate = height * 100 / std::max(1, rawCellHeight(probe, 100));
        const int size =
            walkToCellHeight(height, estimate, [&](int s) { return rawCellHeight(probe, s); });
        if (cellHeight(font, size, device) == rawCellHeight(probe, size)) return size;
    }
    const int reference = cellHeight(font, 100, device);
    const int estimate = height * 100 / std::max(1, reference);
    return walkToCellHeight(height, estimate, [&](int s) { return cellHeight(font, s, device); });
}

// Fitted sizes are kept for the whole process: every PDF document of a print run has a
// surface of its own, and fitting a size costs more than drawing a page of text.
struct FittedFont {
    int pixelSize = 0;
    int ascent = 0;
};
using FitKey = std::tuple<std::string, int, int, int>;  // face, weight, cell height, dpi

FittedFont fittedFont(const FitKey& key, const QFont& face, int height, QPaintDevice& device,
                      QRawFont& probe, const QRawFont& sibling)
{
    static std::mutex mutex;
    static std::map<FitKey, FittedFont> fitted;
    {
        const std::lock_guard lock(mutex);
        if (auto found = fitted.find(key); found != fitted.end()) return found->second;
    }
    QFont font(face);
    FittedFont result;
    result.pixelSize = height < 0 ? -height : fittedPixelSize(font, height, device, probe, sibling);
    font.setPixelSize(result.pixelSize);
    result.ascent = QFontMetrics(font, &device).ascent();
    const std::lock_guard lock(mutex);
    fitted.emplace(key, result);
    return result;
}

// The turn of a text about its anchor: exact for the quarter turns, so that a point
// mapped there and back again lands where it started.
QTransform rotationBy(double degrees)
{
    if (degrees == 0) return {};
    if (degrees == 90) return {0, -1, 1, 0, 0, 0};
    if (degrees == 180) return {-1, 0, 0, -1, 0, 0};
    if (degrees == 270) return {0, 1, -1, 0, 0, 0};
    // Counter-clockwise on the page is a negative angle in Qt's y-down system.
    return QTransform().rotate(-degrees);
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

// Qt's PDF writer places each glyph by its distance from the one before, printed with
// nine significant digits and the rest cut off. A text object starts from the origin;
// within one, a step that cannot be printed exactly would move every later glyph a
// little, so such a step starts a text object of its own.
bool printedExactly(double step)
{
    double whole = 0;
    const double fraction = std::modf(std::abs(step), &whole);
    if (fraction == 0) return true;
    const double scaled = fraction * 1e9;
    if (scaled != std::floor(scaled)) return false;
    auto digits = static_cast<long long>(scaled);
    for (; whole >= 1; whole = std::floor(whole / 10)) {
        if (digits % 10 != 0) return false;
        digits /= 10;
    }
    return true;
}

bool printedExactly(const QPointF& step)
{
    return printedExactly(step.x()) && printedExactly(step.y());
}

// Tabs, line breaks and other control characters: QPainter::drawText has rules of its
// own for them that a single laid-out line does not follow.
bool plainText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
    });
}

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Drawings held back at most before they are let out, so that finding where a new one
// may go stays cheap on crowded pages.
constexpr std::size_t MaxHeldBack = 2048;

// Drawings nearer to each other than a pixel at this resolution keep their order: with
// anti-aliasing a pixel shared by two of them shows which was drawn last.
constexpr int NearDotsPerInch = 150;

// Texts kept per font; a run that never repeats a text must not grow without end.
constexpr std::size_t MaxCachedTexts = 4096;

// Higher than an A4 page at 1200 dots per inch; Qt's metrics overflow not far above.
constexpr int MaxFontHeight = 16000;

// The stock font's cell: 16 pixels on a 96-dpi screen, the same size on paper.
int stockCellHeight(const QPaintDevice& device)
{
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return std::max(1, 16 * dpi / 96);
}

}  // namespace

QPainterSurface::QPainterSurface(QPaintDevice& device) : QPainterSurface(device, capsOf(device)) {}

QPainterSurface::QPainterSurface(QPaintDevice& device, DeviceCaps caps)
    : m_device(device), m_paged(dynamic_cast<QPagedPaintDevice*>(&device)), m_caps(caps)
{
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    m_nearMargin = std::max(1.0, dpi / double(NearDotsPerInch));
    resetState();
}

QPainterSurface::~QPainterSurface()
{
    if (m_painter.isActive()) {
        flushDrawings();
        m_painter.end();
    }
}

void QPainterSurface::resetState()
{
    flushDrawings();
    m_color = QColor(0, 0, 0);
    m_penWidth = 1;
    m_penStyle = 0;
    m_fill = FirstStockBrushFill;  // the white stock brush of a fresh device
    selectStockFont();
}

bool QPainterSurface::ensurePage()
{
    if (!m_painter.isActive()) {
        if (m_failed) return false;
        if (m_device.paintEngine() == nullptr || !m_painter.begin(&m_device)) {
            m_failed = true;
            return false;
        }
        if (m_paged) ++m_pages;
        m_pageEnded = false;
        beginState();
        return true;
    }
    if (m_paged && m_pageEnded) {
        m_paged->newPage();
        ++m_pages;
        m_pageEnded = false;
    }
    return true;
}

// A painter that has just begun has Qt's defaults; the settings that never change are
// made here once, pen, brush, font and turn only when a drawing needs a change.
void QPainterSurface::beginState()
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setPen(outlinePen(m_color.rgb(), m_penWidth, m_penStyle));
    m_painter.setBrush(Qt::NoBrush);
    m_applied = PainterState{};
    m_applied.penColor = m_color.rgb();
    m_applied.penWidth = m_penWidth;
    m_applied.penStyle = m_penStyle;
}

// Text needs only the colour, which the outline pen has too, so a visible outline pen
// of the text's colour is kept whatever its width; a hidden pen would hide the text in
// QPainter, so text then gets a pen of its own.
void QPainterSurface::usePen(PenUse use)
{
    applyPen(use, m_color.rgb(), m_penWidth, m_penStyle);
}

void QPainterSurface::applyPen(PenUse use, QRgb color, int width, int style)
{
    if (use == PenUse::Text && m_applied.pen == PenUse::Outline &&
        m_applied.penStyle != HiddenPenStyle && m_applied.penColor == color)
        return;
    if (use == PenUse::Text && style != HiddenPenStyle) use = PenUse::Outline;
    if (m_applied.pen == use) {
        if (use == PenUse::Hidden) return;
        if (use == PenUse::Text && m_applied.penColor == color) return;
        if (use == PenUse::Outline && m_applied.penColor == color && m_applied.penWidth == width &&
            m_applied.penStyle == style)
            return;
    }
    switch (use) {
    case PenUse::Outline: m_painter.setPen(outlinePen(color, width, style)); break;
    case PenUse::Text: m_painter.setPen(QPen(QColor::fromRgb(color))); break;
    case PenUse::Hidden: m_painter.setPen(Qt::NoPen); break;
    }
    m_applied.pen = use;
    m_applied.penColor = color;
    m_applied.penWidth = width;
    m_applied.penStyle = style;
}

// Only the fills that use the colour change with it.
void QPainterSurface::useBrush(BrushUse use)
{
    const QRgb color = m_color.rgb();
    if (m_applied.brush == use &&
        (use == BrushUse::Hollow || (m_applied.fill == m_fill && m_applied.brushColor == color)))
        return;
    m_painter.setBrush(use == BrushUse::Hollow ? QBrush(Qt::NoBrush) : currentBrush());
    m_applied.brush = use;
    m_applied.fill = m_fill;
    m_applied.brushColor = color;
}

// Texts of one turn share the painter's transformation; everything else is drawn
// untransformed, but for the lines held back on a paged device.
void QPainterSurface::useRotation(double degrees)
{
    useTransform(rotationBy(degrees));
}

void QPainterSurface::useTransform(const QTransform& transform)
{
    if (m_applied.transform == transform) return;
    m_painter.setTransform(transform);
    m_applied.transform = transform;
}

QPen QPainterSurface::outlinePen(QRgb color, int width, int style) const
{
    width = std::max(1, width);
    QPen pen(QColor::fromRgb(color), width, penStyleOf(style));
    // A one-pixel pen covers whole pixels; wider pens have round ends and joins, so that
    // thick bars and frames close without notches.
    if (width == 1) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush QPainterSurface::currentBrush() const
{
    return fillBrush(m_fill, m_color);
}

// One line laid out left to right as QPainter::drawText lays it out, kept as glyph
// runs whose positions start at the baseline.
const QPainterSurface::ShapedText& QPainterSurface::shaped(std::string_view text)
{
    MatchedFont& font = matchedFont();
    auto& cache = font.shaped;
    if (auto found = cache.find(text); found != cache.end()) return found->second;
    if (cache.size() >= MaxCachedTexts) cache.clear();
    ShapedText result;
    const QString string = qtText(text);
    result.plain = plainText(string);
    if (result.plain) {
        QTextLayout layout(string, font.font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QPointF baseline(0, line.ascent());
        result.runs = line.glyphRuns();
        for (QGlyphRun& run : result.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions) p -= baseline;
            run.setPositions(positions);
            result.bounds |= run.boundingRect();
        }
    }
    return cache.emplace(std::string(text), std::move(result)).first->second;
}

void QPainterSurface::drawText(int x, int y, std::string_view text)
{
    if (text.empty() || !ensurePage()) return;
    // The anchor in the turned system, the baseline one ascent below the cell's top.
    const QPointF origin = anchorIn(m_rotation, x, y) + QPointF(0, matchedFont().ascent);
    const ShapedText& shape = shaped(text);
    if (deferText(origin, shape)) return;
    flushDrawings();
    usePen(PenUse::Text);
    useRotation(m_rotation);
    if (shape.plain) {
        for (const QGlyphRun& run : shape.runs) m_painter.drawGlyphRun(origin, run);
        return;
    }
    if (m_applied.font != m_matched) {
        m_painter.setFont(m_matched->font);
        m_applied.font = m_matched;
    }
    m_painter.drawText(origin, qtText(text));
}

// The latest group that a drawing covering `area` may join (`joins` says whether it is
// of the drawing's kind), or nullptr when a group it comes near is in the way. A text
// may join a group it comes near, as its glyphs are painted one by one in their order;
// a line may not, as the lines of a group are stroked as one path.
template <typename Joins>
QPainterSurface::DrawingGroup* QPainterSurface::joinableGroup(const Area& area, Joins joins)
{
    if (m_heldBack >= MaxHeldBack) flushDrawings();
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group) {
        const bool near = comesNear(*group, area);
        if (joins(*group) && (!near || group->kind == GroupKind::Glyphs)) return &*group;
        if (near) return nullptr;
    }
    return nullptr;
}

// Drawings that follow each other mostly lie near each other, so a block of them covers
// little of the page and most blocks are passed over at once.
bool QPainterSurface::comesNear(const DrawingGroup& group, const Area& area)
{
    if (!group.covered.overlaps(area)) return false;
    for (std::size_t block = 0; block < group.blocks.size(); ++block) {
        if (!group.blocks[block].overlaps(area)) continue;
        const auto first = group.areas.begin() + static_cast<std::ptrdiff_t>(block * AreasPerBlock);
        const auto last = block + 1 == group.blocks.size()
                              ? group.areas.end()
                              : first + static_cast<std::ptrdiff_t>(AreasPerBlock);
        if (std::any_of(first, last, [&](const Area& a) { return a.overlaps(area); })) return true;
    }
    return false;
}

QPainterSurface::DrawingGroup& QPainterSurface::newGroup(GroupKind kind)
{
    DrawingGroup& group = m_groups.emplace_back();
    group.kind = kind;
    return group;
}

void QPainterSurface::addArea(DrawingGroup& group, const Area& area)
{
    if (group.areas.size() % AreasPerBlock == 0)
        group.blocks.push_back(area);
    else
        group.blocks.back() = group.blocks.back().united(area);
    group.covered = group.areas.empty() ? area : group.covered.united(area);
    group.areas.push_back(area);
    ++m_heldBack;
}

// Glyphs keep their positions, and texts that come near each other their order, so the
// page looks the same; only texts of a single run are held back, and only on paged
// devices, where the text objects are written out (an image gains nothing from it).
bool QPainterSurface::deferText(const QPointF& origin, const ShapedText& shape)
{
    if (m_paged == nullptr || !shape.plain || shape.runs.size() != 1) return false;
    const QGlyphRun& run = shape.runs.front();
    if (run.positions().isEmpty()) return false;
    const QRgb color = m_color.rgb();
    const QPointF first = origin + run.positions().front();
    const QRectF bounds = rotationBy(m_rotation).mapRect(shape.bounds.translated(origin));
    const Area area{bounds.left() - m_nearMargin, bounds.top() - m_nearMargin,
                    bounds.right() + m_nearMargin, bounds.bottom() + m_nearMargin};
    DrawingGroup* group = joinableGroup(area, [&](const DrawingGroup& g) {
        return g.kind == GroupKind::Glyphs && g.color == color && g.rotation == m_rotation &&
               g.font == run.rawFont() && printedExactly(first - g.positions.back());
    });
    if (group == nullptr) {
        group = &newGroup(GroupKind::Glyphs);
        group->font = run.rawFont();
        group->color = color;
        group->rotation = m_rotation;
    }
    group->glyphs.append(run.glyphIndexes());
    for (const QPointF& p : run.positions()) group->positions.append(origin + p);
    addArea(*group, area);
    return true;
}

// Solid lines on a paged device are held back; the ends of wide pens are round, of
// one-pixel pens square, so the pen's width around the line covers them.
bool QPainterSurface::deferLine(const QLineF& line)
{
    if (m_paged == nullptr || penStyleOf(m_penStyle) != Qt::SolidLine) return false;
    const QRgb color = m_color.rgb();
    const int width = penWidth();
    const double reach = width + m_nearMargin;
    const Area area{std::min(line.x1(), line.x2()) - reach, std::min(line.y1(), line.y2()) - reach,
                    std::max(line.x1(), line.x2()) + reach, std::max(line.y1(), line.y2()) + reach};
    DrawingGroup* group = joinableGroup(area, [&](const DrawingGroup& g) {
        return g.kind == GroupKind::Lines && g.color == color && g.penWidth == width &&
               g.penStyle == m_penStyle;
    });
    if (group == nullptr) {
        group = &newGroup(GroupKind::Lines);
        group->color = color;
        group->penWidth = width;
        group->penStyle = m_penStyle;
    }
    group->lines.append(line.translated(-PixelCentres.dx(), -PixelCentres.dy()));
    addArea(*group, area);
    return true;
}

void QPainterSurface::flushDrawings()
{
    for (const DrawingGroup& group : m_groups) drawGroup(group);
    m_groups.clear();
    m_heldBack = 0;
}

void QPainterSurface::drawGroup(const DrawingGroup& group)
{
    if (group.kind == GroupKind::Lines) {
        applyPen(PenUse::Outline, group.color, group.penWidth, group.penStyle);
        useTransform(PixelCentres);
        m_painter.drawLines(group.lines);
        return;
    }
    applyPen(PenUse::Text, group.color, m_penWidth, m_penStyle);
    useRotation(group.rotation);
    QGlyphRun run;
    run.setRawFont(group.font);
    run.setGlyphIndexes(group.glyphs);
    run.setPositions(group.positions);
    m_painter.drawGlyphRun(QPointF(0, 0), run);
}

int QPainterSurface::textWidth(std::string_view text)
{
    if (text.empty()) return 0;
    MatchedFont& font = matchedFont();
    auto& widths = font.widths;
    if (auto found = widths.find(text); found != widths.end()) return found->second;
    if (widths.size() >= MaxCachedTexts) widths.clear();
    if (!font.metrics) font.metrics.emplace(font.font, &m_device);
    const int width = font.metrics->horizontalAdvance(qtText(text));
    widths.emplace(std::string(text), width);
    return width;
}

void QPainterSurface::drawLine(int x1, int y1, int x2, int y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    if ((dx == 0 && dy == 0) || !ensurePage()) return;
    QLineF line(centre(x1, y1), centre(x2, y2));
    if (penWidth() == 1) {
        // The end point is left out: stop one step earlier along the major axis.
        const double steps = std::max(std::abs(dx), std::abs(dy));
        const int lastX = static_cast<int>(std::lround(x1 + dx * (steps - 1) / steps));
        const int lastY = static_cast<int>(std::lround(y1 + dy * (steps - 1) / steps));
        if (lastX == x1 && lastY == y1) {
            flushDrawings();
            usePen(PenUse::Outline);
            useRotation(0);
            if (m_penStyle != HiddenPenStyle) m_painter.fillRect(QRect(x1, y1, 1, 1), m_color);
            return;
        }
        line.setP2(centre(lastX, lastY));
    }
    if (deferLine(line)) return;
    flushDrawings();
    usePen(PenUse::Outline);
    useRotation(0);
    m_painter.drawLine(line);
}

void QPainterSurface::drawBox(int x1, int y1, int x2, int y2)
{
    if (!ensurePage()) return;
    flushDrawings();
    usePen(PenUse::Outline);
    useBrush(BrushUse::Hollow);
    useRotation(0);
    m_painter.drawRect(QRectF(centre(x1, y1), centre(x2, y2)).normalized());
}

void QPainterSurface::fillBox(int x1, int y1, int x2, int y2)
{
    if (!ensurePage()) return;
    flushDrawings();
    usePen(PenUse::Outline);
    useBrush(BrushUse::Fill);
    useRotation(0);
    m_painter.drawRect(QRectF(centre(x1, y1), centre(x2, y2)).normalized());
}

PictureOutcome QPainterSurface::drawPicture(const PictureData& picture, int x, int y, int width,
                                            int height)
{
    if (width <= 0 || height <= 0) return PictureOutcome::NoArea;
    const DecodedPicture decoded = decodePicture(picture, QSize(width, height));
    if (decoded.outcome != PictureOutcome::Drawn) return decoded.outcome;
    if (!ensurePage()) return PictureOutcome::Drawn;
    // Texts waiting to be drawn lie below the picture, and it is drawn upright.
    flushDrawings();
    useRotation(0);
    m_painter.drawImage(QRect(x, y, width, height), decoded.image);
    return PictureOutcome::Drawn;
}

void QPainterSurface::drawPolygon(std::span<const DevicePoint> points)
{
    if (points.size() < 2 || !ensurePage()) return;
    flushDrawings();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const DevicePoint& p : points) polygon << centre(p.x, p.y);
    usePen(penWidth() > 1 ? PenUse::Outline : PenUse::Hidden);
    useBrush(BrushUse::Fill);
    useRotation(0);
    m_painter.drawPolygon(polygon, Qt::OddEvenFill);
    if (penWidth() > 1) return;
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
    m_color = QColor(color.red, color.green, color.blue);
}

void QPainterSurface::setPen(int width, int style)
{
    m_penWidth = width;
    m_penStyle = style;
}

QPainterSurface::MatchedFont& QPainterSurface::fontFor(const FontDescription& description)
{
    const auto key = std::make_tuple(description.faceName, description.weight, description.height);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        int height = std::clamp(description.height, -MaxFontHeight, MaxFontHeight);
        if (height == 0) height = stockCellHeight(m_device);
        QFont font(faceOf(description.faceName));
        font.setWeight(weightOf(description.weight));
        const QRawFont sibling = loadedProbe(description.faceName);
        QRawFont& probe = m_probes[{description.faceName, description.weight}];
        const FittedFont fitted = fittedFont(
            FitKey{description.faceName, description.weight, height, m_device.logicalDpiY()}, font,
            height, m_device, probe, sibling);
        font.setPixelSize(fitted.pixelSize);
        MatchedFont matched;
        matched.font = font;
        matched.ascent = fitted.ascent;
        found = m_fonts.emplace(key, std::move(matched)).first;
    }
    return found->second;
}

// An engine of the face in any weight, or an invalid raw font when none is loaded.
QRawFont QPainterSurface::loadedProbe(const std::string& face) const
{
    for (auto it = m_probes.lower_bound({face, std::numeric_limits<int>::min()});
         it != m_probes.end() && it->first.first == face; ++it)
        if (it->second.isValid()) return it->second;
    return {};
}

void QPainterSurface::setFont(const FontDescription& font)
{
    m_fontDescription = font;
    m_matched = nullptr;
    m_rotation = font.escapement / 10.0;
}

QPainterSurface::MatchedFont& QPainterSurface::matchedFont()
{
    if (m_matched == nullptr) m_matched = &fontFor(m_fontDescription);
    return *m_matched;
}

void QPainterSurface::selectStockFont()
{
    FontDescription stock;
    stock.faceName = "Liberation Sans";
    stock.weight = Bold;
    stock.height = stockCellHeight(m_device);
    setFont(stock);
}

void QPainterSurface::setFill(int fill)
{
    m_fill = fill;
}

DeviceCaps QPainterSurface::deviceCaps() const
{
    return m_caps;
}

void QPainterSurface::startDocument(std::string_view /*name*/) {}

void QPainterSurface::newFrame()
{
    if (m_paged == nullptr || !ensurePage()) return;
    flushDrawings();
    m_pageEnded = true;
}

void QPainterSurface::endDocument()
{
    if (m_paged != nullptr) finish();
}

bool QPainterSurface::finish()
{
    bool ended = true;
    if (m_painter.isActive()) {
        flushDrawings();
        ended = m_painter.end();
    }
    m_pageEnded = false;
    return ended && !m_failed;
}

void QPainterSurface::endOpenPage()
{
    if (m_paged == nullptr || !m_painter.isActive()) return;
    flushDrawings();
    m_pageEnded = true;
}

}  // namespace output::qt
