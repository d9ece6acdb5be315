#include "output/print_check.h"

#include "document/windows1252.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace output {

namespace {

// At most this many characters of a text are quoted in a finding.
constexpr std::size_t QuotedCharacters = 40;

std::string quoted(std::string text)
{
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    std::size_t position = 0;
    std::size_t characters = 0;
    while (position < text.size() && characters < QuotedCharacters) {
        position += document::utf8CharacterAt(text, position).length;
        ++characters;
    }
    return "„" + text.substr(0, position) + (position < text.size() ? "…" : "") + "“";
}

double millimetres(int pixels, double sizeMm, double resolution)
{
    return resolution > 0 ? pixels * sizeMm / resolution : 0;
}

PixelBox intersection(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

CheckFinding findingAt(int page, int x, int y, const DeviceCaps& caps, std::string message)
{
    return {page, millimetres(x, caps.horzSizeMm, caps.horzRes), millimetres(y, caps.vertSizeMm, caps.vertRes),
            std::move(message)};
}

void findOverlaps(const std::vector<const PlacedText*>& page, const DeviceCaps& caps,
                  std::vector<CheckFinding>& out)
{
    for (std::size_t i = 0; i < page.size(); ++i) {
        for (std::size_t j = i + 1; j < page.size(); ++j) {
            const PlacedText& a = *page[i];
            const PlacedText& b = *page[j];
            if (a.text == b.text && a.box == b.box) continue;
            const PixelBox common = intersection(a.box, b.box);
            if (common.empty()) continue;
            out.push_back(findingAt(a.page, common.left, common.top, caps,
                                    quoted(a.text) + " überlappt " + quoted(b.text)));
        }
    }
}

struct EdgeRunOver {
    const char* edge;  // German adjective of the edge
    int pixels;        // how far the text runs past it
    bool sideways;     // left or right edge: measured horizontally
};

// Every edge of the page a box runs past, in the order left, right, top, bottom.
std::vector<EdgeRunOver> edgesRunOver(const PixelBox& box, const DeviceCaps& caps)
{
    const int width = static_cast<int>(caps.horzRes);
    const int height = static_cast<int>(caps.vertRes);
    std::vector<EdgeRunOver> edges;
    if (box.left < 0) edges.push_back({"linken", -box.left, true});
    if (box.right > width) edges.push_back({"rechten", box.right - width, true});
    if (box.top < 0) edges.push_back({"oberen", -box.top, false});
    if (box.bottom > height) edges.push_back({"unteren", box.bottom - height, false});
    return edges;
}

std::string millimetreText(double mm)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", mm);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

void findOffPage(const std::vector<const PlacedText*>& page, const DeviceCaps& caps, std::vector<CheckFinding>& out)
{
    for (const PlacedText* text : page) {
        for (const EdgeRunOver& over : edgesRunOver(text->box, caps)) {
            const double mm = over.sideways ? millimetres(over.pixels, caps.horzSizeMm, caps.horzRes)
                                            : millimetres(over.pixels, caps.vertSizeMm, caps.vertRes);
            out.push_back(findingAt(text->page, text->box.left, text->box.top, caps,
                                    quoted(text->text) + " ragt " + millimetreText(mm) + " mm über den "
                                        + over.edge + " Seitenrand hinaus"));
        }
    }
}

}  // namespace

std::vector<CheckFinding> findTextProblems(const std::vector<PlacedText>& texts, const DeviceCaps& caps)
{
    std::map<int, std::vector<const PlacedText*>> pages;
    for (const PlacedText& text : texts) {
        if (!text.box.empty()) pages[text.page].push_back(&text);
    }
    std::vector<CheckFinding> findings;
    for (const auto& [number, page] : pages) {
        findOverlaps(page, caps, findings);
        findOffPage(page, caps, findings);
    }
    return findings;
}

void AlertFindings::alert(int, const std::string& text)
{
    // Alert lines are separated by "|"; a finding is one line.
    std::string line = text;
    std::replace(line.begin(), line.end(), '|', ' ');
    m_findings.push_back({m_currentPage ? m_currentPage() : 1, std::nullopt, std::nullopt, line});
}

std::string describeFinding(const CheckFinding& finding)
{
    std::string line = "Seite " + std::to_string(finding.page);
    if (finding.xMm && finding.yMm)
        line += ", x " + millimetreText(*finding.xMm) + " mm, y " + millimetreText(*finding.yMm) + " mm";
    return line + ": " + finding.message;
}

}  // namespace output
