/*
 * Checks which placed texts are reported as overlapping, as running off the page or as cut by the
 * trim, and how alerts become findings. The tables feed boxes in device pixels to the checks and
 * compare the German lines made from the findings, so detection, order and wording are tested
 * together. Boxes are given as left, top, right, bottom, with right and bottom just outside. At 10
 * pixels per millimetre, pixel 120 reads as "12,0 mm".
 */
#include "output/print_check.h"

#include <gtest/gtest.h>

namespace {

using output::PixelBox;
using output::PlacedText;

// 100 pixels to 10 mm, so that positions read plainly.
constexpr output::DeviceCaps Page{100, 200, 1000, 2000};

struct ProblemCase {
    const char* why;
    std::vector<PlacedText> texts;
    // Expected lines in the order of the findings; an empty list means that nothing may be
    // reported.
    std::vector<std::string> lines;
};

std::vector<std::string> describe(const std::vector<PlacedText>& texts)
{
    std::vector<std::string> lines;
    for (const auto& finding : output::findTextProblems(texts, Page))
        lines.push_back(output::describeFinding(finding));
    return lines;
}

// The overhang is measured from the page edge: a right edge at 1050 on a page 1000 wide gives 50
// pixels, "5,0 mm". A text past two edges yields two lines.
TEST(PrintCheck, OverlapsAndTextsOffThePage)
{
    const ProblemCase cases[] = {
        {"side by side, touching: the right edge is the first pixel outside",
         {{1, "3", {100, 100, 120, 130}}, {1, "Geburtstag", {120, 100, 300, 130}}},
         {}},
        {"one pixel shared",
         {{1, "3", {100, 100, 121, 130}}, {1, "Geburtstag", {120, 100, 300, 130}}},
         {"Seite 1, x 12,0 mm, y 10,0 mm: „3“ überlappt „Geburtstag“"}},
        {"the same text drawn twice at the same place is no fault",
         {{1, "Mai", {10, 10, 60, 30}}, {1, "Mai", {10, 10, 60, 30}}},
         {}},
        {"texts on different pages never overlap",
         {{1, "A", {10, 10, 60, 30}}, {2, "B", {10, 10, 60, 30}}},
         {}},
        {"a text that runs past the right and the bottom edge",
         {{2, "Überschrift", {900, 1990, 1050, 2010}}},
         {"Seite 2, x 90,0 mm, y 199,0 mm: „Überschrift“ ragt 5,0 mm über den rechten Seitenrand "
          "hinaus",
          "Seite 2, x 90,0 mm, y 199,0 mm: „Überschrift“ ragt 1,0 mm über den unteren Seitenrand "
          "hinaus"}},
        {"long texts are quoted shortened, leading blanks dropped",
         {{1, "   " + std::string(50, 'x'), {-5, 0, 10, 10}}},
         {"Seite 1, x -0,5 mm, y 0,0 mm: „" + std::string(40, 'x') +
          "…“ ragt 0,5 mm über den linken Seitenrand hinaus"}},
        {"an empty box (a blank) takes part in nothing",
         {{1, " ", {10, 10, 10, 30}}, {1, "B", {0, 0, 60, 60}}},
         {}},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(describe(c.texts), c.lines);
    }
}

struct TrimCase {
    const char* why;
    std::vector<PlacedText> texts;
    std::vector<std::string> lines;
};

// Two cards on page 1, side by side, and one on page 2: a text belongs to the card that
// holds its middle.
const std::vector<output::TrimArea> Cards = {
    {1, {100, 100, 500, 400}}, {1, {500, 100, 900, 400}}, {2, {100, 100, 500, 400}}};

// The middle of the box decides. "Geburtstag Karl" from 400 to 520 has its middle at 460, so it
// belongs to the left card and sticks out 20 pixels, even though the next card begins right there.
// "Fußzeile" has its middle at y 420, below the cards' edge at 400, and is passed over.
TEST(PrintCheck, TextsCutOffByTheTrim)
{
    const TrimCase cases[] = {
        {"inside its card: kept whole", {{1, "Januar", {120, 120, 300, 150}}}, {}},
        {"ending on the card's last pixel: right and bottom are the first pixels outside",
         {{1, "Dezember", {300, 370, 500, 400}}},
         {}},
        {"running past the card's right edge into the next card",
         {{1, "Geburtstag Karl", {400, 200, 520, 230}}},
         {"Seite 1, x 40,0 mm, y 20,0 mm: „Geburtstag Karl“ ragt 2,0 mm über den rechten "
          "Schnittrand hinaus"}},
        {"past two edges: one line each, left before top",
         {{1, "K", {90, 95, 130, 130}}},
         {"Seite 1, x 9,0 mm, y 9,5 mm: „K“ ragt 1,0 mm über den linken Schnittrand hinaus",
          "Seite 1, x 9,0 mm, y 9,5 mm: „K“ ragt 0,5 mm über den oberen Schnittrand hinaus"}},
        {"middle outside every card: not a card's text, nothing to cut",
         {{1, "Fußzeile", {100, 390, 300, 450}}},
         {}},
        {"the card of another page does not count", {{2, "März", {600, 200, 950, 230}}}, {}},
        {"an empty box (a blank) is never cut", {{1, " ", {480, 200, 480, 230}}}, {}},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> lines;
        for (const auto& finding : output::findTextsPastTrim(c.texts, Cards, Page))
            lines.push_back(output::describeFinding(finding));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(PrintCheck, AlertsBecomeFindingsOnTheirPage)
{
    int page = 3;
    // The collector gets a function for the page number, and the lambda refers to the local
    // variable, so `page` has to outlive `alerts`.
    output::AlertFindings alerts([&page] { return page; });
    alerts.alert(document::AlertIcon::Exclamation, "Das Bild „mai.bmp“|wurde nicht gefunden.");
    ASSERT_EQ(alerts.findings().size(), 1u);
    // The bar in the alert's text, a line break there, comes out as a blank, which keeps the
    // finding on one line.
    EXPECT_EQ(output::describeFinding(alerts.findings()[0]),
              "Seite 3: Das Bild „mai.bmp“ wurde nicht gefunden.");
}

}  // namespace
