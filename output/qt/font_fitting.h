#pragma once
// Fonts sized the way the layouts size them: by the height of the character cell
// (ascent + descent), where Qt sizes a font by its em. Finding the em size of a cell
// height is the costly part of selecting a font, so what was found is kept.
#include "output/drawing_surface.h"

#include <QFont>
#include <QRawFont>

#include <map>
#include <string>
#include <tuple>
#include <utility>

class QPaintDevice;

namespace output::qt {

// The em size and ascent of a face, weight and cell height at one resolution.
struct FittedSize {
    int pixelSize = 0;
    int ascent = 0;  // in device pixels, as QFontMetrics gives it
};

// The sizes found so far, by face, weight, cell height and vertical dots per inch. Every
// PDF document of a print run has a surface of its own; a printer that makes many of them
// gives them one cache, so a size is fitted once per run instead of once per document.
class FontFitCache {
public:
    using Key = std::tuple<std::string, int, int, int>;  // face, weight, cell height, dpi

    const FittedSize* find(const Key& key) const;
    void store(const Key& key, FittedSize size) { m_sizes.emplace(key, size); }

private:
    std::map<Key, FittedSize> m_sizes;
};

// A font matched for a description: the Qt font at its fitted em size and its ascent.
struct MatchedFace {
    QFont font;
    int ascent = 0;
};

// The stock font's cell: 16 pixels on a 96-dpi screen, the same size on paper.
int stockCellHeight(const QPaintDevice& device);

// Matches font descriptions on one device. Height > 0 is the cell height in device
// pixels, height < 0 the em size, 0 the stock font's cell height; heights are clamped to
// +-16000 pixels. A fitted cell may come out a pixel lower than asked, never higher.
class FontFitter {
public:
    // `device` and `cache` must outlive the fitter.
    FontFitter(QPaintDevice& device, FontFitCache& cache) : m_device(device), m_cache(cache) {}

    MatchedFace match(const FontDescription& description);

private:
    QRawFont loadedProbe(const std::string& face) const;

    QPaintDevice& m_device;
    FontFitCache& m_cache;
    // One engine per face and weight, resized to probe cell heights.
    std::map<std::pair<std::string, int>, QRawFont> m_probes;
};

}  // namespace output::qt
