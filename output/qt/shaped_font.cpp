#include "output/qt/shaped_font.h"

#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace output::qt {

namespace {

// Texts kept per font; a run that never repeats a text must not grow without end.
constexpr std::size_t MaxCachedTexts = 4096;

// Tabs, line breaks and other control characters: QPainter::drawText has rules of its
// own for them that a single laid-out line does not follow.
bool plainText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
    });
}

ShapedText shapeLine(const QString& string, const QFont& font, QPaintDevice& device)
{
    ShapedText result;
    result.plain = plainText(string);
    if (!result.plain) return result;
    QTextLayout layout(string, font, &device);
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
    return result;
}

}  // namespace

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const ShapedText& ShapedFont::shaped(std::string_view text, QPaintDevice& device)
{
    if (auto found = m_shaped.find(text); found != m_shaped.end()) return found->second;
    if (m_shaped.size() >= MaxCachedTexts) m_shaped.clear();
    return m_shaped.emplace(std::string(text), shapeLine(qtText(text), m_face.font, device))
        .first->second;
}

int ShapedFont::width(std::string_view text, QPaintDevice& device)
{
    if (text.empty()) return 0;
    if (auto found = m_widths.find(text); found != m_widths.end()) return found->second;
    if (m_widths.size() >= MaxCachedTexts) m_widths.clear();
    if (!m_metrics) m_metrics.emplace(m_face.font, &device);
    const int width = m_metrics->horizontalAdvance(qtText(text));
    m_widths.emplace(std::string(text), width);
    return width;
}

}  // namespace output::qt
