// Where a held-back drawing may go: what is drawn later over what it touches stays on
// top, whatever is grouped.
#include "output/qt/drawing_groups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using output::qt::Area;
using output::qt::DrawingGroups;
using output::qt::GroupKind;

// A 10 x 10 square at (x, y).
Area square(double x, double y)
{
    return {x, y, x + 10, y + 10};
}

// A group as the test sees it: its kind, the pen or font it stands for, and one drawing.
struct Group {
    GroupKind kind;
    int pen;
    Area area;
};

struct GroupingCase {
    std::string name;
    std::vector<Group> earlier;  // held back already, oldest first, one group each
    GroupKind kind;              // the new drawing
    int pen;
    Area area;
    std::optional<std::size_t> joins;  // the group it joins, or none (a group of its own)
};

class GroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(GroupingTest, NewDrawingJoinsOnlyWhereTheOrderOnThePageHolds)
{
    const GroupingCase& c = GetParam();
    DrawingGroups groups;
    std::vector<int> pens;
    for (const Group& g : c.earlier) {
        groups.add(groups.start(g.kind), g.area);
        pens.push_back(g.pen);
    }
    const auto joins =
        groups.joinable(c.kind, c.area, [&](std::size_t i) { return pens[i] == c.pen; });
    EXPECT_EQ(joins, c.joins);
}

const Area Left = square(0, 0);
const Area Right = square(100, 0);
const Area Touching = square(10, 0);  // shares an edge with Left, no pixel
const Area OverLeft = square(5, 5);

INSTANTIATE_TEST_SUITE_P(
    Rules, GroupingTest,
    ::testing::Values(
        // The plain case: a line of the same pen somewhere else joins its group.
        GroupingCase{"LineJoinsItsPenElsewhere",
                     {{GroupKind::Lines, 1, Left}},
                     GroupKind::Lines,
                     1,
                     Right,
                     0},
        // Another pen starts a group of its own.
        GroupingCase{"OtherPenStartsAGroup",
                     {{GroupKind::Lines, 1, Left}},
                     GroupKind::Lines,
                     2,
                     Right,
                     std::nullopt},
        // Lines and glyphs never share a group, even of the same colour.
        GroupingCase{"KindsStayApart",
                     {{GroupKind::Glyphs, 1, Left}},
                     GroupKind::Lines,
                     1,
                     Right,
                     std::nullopt},
        // A line over lines of its own pen: the group is stroked as one path, so it may not
        // be joined where it is crossed.
        GroupingCase{"LineDoesNotJoinAGroupItCrosses",
                     {{GroupKind::Lines, 1, Left}},
                     GroupKind::Lines,
                     1,
                     OverLeft,
                     std::nullopt},
        // Glyphs are painted one by one, so a text may join a text group it overlaps.
        GroupingCase{"GlyphsJoinAGroupTheyOverlap",
                     {{GroupKind::Glyphs, 1, Left}},
                     GroupKind::Glyphs,
                     1,
                     OverLeft,
                     0},
        // A later group of another pen lies clear of the drawing: it is passed over, and
        // the drawing joins the earlier group of its own pen.
        GroupingCase{"PassesAClearLaterGroup",
                     {{GroupKind::Lines, 1, Left}, {GroupKind::Lines, 2, Right}},
                     GroupKind::Lines,
                     1,
                     square(0, 50),
                     0},
        // A later group that the drawing overlaps would end up above it if the drawing
        // went into the earlier group: it must come after, in a group of its own.
        GroupingCase{"DoesNotPassALaterGroupItOverlaps",
                     {{GroupKind::Lines, 1, Left}, {GroupKind::Glyphs, 2, square(50, 50)}},
                     GroupKind::Lines,
                     1,
                     square(55, 55),
                     std::nullopt},
        // The same for glyphs: a text over a box of lines stays above it.
        GroupingCase{"GlyphsDoNotPassLinesTheyOverlap",
                     {{GroupKind::Glyphs, 1, Right}, {GroupKind::Lines, 2, Left}},
                     GroupKind::Glyphs,
                     1,
                     OverLeft,
                     std::nullopt},
        // Touching edges share no pixel: not an overlap.
        GroupingCase{"TouchingIsNotOverlapping",
                     {{GroupKind::Lines, 1, Right}, {GroupKind::Lines, 2, Left}},
                     GroupKind::Lines,
                     1,
                     Touching,
                     0},
        // The newest group that fits wins over an older one of the same pen.
        GroupingCase{"NewestFittingGroupWins",
                     {{GroupKind::Lines, 1, Left}, {GroupKind::Lines, 1, Right}},
                     GroupKind::Lines,
                     1,
                     square(50, 50),
                     1}),
    [](const ::testing::TestParamInfo<GroupingCase>& row) { return row.param.name; });

// The overlap test looks inside a group, not only at the rectangle around it: a drawing in
// the gap between two far-apart drawings of a group lies clear of it.
TEST(DrawingGroups, GapInsideAGroupIsClear)
{
    DrawingGroups groups;
    const std::size_t lines = groups.start(GroupKind::Lines);
    const std::size_t frame = groups.start(GroupKind::Lines);
    groups.add(lines, square(0, 0));
    for (int i = 0; i < 40; ++i) groups.add(frame, square(200 + 10 * i, 0));  // a row of blocks
    groups.add(frame, square(200, 200));
    EXPECT_EQ(groups.joinable(GroupKind::Lines, square(250, 100),
                              [&](std::size_t i) { return i == lines; }),
              lines);
    EXPECT_EQ(groups.joinable(GroupKind::Lines, square(205, 205),
                              [&](std::size_t i) { return i == lines; }),
              std::nullopt);
    EXPECT_EQ(groups.drawings(), 42U);
    groups.clear();
    EXPECT_EQ(groups.groupCount(), 0U);
    EXPECT_EQ(groups.drawings(), 0U);
}

}  // namespace
