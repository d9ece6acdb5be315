#pragma once
// Where a print run reports to the user: the status line of the print dialog, the status
// window while a spooler document is open, and the hourglass while a renderer runs.
#include "output/print_job.h"

#include <set>
#include <string>

namespace ui {

struct Session;

inline constexpr int StatusLineId = 113;
inline constexpr char SpoolerNotice[] =
    "Die Daten werden zum Druckermanager geleitet - bitte warten Sie!";

class PrintStatus final : public output::PrintObserver {
public:
    explicit PrintStatus(Session& session) : m_session(session) {}
    ~PrintStatus() override;

    // Into the print dialog's status line when the dialog is open; painted at once.
    void statusText(const std::string& text) override;
    // The status window (plain window 3) across the top of the screen.
    void jobOpened() override;
    void jobClosed() override;
    void busy(bool on) override;
    // A modal alert with the one button "Ok"; its answer goes to the session's alertChoice.
    // Each text is shown once between two calls of newRun.
    void alert(document::AlertIcon icon, const std::string& text) override;

    // A print command, a test corner, or a new preview drawing (the zoom chosen, a scroll
    // step) begins: its alerts are shown again. The redraws that the preview window asks
    // for itself (a new size, restored from an icon) belong to the drawing before them.
    void newRun() { m_shownAlerts.clear(); }

private:
    Session& m_session;
    int m_busyDepth = 0;
    std::set<std::string> m_shownAlerts;
};

}  // namespace ui
