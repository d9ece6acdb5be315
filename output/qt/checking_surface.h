#pragma once
// The surface of the check before printing: it draws nothing, but measures every text
// with the real fonts at the printer's resolution, exactly as the printer surface
// chooses them, and keeps the box its letters cover on which page.
#include "output/print_check.h"
#include "output/printer.h"
#include "output/qt/qpainter_surface.h"

#include <QImage>

#include <memory>
#include <vector>

namespace output::qt {

class CheckingSurface : public DrawingSurface {
public:
    // Measures like a printer with these capabilities (the built-in PDF printer's A4
    // page at 300 dots per inch unless told otherwise).
    explicit CheckingSurface(DeviceCaps caps);
    ~CheckingSurface() override;

    // Records the box of the letters (their ink, not the whole character cell, so that
    // rows set closer than the cell height do not count as overlapping), turned by the
    // font's escapement about the cell's top-left corner.
    void drawText(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    void drawLine(int, int, int, int) override {}
    void drawBox(int, int, int, int) override {}
    void fillBox(int, int, int, int) override {}
    void drawPolygon(std::span<const DevicePoint>) override {}
    // Decodes the picture as printing would, so that a file the printer could not read
    // is found; nothing is drawn.
    PictureOutcome drawPicture(const PictureData& picture, int x, int y, int width,
                               int height) override;
    void markTrimArea(int x1, int y1, int x2, int y2) override;
    void setColor(Rgb) override {}
    void setPen(int, int) override {}
    void setFont(const FontDescription& font) override;
    void selectStockFont() override;
    void setFill(int) override {}
    DeviceCaps deviceCaps() const override { return m_caps; }
    void startDocument(std::string_view) override {}
    // The next text is on the next page.
    void newFrame() override { ++m_page; }
    void endDocument() override {}

    // The page the next text goes to, from 1.
    int currentPage() const { return m_page; }
    const std::vector<PlacedText>& texts() const { return m_texts; }
    const std::vector<TrimArea>& trimAreas() const { return m_trimAreas; }

private:
    DeviceCaps m_caps;
    QImage m_measure;  // gives the fonts the printer's resolution
    std::unique_ptr<QPainterSurface> m_fonts;
    double m_escapement = 0;  // degrees counter-clockwise
    int m_page = 1;
    std::vector<PlacedText> m_texts;
    std::vector<TrimArea> m_trimAreas;
};

// "The default printer" of the check: every spooler document goes to one checking
// surface, so pages count on across documents; nothing is delivered anywhere.
class CheckingPrinter final : public Printer {
public:
    explicit CheckingPrinter(CheckingSurface& surface) : m_surface(surface) {}
    OpenedDevice openPrinter() override;
    core::Outcome finishDocument(DrawingSurface&) override { return core::Outcome::success(); }
    std::string description() const override { return "Prüfung ohne Drucker"; }

private:
    CheckingSurface& m_surface;
};

}  // namespace output::qt
