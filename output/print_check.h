#pragma once
// The check before printing: where the texts of a print run lie on their pages, and the
// places where one runs into another or off the page, as German lines for the user.
#include "output/print_job.h"
#include "output/drawing_surface.h"

#include <functional>

#include <optional>
#include <string>
#include <vector>

namespace output {

// A rectangle in device pixels; right and bottom are the first pixels outside it.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One drawn text: the page it is on (from 1) and the box its letters cover.
struct PlacedText {
    int page = 1;
    std::string text;
    PixelBox box;
};

// The rectangle a printed piece is cut to, on its page.
struct TrimArea {
    int page = 1;
    PixelBox box;
};

// Something the user should see before printing. The position is in millimetres from
// the page's top-left corner; a finding without a place (a picture that cannot be read)
// has none.
struct CheckFinding {
    int page = 1;
    std::optional<double> xMm;
    std::optional<double> yMm;
    std::string message;  // German, without the page and position
};

// Every pair of texts on one page whose boxes share at least one pixel (texts drawn twice
// at the same place with the same letters do not count), then every text that runs past
// an edge of the page (0 .. horzRes, 0 .. vertRes). In page order, then in drawing order.
std::vector<CheckFinding> findTextProblems(const std::vector<PlacedText>& texts,
                                           const DeviceCaps& caps);

// Every text whose middle lies inside a trim area of its page but which runs out of that
// area: after cutting, part of it is gone.
std::vector<CheckFinding> findTextsPastTrim(const std::vector<PlacedText>& texts,
                                            const std::vector<TrimArea>& areas,
                                            const DeviceCaps& caps);

// "Seite 2, x 105,0 mm, y 20,6 mm: „Geburtstag Karl“ überlappt „Maifeiertag“".
std::string describeFinding(const CheckFinding& finding);

// The observer of a checked run: every alert the run raises (a picture that cannot be
// found or read) becomes a finding on the page being drawn.
class AlertFindings final : public PrintObserver {
public:
    // `currentPage` tells the page being drawn when an alert comes.
    explicit AlertFindings(std::function<int()> currentPage) : m_currentPage(std::move(currentPage))
    {}
    void alert(document::AlertIcon icon, const std::string& text) override;
    const std::vector<CheckFinding>& findings() const { return m_findings; }

private:
    std::function<int()> m_currentPage;
    std::vector<CheckFinding> m_findings;
};

}  // namespace output
