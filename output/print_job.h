#pragma once
// One print or preview run: its values, the spooler documents it opens and the page
// counting that cuts long runs into documents of 25 pages.
#include "core/biorhythm.h"
#include "core/holiday_calendar.h"
#include "document/user_dialogs.h"
#include "output/drawing_surface.h"
#include "core/problem.h"
#include "output/page_geometry.h"
#include "output/printer.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace document {
class CalendarDocument;
}

namespace output {

class DiscardingSurface;
class PrintRun;

using RenderFunction = void (*)(PrintRun&);

// How the printed pages of a layout are cut into spooler documents.
enum class DocumentCut {
    EveryTwentyFivePages,  // long runs in jobs of 25 pages, so no queue gets one huge job
    EveryPage,             // each page a document of its own
    // Two-sided documents of 24 pages (12 sheets): a cut never falls between the front
    // and the back of a sheet.
    EveryTwentyFourPages,
};

// A layout's renderer together with the way its pages go to the spooler. Without a
// function it draws nothing, as for layout numbers that have no renderer.
struct LayoutRenderer {
    LayoutRenderer(RenderFunction function = nullptr,
                   DocumentCut documentCut = DocumentCut::EveryTwentyFivePages)
        : render(function), cut(documentCut)
    {}
    explicit operator bool() const { return render != nullptr; }

    RenderFunction render;
    DocumentCut cut;
};

// Whatever shows the progress of a run: the print dialog's status line and the status
// window in the program, standard error on the command line. Every method may be ignored.
class PrintObserver {
public:
    virtual ~PrintObserver() = default;
    virtual void statusText(const std::string& /*text*/) {}
    // A printing run failed: the status line ends with why. An observer that shows the
    // problem elsewhere overrides it.
    virtual void runFailed(const core::Problem& problem) { statusText(problem.message()); }
    // A spooler document has been opened / closed (the status window lives that long).
    virtual void jobOpened() {}
    virtual void jobClosed() {}
    // Hourglass while a renderer runs.
    virtual void busy(bool /*on*/) {}
    // A modal alert of a renderer (a missing picture, for example): icon number and
    // text lines separated by "|", with the one button "Ok". The run goes on afterwards.
    virtual void alert(document::AlertIcon /*icon*/, const std::string& /*text*/) {}
};

// What a renderer keeps from one run to the next (the picture layouts keep their month
// picture here). It belongs to whoever makes the runs: the program's session, a test.
class RendererMemory {
public:
    virtual ~RendererMemory() = default;
};

enum class RunTarget { Preview, Printer };

// The state of one print command, shared by the print job and the renderers.
// A print command that covers two sheets (the wall calendar) keeps one PrintRun so
// that the week counter runs on from the first sheet to the second.
class PrintRun {
public:
    PrintRun(const document::CalendarDocument& doc, DrawingSurface& window, Printer* printer,
             PrintObserver* observer = nullptr);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    const document::CalendarDocument& document;

    // Set by whoever starts the run (the print command, the preview, a test).
    bool printing = false;
    int halfYear = 1;  // the side of the two-sided wall calendar
    PreviewView preview;
    // Together with `printing`, a page preview: the renderers draw the printed page set
    // of one copy, but no printer is asked and no status is reported. Page `shownPage`
    // of the run (from 1) goes to the window at the zoom and scroll positions of
    // `preview`; every other page goes to a discarding surface, which hands the page
    // shown the colour, pen, font and fill the pages before it left chosen. A number
    // that is no page of the run shows nothing. Unset: a print or an ordinary preview.
    std::optional<int> shownPage;
    // How the spooler documents opened from here on are printed; a printer that cannot
    // print both sides prints one.
    Sides sides = Sides::OneSided;
    // Kept across runs when the caller gives one; nullptr: a renderer keeps nothing.
    RendererMemory* rendererMemory = nullptr;

    // Advanced while the run goes on, by the print job and the renderers.
    int weekCounter = 0;
    int monthFrom = 0;
    int monthTo = 0;
    double progress = 0;  // percentage a renderer last reported

    // Set by the print job for the target of the moment: the preview's, or the printer's
    // of each spooler document.
    PageGeometry geometry;

    // What runPrintJob works out from the document when the run begins; renderers read
    // it and cannot change it.
    int copies() const { return m_values.copies; }
    int year() const { return m_values.year; }  // the calendar year of the run
    const core::MovableFeasts& feasts() const { return m_values.feasts; }
    const core::HolidaySelection& selection() const { return m_values.selection; }
    const core::Birthday& birthday() const { return m_values.birthday; }
    // Pages counted so far by newPage; the print job starts it at 0 and the first
    // newPage of a run makes it 1, one ahead of the page being drawn.
    int pageCount() const { return m_pageCount; }
    // The pages the last runPrintJob drew for a printer or a page preview; 0 after an
    // ordinary preview or a run that failed before its renderer.
    int pagesOfLastRun() const { return m_pagesOfLastRun; }
    // False while a page preview draws a page it does not show: a renderer may leave out
    // work whose result nobody sees (reading a picture file). True in every other run.
    bool showsCurrentPage() const;
    // Whether the run's printer prints both sides of a sheet in one job.
    bool printerPrintsBothSides() const;

    // The current target: the printer device while a spooler document is open,
    // otherwise the window (preview). The reference stays valid for the whole life of
    // the run and follows the target across the cuts into new spooler documents.
    DrawingSurface& surface();

    // Counts the page, cuts the run into a new spooler document as the renderer's
    // DocumentCut says and reports "N. Seite wird gedruckt ". Nothing in the preview.
    void newPage();
    // New-frame escape followed by newPage: how a renderer ends a printed page.
    void endPage();
    void setStatus(const std::string& text);
    // Tells the observer why the run failed (PrintObserver::runFailed); nothing while the
    // run is fine or in a page preview.
    void reportFailure();
    void setBusy(bool on);
    // An alert through the observer; nothing without one.
    void alert(document::AlertIcon icon, const std::string& text);

    // Opens / closes a spooler document named "MV" + pageCount() on the printer and sets
    // the printer geometry (without the custom format). False when no printer answers or
    // an earlier document of the run failed: the drawing then goes to a discarding surface.
    bool openJob();
    void closeJob();

    // The day's texts for the run's year and settings.
    std::string dayInfo(int day, int month) const;
    std::string holiday(int day, int month) const;
    std::string observance(int day, int month) const;
    std::array<int, 4> biorhythm(int day, int month) const;

    // The run so far: failed as soon as something went wrong (no printer, a document
    // not delivered), with the first failure.
    core::Outcome outcome() const { return m_outcome; }
    // Spooler documents delivered in this run.
    int documentsDelivered() const { return m_documentsDelivered; }
    // Forgets the error and the delivered documents of an earlier run; runPrintJob and
    // printTestCorner begin with it. After a failure the rest of a run goes to a
    // discarding surface without asking the printer again.
    void resetOutcome();
    // Records a failure; the first one of a run is kept, being the
    // one the user can act on.
    void fail(core::Problem problem);

private:
    friend core::Outcome runPrintJob(PrintRun& run, LayoutRenderer renderer);
    DrawingSurface& target();
    DiscardingSurface& discard();
    bool previewsPages() const { return printing && shownPage.has_value(); }
    // The cut into a new spooler document that the renderer's DocumentCut asks for at
    // the current page count.
    bool cutsHere() const;
    // A page preview starts a new sheet: what a new spooler document would give it.
    void startPreviewDocument();
    class CurrentTarget;
    // Written by runPrintJob alone.
    struct RunValues {
        int copies = 1;
        int year = 0;
        core::MovableFeasts feasts;
        core::HolidaySelection selection;
        core::Birthday birthday;
    };

    RunValues m_values;
    int m_pageCount = 0;
    int m_pagesOfLastRun = 0;
    // A page preview has begun the page shown and not yet drawn on it.
    bool m_stateForWindow = false;

    DrawingSurface& m_window;
    Printer* m_printer;
    PrintObserver* m_observer;
    std::unique_ptr<DrawingSurface> m_device;
    // Target after a printer failure and for the pages a page preview does not show.
    std::unique_ptr<DiscardingSurface> m_discard;
    std::unique_ptr<CurrentTarget> m_current;  // what surface() hands out
    core::Outcome m_outcome;
    int m_documentsDelivered = 0;
    bool m_jobOpen = false;  // between openJob and closeJob, whether or not a device came
    DocumentCut m_cut = DocumentCut::EveryTwentyFivePages;  // of the renderer that runs
};

// The most copies one print command makes; PageCountText above it is cut to this.
inline constexpr int MaxCopies = 999;

// Renders once: preview, page preview or printer as `run.printing` and `run.shownPage`
// say, the renderer chosen by the caller for the layout number (one without a function
// renders nothing, as unknown numbers do), its pages cut into spooler documents as the
// renderer says. Fails when the run could not reach the printer, the calendar year is
// not usable, or a printer run delivers no page (no copies, no renderer).
core::Outcome runPrintJob(PrintRun& run, LayoutRenderer renderer);

}  // namespace output
