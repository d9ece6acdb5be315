#pragma once
// The drawing surface on a QPainter: one class for images, PDF files, printers and the
// preview's backing image. It keeps the layouts' rules for text cells, pens, boxes and
// fills on whatever QPaintDevice it is given.
#include "output/drawing_surface.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;

namespace output::qt {

class QPainterSurface final : public DrawingSurface {
public:
    // Draws on `device`, which must outlive the surface. The device capabilities are
    // taken from the device: its size in pixels and, through its logical resolution,
    // in millimetres.
    explicit QPainterSurface(QPaintDevice& device);
    // The same with capabilities given by the caller (a printer's printable area, a
    // screen's logical dots per millimetre).
    QPainterSurface(QPaintDevice& device, DeviceCaps caps);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    void drawText(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawBox(int x1, int y1, int x2, int y2) override;
    void fillBox(int x1, int y1, int x2, int y2) override;
    void drawPolygon(std::span<const DevicePoint> points) override;
    // Decodes the picture from its bytes, no larger than the rectangle, and draws it
    // stretched into the rectangle.
    PictureOutcome drawPicture(const PictureData& picture, int x, int y, int width,
                               int height) override;

    void setColor(Rgb color) override;
    void setPen(int width, int style = 0) override;
    // Height > 0: cell height (ascent + descent) in device pixels; height < 0: the em
    // size; 0: the size of the stock font; at most 16000 pixels either way. Weight on
    // the 100..900 scale (0 is normal). Sizes are whole pixels, so a cell may come out
    // one pixel lower than asked, never higher.
    void setFont(const FontDescription& font) override;
    // A bold sans serif font whose cell is 16 pixels high at 96 dots per inch, scaled
    // to the device's resolution.
    void selectStockFont() override;
    void setFill(int fill) override;

    DeviceCaps deviceCaps() const override;

    // The document name is the printer's business (see the printers); ignored here.
    void startDocument(std::string_view name) override;
    // On a paged device (PDF, printer) the page ends here; the next drawing starts a
    // new one. A frame without drawing still yields a blank page. Ignored on images.
    void newFrame() override;
    // Ends painting on a paged device, so that its output is complete.
    void endDocument() override;

    // Ends painting. False when painting could not begin on the device or the device
    // reported a failure at the end. Drawing afterwards begins painting again (on an
    // image the content is kept; on a printer it would be a new job).
    bool finish();
    // Ends the current page if something was drawn on it since the last frame, so that
    // the next drawing starts on a new page. Nothing on images.
    void endOpenPage();
    // Pages begun on a paged device so far; 0 while nothing was drawn on it.
    int pageCount() const { return m_pages; }
    // True once painting on the device could not begin.
    bool failed() const { return m_failed; }
    // The state of a fresh device: black, solid pen of width 1, stock font, white fill.
    void resetState();
    // The Qt font chosen for the current font description.
    const QFont& font() { return matchedFont().font; }

private:
    // A text shaped once in one font: the glyph runs with their positions relative to
    // the baseline origin. Texts with control characters are left to QPainter's own
    // text drawing, whose handling of tabs and line breaks a glyph run does not repeat.
    struct ShapedText {
        QList<QGlyphRun> runs;
        QRectF bounds;  // of the glyphs, relative to the baseline origin
        bool plain = true;
    };
    // Heterogeneous lookup, so a text is found by its string_view without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    template <typename Value>
    using TextCache = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    struct MatchedFont {
        QFont font;
        int ascent = 0;
        std::optional<QFontMetrics> metrics;  // made on the first measurement
        TextCache<int> widths;
        TextCache<ShapedText> shaped;
    };
    // What the painter was last given, so that a change reaches it (and a PDF's
    // content stream) only when something really changed.
    enum class PenUse { Outline, Text, Hidden };
    enum class BrushUse { Fill, Hollow };
    struct PainterState {
        PenUse pen = PenUse::Outline;
        QRgb penColor = 0;
        int penWidth = 0;
        int penStyle = 0;
        BrushUse brush = BrushUse::Hollow;
        int fill = 0;
        QRgb brushColor = 0;
        const MatchedFont* font = nullptr;
        QTransform transform;
    };

    // Drawings held back on a paged device, so that the lines of one pen go out as one
    // path and the texts of one font, colour and turn as one text object. A drawing
    // joins an earlier group only when nothing drawn after that group comes near it, so
    // whatever overlaps keeps its order; other drawings (boxes, fills, pictures) first
    // let everything held back out.
    enum class GroupKind { Lines, Glyphs };
    // A rectangle on the device as plain numbers, for the many overlap tests.
    struct Area {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        bool overlaps(const Area& o) const
        {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
        Area united(const Area& o) const
        {
            return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                    std::max(bottom, o.bottom)};
        }
    };
    struct DrawingGroup {
        GroupKind kind = GroupKind::Lines;
        QRgb color = 0;
        int penWidth = 1;  // lines
        int penStyle = 0;
        QRawFont font;  // glyphs
        double rotation = 0;
        QList<QLineF> lines;  // in whole device units, a half pixel off the centres
        QList<quint32> glyphs;
        QList<QPointF> positions;
        std::vector<Area> areas;   // what each drawing covers, with the near margin
        std::vector<Area> blocks;  // what each run of AreasPerBlock areas covers
        Area covered;              // all of them
    };
    static constexpr std::size_t AreasPerBlock = 16;

    bool ensurePage();
    void beginState();
    bool deferLine(const QLineF& line);
    bool deferText(const QPointF& origin, const ShapedText& shape);
    template <typename Joins>
    DrawingGroup* joinableGroup(const Area& area, Joins joins);
    static bool comesNear(const DrawingGroup& group, const Area& area);
    DrawingGroup& newGroup(GroupKind kind);
    void addArea(DrawingGroup& group, const Area& area);
    void flushDrawings();
    void drawGroup(const DrawingGroup& group);
    void usePen(PenUse use);
    void applyPen(PenUse use, QRgb color, int width, int style);
    void useBrush(BrushUse use);
    void useRotation(double degrees);
    void useTransform(const QTransform& transform);
    QPen outlinePen(QRgb color, int width, int style) const;
    QBrush currentBrush() const;
    const ShapedText& shaped(std::string_view text);
    MatchedFont& fontFor(const FontDescription& font);
    QRawFont loadedProbe(const std::string& face) const;
    // The current font, matched on its first use: a font that is selected and never
    // drawn with (the stock font of every new document) costs nothing.
    MatchedFont& matchedFont();
    int penWidth() const { return m_penWidth < 1 ? 1 : m_penWidth; }

    QPaintDevice& m_device;
    QPagedPaintDevice* m_paged;  // the same device when it has pages, else nullptr
    DeviceCaps m_caps;
    QPainter m_painter;
    bool m_failed = false;
    bool m_pageEnded = false;  // a frame ended; the next drawing needs a new page
    int m_pages = 0;

    QColor m_color;
    int m_penWidth = 1;
    int m_penStyle = 0;
    int m_fill = 0;
    FontDescription m_fontDescription;
    MatchedFont* m_matched = nullptr;  // nullptr until the current font is first used
    double m_rotation = 0;             // degrees counter-clockwise
    PainterState m_applied;
    std::vector<DrawingGroup> m_groups;
    std::size_t m_heldBack = 0;  // drawings in m_groups
    double m_nearMargin = 1;     // drawings closer than this keep their order
    // Fonts already matched, by face, weight and height: layouts change fonts per day.
    std::map<std::tuple<std::string, int, int>, MatchedFont> m_fonts;
    // One engine per face and weight, resized to probe cell heights.
    std::map<std::pair<std::string, int>, QRawFont> m_probes;
};

}  // namespace output::qt
