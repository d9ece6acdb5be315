#pragma once
// Where a drawing held back on a paged device may go: the geometry of grouping lines of
// one pen into one path and glyphs of one font into one text object without changing
// what the page shows. Plain numbers, no Qt: a drawing is the area it covers (with a
// margin for anti-aliasing), a group is an ordered list of such areas.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace output::qt {

// A rectangle on the device in device pixels; an empty overlap (touching edges) is none.
struct Area {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool overlaps(const Area& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    Area united(const Area& o) const
    {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
};

// Lines of a group are stroked as one path, so one line of it cannot be put above another
// drawing and the next below; glyphs of a group are painted one by one in their order.
enum class GroupKind { Lines, Glyphs };

// The groups of the drawings held back, oldest first. The groups are let out in this
// order, each as one drawing, so a drawing may join an earlier group only when every
// group after that one lies clear of it: whatever overlaps keeps the order it was drawn
// in, and what was drawn later over what it touches stays on top.
class DrawingGroups {
public:
    // The newest group that a drawing of `kind` covering `area` may join, among those that
    // `fits` accepts (same pen, font or colour: the caller's test on a group index), or
    // nothing when the drawing must start a group of its own. A glyph may also join a
    // group it overlaps, if that group is glyphs too, as its glyphs are painted in order;
    // a line may not, and no drawing may pass a group it overlaps.
    template <typename Fits>
    std::optional<std::size_t> joinable(GroupKind kind, const Area& area, Fits fits) const
    {
        for (std::size_t i = m_groups.size(); i-- > 0;) {
            const bool near = comesNear(m_groups[i], area);
            if (m_groups[i].kind == kind && fits(i) && (!near || kind == GroupKind::Glyphs))
                return i;
            if (near) return std::nullopt;
        }
        return std::nullopt;
    }

    // Starts a group after all others and gives its index.
    std::size_t start(GroupKind kind);
    // Adds a drawing covering `area` to group `group`.
    void add(std::size_t group, const Area& area);

    std::size_t groupCount() const { return m_groups.size(); }
    GroupKind kind(std::size_t group) const { return m_groups[group].kind; }
    // Drawings added since the last clear.
    std::size_t drawings() const { return m_drawings; }
    void clear();

private:
    // Drawings that follow each other mostly lie near each other, so a block of them covers
    // little of the page and most blocks are passed over at once.
    static constexpr std::size_t AreasPerBlock = 16;

    struct Group {
        GroupKind kind = GroupKind::Lines;
        std::vector<Area> areas;   // what each drawing covers
        std::vector<Area> blocks;  // what each run of AreasPerBlock areas covers
        Area covered;              // all of them
    };

    static bool comesNear(const Group& group, const Area& area);

    std::vector<Group> m_groups;
    std::size_t m_drawings = 0;
};

}  // namespace output::qt
