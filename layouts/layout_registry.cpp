#include "layouts/layouts.h"

#include "document/calendar_document.h"

namespace layouts {

output::LayoutRenderer rendererFor(int layoutKind)
{
    switch (layoutKind) {
    case document::WallCalendar: return drawWallCalendarHalf;
    case document::DeskCalendar: return renderDeskCalendar;
    case document::PocketCalendar: return renderPocketCalendar;
    // Each page of the month picture calendar goes to the spooler as a document of its own.
    case document::PictureCalendar:
        return {renderMonthPictureCalendar, output::DocumentCut::EveryPage};
    case document::PictureStripCalendar: return renderPictureStripCalendar;
    case document::WeekPlanner:
    case document::FourDayPlanner:
    case document::DayPlanner: return renderPlanner;
    default: return nullptr;  // unknown numbers draw nothing
    }
}

}  // namespace layouts
