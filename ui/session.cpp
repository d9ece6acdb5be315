#include "ui/session.h"

namespace ui {

Session::Session(document::Edition edition) : document(edition) {}

output::Printer* Session::printer()
{
    // Asked again while there is none: a printer may have been set up meanwhile.
    if ((!m_printer || !*m_printer) && makePrinter) m_printer.emplace(makePrinter());
    return m_printer && *m_printer ? m_printer->value().get() : nullptr;
}

core::Outcome Session::printerSetup() const
{
    return m_printer ? m_printer->outcome() : core::Outcome();
}

layouts::MonthPicture& monthPictureFor(Session& session)
{
    const std::string& calendar = session.fileState.documentFileName;
    session.monthPicture.calendarFolder = std::filesystem::path(calendar).parent_path();
    return session.monthPicture;
}

std::string mainWindowTitle(const document::CalendarDocument& doc)
{
    return doc.plannerEdition() ? "Quendra Version 1.02" : "Morvanta Version 1.4";
}

std::string previewWindowTitle(const document::CalendarDocument& doc)
{
    return doc.plannerEdition() ? "Quendra 1.02" : "Morvanta 1.4";
}

}  // namespace ui
