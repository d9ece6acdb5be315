#include "output/test_corner.h"

#include "document/calendar_document.h"
#include "print_job_fakes.h"

#include <gtest/gtest.h>

namespace {

using namespace output_testing;
using document::CalendarDocument;
using output::PrintRun;

struct CornerCase {
    const char* name;
    double horizontal;
    double vertical;
    int cornerX, cornerY;  // the corner point
    int rightEndX;         // end of the horizontal leg, 2 cm further right
    int lowerEndY;         // end of the vertical leg, 2 cm further down
};

TEST(TestCorner, CornerFollowsTheAlignmentWhileTheInstructionsStay)
{
    const CornerCase cases[] = {
        // 200 * 1.18095 = 236.19 across, 200 * 1.18114 = 236.23 down
        {"neutral", 25, 25, 236, 236, 472, 472},
        // 10 mm right and 10 mm up
        {"right and up", 35, 15, 354, 118, 590, 354},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarDocument doc;
        doc.horizontalAlignment = c.horizontal;
        doc.verticalAlignment = c.vertical;
        // the corner checks the alignment alone: a custom format is not applied
        doc.setSlot(document::PageFormatChoiceSlot, "eigen");
        doc.setSlot(document::CustomPageWidthSlot, "105");
        doc.setSlot(document::CustomPageHeightSlot, "148.5");
        RecordingSurface window;
        FakePrinter printer{Printer300Dpi};
        PrintRun run(doc, window, &printer);

        ASSERT_TRUE(output::printTestCorner(run));
        ASSERT_EQ(printer.documents.size(), 1u);
        const SpooledDocument& d = printer.documents[0];
        EXPECT_EQ(d.frames(), 1);

        std::vector<testing_support::Recorded> lines, texts;
        for (const auto& call : d.calls()) {
            if (call.op == Op::Line) lines.push_back(call);
            if (call.op == Op::Text) texts.push_back(call);
        }
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& l : lines) {
            EXPECT_EQ(l.penWidth, 1);
            EXPECT_EQ(l.x1, c.cornerX);
            EXPECT_EQ(l.y1, c.cornerY);
        }
        EXPECT_EQ(lines[0].x2, c.rightEndX);
        EXPECT_EQ(lines[0].y2, c.cornerY);
        EXPECT_EQ(lines[1].x2, c.cornerX);
        EXPECT_EQ(lines[1].y2, c.lowerEndY);

        // 500 * 1.18095 = 590.48; 500 and 600 * 1.18114 = 590.57 and 708.69
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Testecke 2 cm von oben und 2 cm von links");
        EXPECT_EQ(texts[1].text, "Bei verschobenem Ausdruck neu ausrichten!");
        EXPECT_EQ(texts[0].x1, 590);
        EXPECT_EQ(texts[0].y1, 590);
        EXPECT_EQ(texts[1].x1, 590);
        EXPECT_EQ(texts[1].y1, 708);
        EXPECT_EQ(texts[0].font.height, 16);  // the recording surface's stock font
    }
}

TEST(TestCorner, KeepsThePageCountOfTheDialog)
{
    CalendarDocument doc;
    RecordingSurface window;
    FakePrinter printer{Printer300Dpi};
    PrintRun run(doc, window, &printer);
    run.printing = true;
    for (int page = 1; page <= 7; ++page) run.newPage();
    run.printing = false;
    ASSERT_TRUE(output::printTestCorner(run));
    EXPECT_EQ(run.pageCount(), 7);
    EXPECT_EQ(printer.documents.at(0).name(), "MV7");
}

TEST(TestCorner, UnreachablePrinterFailsWithItsReason)
{
    CalendarDocument doc;
    RecordingSurface window;
    FakePrinter printer{Printer300Dpi};
    printer.reachable = false;
    PrintLog observer;
    PrintRun run(doc, window, &printer, &observer);

    EXPECT_EQ(output::printTestCorner(run).message(), "Der Drucker \"Test\" antwortet nicht.");
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(observer.log, (std::vector<std::string>{"open", "close"}));
}

}  // namespace
