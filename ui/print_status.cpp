#include "ui/print_status.h"

#include "ui/session.h"

#include <QApplication>
#include <QPainter>

namespace ui {

PrintStatus::~PrintStatus()
{
    while (m_busyDepth > 0) busy(false);
}

void PrintStatus::statusText(const std::string& text)
{
    WindowToolkit& toolkit = m_session.toolkit;
    if (!toolkit.windowExists(PrintDialogWindow)) return;
    toolkit.writeControlText(PrintDialogWindow, StatusLineId, text);
    // The run keeps the program busy; without this the line would show only its last text.
    toolkit.repaintNow();
}

void PrintStatus::jobOpened()
{
    WindowToolkit& toolkit = m_session.toolkit;
    if (toolkit.windowExists(StatusWindow)) {
        toolkit.raiseWindow(StatusWindow);
        return;
    }
    toolkit.openPlainWindow(StatusWindow.number, 10, 10, m_session.screenWidth - 20, 70, 0);
    toolkit.showWindow(StatusWindow);
    if (QImage* image = toolkit.backingImage(StatusWindow)) {
        QPainter painter(image);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 20, image->width(), 30), Qt::AlignCenter,
                         QString::fromUtf8(SpoolerNotice));
    }
    toolkit.presentBackingImage(StatusWindow);
    toolkit.repaintNow();
}

void PrintStatus::jobClosed()
{
    m_session.toolkit.closeWindow(StatusWindow);
}

void PrintStatus::busy(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

void PrintStatus::alert(document::AlertIcon icon, const std::string& text)
{
    // A missing picture of a calendar printed in many copies is one problem, not many.
    if (!m_shownAlerts.insert(text).second) return;
    m_session.alertChoice = m_session.toolkit.alertBox(icon, text, 1, "Ok");
}

}  // namespace ui
