#pragma once
// The drawing surface on a QPainter: one class for images, PDF files, printers and the
// preview's backing image. It keeps the layouts' rules for text cells, pens, boxes and
// fills on whatever QPaintDevice it is given.
#include "output/drawing_surface.h"

#include <memory>

class QPaintDevice;
class QFont;

namespace output::qt {

class FontFitCache;

class QPainterSurface final : public DrawingSurface {
public:
    // Draws on `device`, which must outlive the surface. The device capabilities are
    // taken from the device: its size in pixels and, through its logical resolution,
    // in millimetres.
    explicit QPainterSurface(QPaintDevice& device);
    // The same with capabilities given by the caller (a printer's printable area, a
    // screen's logical dots per millimetre); a logical resolution the caller does not
    // give is the device's. With `fits` (which must outlive the surface) it keeps the font
    // sizes it fits there, so that the many surfaces of one print run or preview fit each
    // size once; without, in a cache of its own.
    QPainterSurface(QPaintDevice& device, DeviceCaps caps, FontFitCache* fits = nullptr);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    void drawText(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawBox(int x1, int y1, int x2, int y2) override;
    void fillBox(int x1, int y1, int x2, int y2) override;
    void drawPolygon(std::span<const DevicePoint> points) override;
    // Decodes the picture, no larger than the rectangle and upright, and draws it
    // stretched into the rectangle; on a PDF without lossy compression unless the file
    // is a JPEG.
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
    int pageCount() const;
    // True once painting on the device could not begin.
    bool failed() const;
    // The state of a fresh device: black, solid pen of width 1, stock font, white fill.
    void resetState();
    // The Qt font chosen for the current font description.
    const QFont& font();

private:
    class Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace output::qt
