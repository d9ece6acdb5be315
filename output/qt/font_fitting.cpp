#include "output/qt/font_fitting.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>

#include <algorithm>
#include <limits>

namespace output::qt {

namespace {

// Higher than an A4 page at 1200 dots per inch; Qt's metrics overflow not far above.
constexpr int MaxFontHeight = 16000;

// A cell is about 1.1 em high in common faces; the first engine of a face is loaded
// at the size this suggests, the one most likely to be drawn with.
constexpr int TypicalCellPercent = 111;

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

}  // namespace

const FittedSize* FontFitCache::find(const Key& key) const
{
    const auto found = m_sizes.find(key);
    return found == m_sizes.end() ? nullptr : &found->second;
}

int stockCellHeight(const QPaintDevice& device)
{
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    return std::max(1, 16 * dpi / 96);
}

MatchedFace FontFitter::match(const FontDescription& description)
{
    int height = std::clamp(description.height, -MaxFontHeight, MaxFontHeight);
    if (height == 0) height = stockCellHeight(m_device);
    MatchedFace matched;
    matched.font = QFont(faceOf(description.faceName));
    matched.font.setWeight(weightOf(description.weight));

    const FontFitCache::Key key{description.faceName, description.weight, height,
                                m_device.logicalDpiY()};
    FittedSize fitted;
    if (const FittedSize* known = m_cache.find(key)) {
        fitted = *known;
    } else {
        const QRawFont sibling = loadedProbe(description.faceName);
        QRawFont& probe = m_probes[{description.faceName, description.weight}];
        fitted.pixelSize =
            height < 0 ? -height : fittedPixelSize(matched.font, height, m_device, probe, sibling);
        QFont sized(matched.font);
        sized.setPixelSize(fitted.pixelSize);
        fitted.ascent = QFontMetrics(sized, &m_device).ascent();
        m_cache.store(key, fitted);
    }
    matched.font.setPixelSize(fitted.pixelSize);
    matched.ascent = fitted.ascent;
    return matched;
}

// An engine of the face in any weight, or an invalid raw font when none is loaded.
QRawFont FontFitter::loadedProbe(const std::string& face) const
{
    for (auto it = m_probes.lower_bound({face, std::numeric_limits<int>::min()});
         it != m_probes.end() && it->first.first == face; ++it)
        if (it->second.isValid()) return it->second;
    return {};
}

}  // namespace output::qt
