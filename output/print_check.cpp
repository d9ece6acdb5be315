/*
 * Turns the positions of drawn texts into findings the user can read before printing. Both
 * searches take texts with pixel boxes, skip those with an empty box, and compare the rest with
 * each other, with the page or with the areas the paper is cut to. Pixels become millimetres only
 * when a finding is built, so the comparisons stay in whole device units. Alerts raised during the
 * run are collected as findings without a place, and describeFinding makes one line of either
 * kind.
 */
#include "output/print_check.h"

#include "document/windows1252.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace output {

namespace {

// At most this many characters of a text are quoted in a finding.
constexpr std::size_t QuotedCharacters = 40;

// A text of blanks alone becomes empty here: find_first_not_of gives npos, which min holds at the
// size. The cut counts UTF-8 characters, not bytes, so an umlaut is never split, and the ellipsis
// appears only when something was left out.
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

// 2480 pixels on a sheet 210 mm and 4960 pixels wide give 105 mm. A device that reports no
// resolution gives 0 instead of a division by zero.
double millimetres(int pixels, double sizeMm, double resolution)
{
    return resolution > 0 ? pixels * sizeMm / resolution : 0;
}

// Boxes that do not meet give a box for which empty() holds. So do boxes that only touch: right
// edge 100 against left edge 100 leaves a width of 0.
PixelBox intersection(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

CheckFinding findingAt(int page, int x, int y, const DeviceCaps& caps, std::string message)
{
    return {page, millimetres(x, caps.horzSizeMm, caps.horzRes),
            millimetres(y, caps.vertSizeMm, caps.vertRes), std::move(message)};
}

void findOverlaps(const std::vector<const PlacedText*>& page, const DeviceCaps& caps,
                  std::vector<CheckFinding>& out)
{
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Starting at i + 1 reports each pair once, with the text drawn first named first.
        for (std::size_t j = i + 1; j < page.size(); ++j) {
            const PlacedText& a = *page[i];
            const PlacedText& b = *page[j];
            if (a.text == b.text && a.box == b.box) continue;
            const PixelBox common = intersection(a.box, b.box);
            if (common.empty()) continue;
            // The place reported is the top-left corner of the shared area, not that of either
            // text.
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

// Every edge of `limits` a box runs past, in the order left, right, top, bottom.
std::vector<EdgeRunOver> edgesRunOver(const PixelBox& box, const PixelBox& limits)
{
    std::vector<EdgeRunOver> edges;
    if (box.left < limits.left) edges.push_back({"linken", limits.left - box.left, true});
    if (box.right > limits.right) edges.push_back({"rechten", box.right - limits.right, true});
    if (box.top < limits.top) edges.push_back({"oberen", limits.top - box.top, false});
    if (box.bottom > limits.bottom) edges.push_back({"unteren", box.bottom - limits.bottom, false});
    return edges;
}

// German decimal comma: 1.25 mm or so is shown with one decimal, 20.6 as "20,6".
std::string millimetreText(double mm)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", mm);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// One finding per edge of `limits` that the text runs past; `edgeName` is "Seitenrand"
// or "Schnittrand".
void findRunOver(const PlacedText& text, const PixelBox& limits, const char* edgeName,
                 const DeviceCaps& caps, std::vector<CheckFinding>& out)
{
    for (const EdgeRunOver& over : edgesRunOver(text.box, limits)) {
        const double mm = over.sideways ? millimetres(over.pixels, caps.horzSizeMm, caps.horzRes)
                                        : millimetres(over.pixels, caps.vertSizeMm, caps.vertRes);
        // The position is the text's own corner, so it is negative for a text that starts left of
        // or above the page. A text wider than the limits gives two findings, left and right.
        out.push_back(findingAt(text.page, text.box.left, text.box.top, caps,
                                quoted(text.text) + " ragt " + millimetreText(mm) +
                                    " mm über den " + over.edge + " " + edgeName + " hinaus"));
    }
}

void findOffPage(const std::vector<const PlacedText*>& page, const DeviceCaps& caps,
                 std::vector<CheckFinding>& out)
{
    // The right and bottom edges are exclusive, so a box that ends exactly at horzRes is still on
    // the page.
    const PixelBox sheet{0, 0, static_cast<int>(caps.horzRes), static_cast<int>(caps.vertRes)};
    for (const PlacedText* text : page) findRunOver(*text, sheet, "Seitenrand", caps, out);
}

// Half-open like the boxes: with areas 0..100 and 100..200, a text from 90 to 110 has its middle
// at 100 and belongs to the second one only.
bool holdsMiddleOf(const PixelBox& area, const PixelBox& box)
{
    const int x = box.left + (box.right - box.left) / 2;
    const int y = box.top + (box.bottom - box.top) / 2;
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

}  // namespace

std::vector<CheckFinding> findTextsPastTrim(const std::vector<PlacedText>& texts,
                                            const std::vector<TrimArea>& areas,
                                            const DeviceCaps& caps)
{
    std::vector<CheckFinding> findings;
    for (const PlacedText& text : texts) {
        if (text.box.empty()) continue;
        for (const TrimArea& area : areas) {
            if (area.page != text.page || !holdsMiddleOf(area.box, text.box)) continue;
            findRunOver(text, area.box, "Schnittrand", caps, findings);
            // The first area that holds the middle decides; overlapping areas would otherwise
            // report the same text twice.
            break;
        }
    }
    return findings;
}

std::vector<CheckFinding> findTextProblems(const std::vector<PlacedText>& texts,
                                           const DeviceCaps& caps)
{
    // The map keeps the pages in ascending order whatever order the texts come in. It holds
    // pointers into `texts`, which must stay unchanged until the findings are built.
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

void AlertFindings::alert(document::AlertIcon, const std::string& text)
{
    // Alert lines are separated by "|"; a finding is one line.
    std::string line = text;
    std::replace(line.begin(), line.end(), '|', ' ');
    // The page is asked for at the moment of the alert, since it changes as the run goes on;
    // without a callback it is page 1.
    m_findings.push_back({m_currentPage ? m_currentPage() : 1, std::nullopt, std::nullopt, line});
}

std::string describeFinding(const CheckFinding& finding)
{
    std::string line = "Seite " + std::to_string(finding.page);
    // The place is written only when both coordinates are known; otherwise the message follows the
    // page number directly, as in "Seite 3: ...".
    if (finding.xMm && finding.yMm)
        line += ", x " + millimetreText(*finding.xMm) + " mm, y " + millimetreText(*finding.yMm) +
                " mm";
    return line + ": " + finding.message;
}

}  // namespace output
