#include "layouts/layouts.h"

#include "document/calendar_document.h"

#include <algorithm>
#include <array>

namespace layouts {

namespace {

const std::array<LayoutEntry, 8> Layouts = {{
    {document::WallCalendar, "Wandhalbjahreskalender", drawWallCalendarHalf},
    {document::DeskCalendar, "Tischhalbjahreskalender", renderDeskCalendar},
    {document::PocketCalendar, "Taschenkalender", renderPocketCalendar},
    // Each page of the month picture calendar goes to the spooler as a document of its own.
    {document::PictureCalendar,
     "Monatskalender mit Bildern",
     {renderMonthPictureCalendar, output::DocumentCut::EveryPage}},
    {document::PictureStripCalendar, "Bilderstreifenkalender", renderPictureStripCalendar},
    {document::WeekPlanner, "Terminplaner Woche/Seite", renderPlanner},
    {document::FourDayPlanner, "Terminplaner 4 Tage/Seite", renderPlanner},
    {document::DayPlanner, "Terminplaner 1 Tag/Seite", renderPlanner},
}};

}  // namespace

std::span<const LayoutEntry> printableLayouts()
{
    return Layouts;
}

output::LayoutRenderer rendererFor(int layoutKind)
{
    const auto entry = std::find_if(Layouts.begin(), Layouts.end(),
                                    [&](const LayoutEntry& e) { return e.number == layoutKind; });
    // Unknown numbers draw nothing.
    return entry == Layouts.end() ? output::LayoutRenderer() : entry->renderer;
}

}  // namespace layouts
