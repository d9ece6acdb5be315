#pragma once
// The drawing operations the layout renderers share: layout units (tenths of a millimetre
// on the nominal sheet) turned into device units, lines, boxes, fonts, texts and colours.
#include "output/print_job.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace layouts {

enum class Face { Headline, Text };

struct TextPiece {
    std::string_view text;
    output::Rgb colour;
};

// The biorhythm legend in its pieces, each in the colour of its bar after a black caption.
extern const std::array<TextPiece, 5> BiorhythmLegendPieces;

// The texts a day can show in the run: its day info, holiday name and observance name,
// each empty where the day has none.
struct DayTexts {
    std::string info;
    std::string holiday;
    std::string observance;
};

// Draws on the run's current surface. Every conversion reads run.geometry at the moment
// of the call, so a renderer may move the origin (the offsets) between two calls.
struct LayoutCanvas {
    explicit LayoutCanvas(output::PrintRun& printRun);

    output::PrintRun& run;
    output::DrawingSurface& surface;  // follows the run's target across spooler documents
    const document::CalendarDocument& doc;

    DayTexts dayTexts(int day, int month) const;

    // Layout x or y to device units, truncated toward zero.
    int x(double layoutX) const;
    int y(double layoutY) const;

    // Between two layout points in the current pen and colour.
    void line(double x1, double y1, double x2, double y2) const;
    // Outline (box) or filled (filledBox) rectangle between two layout corners.
    void box(double x1, double y1, double x2, double y2) const;
    void filledBox(double x1, double y1, double x2, double y2) const;
    // The rectangle between two layout corners that the printed piece is cut to.
    void trimArea(double x1, double y1, double x2, double y2) const;

    // The document's headline or text face with a character cell `height` layout units
    // high, weight 400, 700 or 800, escapement and orientation both `rotation`.
    void font(Face face, double height, int weight,
              output::Rotation rotation = output::Upright) const;
    // `colour` when colour printing is on, black otherwise.
    void colour(output::Rgb colour) const;

    // Text in the current font with its anchor (the top-left of its first cell) at the
    // layout point (x, y).
    void text(double x, double y, std::string_view content) const;
    // A text that runs along x and ends at layout x `end`, or is centred on `middle`: the
    // anchor lies the device width, or half of it truncated to whole units, before device(x).
    void textEndingAtX(double end, double y, std::string_view content) const;
    void textCentredOnX(double middle, double y, std::string_view content) const;
    // The same for a text that runs down the page along y.
    void textEndingAtY(double x, double end, std::string_view content) const;
    void textCentredOnY(double x, double middle, std::string_view content) const;
    // Pieces running down the page from device y `startY`, each in its own colour and
    // anchored where the device width of the one before ends.
    void piecesDown(double x, int startY, std::span<const TextPiece> pieces) const;
};

}  // namespace layouts
