#include "output/qt/drawing_groups.h"

#include <iterator>

namespace output::qt {

std::size_t DrawingGroups::start(GroupKind kind)
{
    m_groups.emplace_back().kind = kind;
    return m_groups.size() - 1;
}

void DrawingGroups::add(std::size_t group, const Area& area)
{
    Group& g = m_groups[group];
    if (g.areas.size() % AreasPerBlock == 0)
        g.blocks.push_back(area);
    else
        g.blocks.back() = g.blocks.back().united(area);
    g.covered = g.areas.empty() ? area : g.covered.united(area);
    g.areas.push_back(area);
    ++m_drawings;
}

void DrawingGroups::clear()
{
    m_groups.clear();
    m_drawings = 0;
}

bool DrawingGroups::comesNear(const Group& group, const Area& area)
{
    if (!group.covered.overlaps(area)) return false;
    for (std::size_t block = 0; block < group.blocks.size(); ++block) {
        if (!group.blocks[block].overlaps(area)) continue;
        const auto first = group.areas.begin() + static_cast<std::ptrdiff_t>(block * AreasPerBlock);
        const auto last = block + 1 == group.blocks.size()
                              ? group.areas.end()
                              : std::next(first, static_cast<std::ptrdiff_t>(AreasPerBlock));
        if (std::any_of(first, last, [&](const Area& a) { return a.overlaps(area); })) return true;
    }
    return false;
}

}  // namespace output::qt
