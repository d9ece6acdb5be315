#include "output/print_job.h"

#include "output/print_problem.h"

#include "core/number_text.h"
#include "document/calendar_document.h"
#include "output/discarding_surface.h"
#include "output/forwarding_surface.h"
#include "output/printer.h"

#include <utility>

namespace output {

namespace {

// Pages per spooler document of DocumentCut::EveryTwentyFivePages and ...TwentyFourPages.
constexpr int PagesPerDocument = 25;
constexpr int PagesPerTwoSidedDocument = 24;

std::string cutCopiesNotice()
{
    return "Es werden höchstens " + std::to_string(MaxCopies) + " Exemplare gedruckt.";
}

bool copiesCut(const std::string& text)
{
    return core::numberFromText(text) >= MaxCopies + 1;
}

// PageCountText as a number of copies: fractions are cut off; anything below 1 (also
// a text that is no number) makes none, absurd counts are held at MaxCopies.
int copiesFrom(const std::string& text)
{
    const double n = core::numberFromText(text);
    if (!(n >= 1)) return 0;
    if (n >= MaxCopies) return MaxCopies;
    return core::truncateToInt(n);
}

}  // namespace

// Forwards every call to the run's target of the moment, so that a renderer may keep
// the reference from surface() across a page end that cuts into a new spooler document
// (the device of the closed document is gone then).
class PrintRun::CurrentTarget final : public ForwardingSurface {
public:
    explicit CurrentTarget(PrintRun& run) : m_run(run) {}

private:
    DrawingSurface& target() const override { return m_run.target(); }
    PrintRun& m_run;
};

PrintRun::PrintRun(const document::CalendarDocument& doc, DrawingSurface& window, Printer* printer,
                   PrintObserver* observer)
    : document(doc), m_window(window), m_printer(printer), m_observer(observer),
      m_current(std::make_unique<CurrentTarget>(*this))
{
    if (m_printer) m_printer->startRun();
}

PrintRun::~PrintRun() = default;

DrawingSurface& PrintRun::surface()
{
    return *m_current;
}

DrawingSurface& PrintRun::target()
{
    if (m_device) return *m_device;
    if (m_jobOpen && m_discard) return *m_discard;
    if (!showsCurrentPage()) return discard();
    // Handed over when the page shown is first drawn on: the count runs one page ahead,
    // so a run may reach the number of the page shown without drawing it.
    if (m_stateForWindow) {
        m_stateForWindow = false;
        discard().passStateTo(m_window);
    }
    return m_window;
}

DiscardingSurface& PrintRun::discard()
{
    if (!m_discard) m_discard = std::make_unique<DiscardingSurface>();
    return *m_discard;
}

bool PrintRun::showsCurrentPage() const
{
    return !previewsPages() || m_pageCount == *shownPage;
}

bool PrintRun::printerPrintsBothSides() const
{
    return m_printer != nullptr && m_printer->printsBothSides();
}

// The count runs one page ahead of the drawing, so with 25 pages a document the first
// document holds 24 pages and every later one 25.
bool PrintRun::cutsHere() const
{
    switch (m_cut) {
    case DocumentCut::EveryTwentyFivePages: return m_pageCount % PagesPerDocument == 0;
    case DocumentCut::EveryPage: return m_pageCount > 1;
    case DocumentCut::EveryTwentyFourPages:
        return m_pageCount > 1 && (m_pageCount - 1) % PagesPerTwoSidedDocument == 0;
    }
    return false;
}

void PrintRun::startPreviewDocument()
{
    discard().forgetState();
    m_stateForWindow = false;
    geometry = previewGeometry(m_window.deviceCaps(), preview.zoom);
    applyPreviewScroll(geometry, preview.scrollH, preview.scrollV);
}

void PrintRun::newPage()
{
    if (!printing) return;
    ++m_pageCount;
    progress = 0;
    if (previewsPages()) {
        // Where the printer would get a new document, the page starts afresh as well.
        if (cutsHere()) startPreviewDocument();
        m_stateForWindow = m_pageCount == *shownPage;
        return;
    }
    if (cutsHere()) {
        closeJob();
        openJob();
        applyCustomFormat(geometry, document);
    }
    setStatus(std::to_string(m_pageCount) + ". Seite wird gedruckt ");
}

void PrintRun::endPage()
{
    // A page preview shows one page in a window, which has no frames to end.
    if (!previewsPages()) surface().newFrame();
    newPage();
}

void PrintRun::setStatus(const std::string& text)
{
    if (m_observer && !previewsPages()) m_observer->statusText(text);
}

void PrintRun::reportFailure()
{
    if (m_observer && !previewsPages() && !m_outcome.ok())
        m_observer->runFailed(m_outcome.problem());
}

void PrintRun::setBusy(bool on)
{
    if (m_observer) m_observer->busy(on);
}

// A page preview raises the alerts of the page it shows, not those of the pages around it.
void PrintRun::alert(document::AlertIcon icon, const std::string& text)
{
    if (m_observer && showsCurrentPage()) m_observer->alert(icon, text);
}

bool PrintRun::openJob()
{
    if (m_jobOpen) closeJob();
    m_jobOpen = true;
    if (m_observer) m_observer->jobOpened();
    // After a failure the printer is not asked again within the run: later documents
    // alone would make an incomplete print look complete.
    if (m_outcome.ok()) {
        if (!m_printer) {
            fail(printProblem(PrintProblem::NoPrinter));
        } else {
            m_printer->setSides(sides);
            if (OpenedDevice opened = m_printer->openPrinter(); opened.device)
                m_device = std::move(opened.device);
            else if (!opened.outcome)
                fail(opened.outcome.problem());
            else
                fail(printProblem(PrintProblem::PrinterUnreachable));
        }
    }
    if (!m_device) {
        geometry = printerGeometry(discard().deviceCaps(), document);
        return false;
    }
    m_device->startDocument("MV" + std::to_string(m_pageCount));
    geometry = printerGeometry(m_device->deviceCaps(), document);
    return true;
}

void PrintRun::closeJob()
{
    if (!m_jobOpen) return;
    if (m_device) {
        m_device->endDocument();
        if (core::Outcome delivered = m_printer->finishDocument(*m_device); delivered)
            ++m_documentsDelivered;
        else
            fail(delivered.problem());
        m_device.reset();
    }
    m_jobOpen = false;
    if (m_observer) m_observer->jobClosed();
}

std::string PrintRun::dayInfo(int day, int month) const
{
    return core::dayInfoFor(day, month, document.dayInfoText());
}

std::string PrintRun::holiday(int day, int month) const
{
    return core::holidayName(day, month, m_values.feasts, m_values.selection);
}

std::string PrintRun::observance(int day, int month) const
{
    return core::observanceName(day, month, m_values.feasts);
}

std::array<int, 4> PrintRun::biorhythm(int day, int month) const
{
    return core::biorhythmLevels(day, month, m_values.year, m_values.birthday);
}

void PrintRun::resetOutcome()
{
    m_outcome = core::Outcome::success();
    m_documentsDelivered = 0;
}

void PrintRun::fail(core::Problem problem)
{
    // The first failure is the one the user can act on.
    if (!m_outcome.ok()) return;
    m_outcome = std::move(problem);
}

namespace {

void startPrinting(PrintRun& run)
{
    run.openJob();
    applyCustomFormat(run.geometry, run.document);
    if (copiesCut(run.document.pageCountText)) run.setStatus(cutCopiesNotice());
}

void startPreview(PrintRun& run)
{
    run.geometry = previewGeometry(run.surface().deviceCaps(), run.preview.zoom);
    applyPreviewScroll(run.geometry, run.preview.scrollH, run.preview.scrollV);
    run.setBusy(true);
}

// A run that cannot make a page (no copies, no renderer for the layout) fails before it
// opens a spooler document: a printer would otherwise get an empty job and the user
// would read "0 Seiten gedruckt" as success.
bool refuseEmptyRun(PrintRun& run, LayoutRenderer renderer)
{
    // A preview shows one copy, whatever number of copies the print dialog holds.
    if (!run.printing || run.shownPage) {
        if (!renderer) run.fail(printProblem(PrintProblem::NoPage));
        return !renderer;
    }
    if (copiesFrom(run.document.pageCountText) == 0)
        run.fail(printProblem(PrintProblem::NoCopies, {.value = run.document.pageCountText}));
    else if (!renderer)
        run.fail(printProblem(PrintProblem::NoPage));
    else
        return false;
    run.reportFailure();
    return true;
}

void finishPrinting(PrintRun& run)
{
    run.closeJob();
    const int pages = run.pageCount() - 1;
    // Whatever the reason, a run that delivered no page has failed.
    if (run.outcome().ok() && pages <= 0) run.fail(printProblem(PrintProblem::NothingPrinted));
    // Pages that went nowhere are not reported as printed.
    if (!run.outcome().ok())
        run.reportFailure();
    else if (copiesCut(run.document.pageCountText))
        run.setStatus(std::to_string(pages) + " Seiten gedruckt. " + cutCopiesNotice());
    else
        run.setStatus(std::to_string(pages) + " Seiten gedruckt");
}

}  // namespace

core::Outcome runPrintJob(PrintRun& run, LayoutRenderer renderer)
{
    run.resetOutcome();
    run.m_pagesOfLastRun = 0;
    const std::optional<int> year = run.document.usableCalendarYear();
    if (!year) {
        run.fail(printProblem(PrintProblem::UnusableYear));
        if (run.printing) run.reportFailure();
        return run.outcome();
    }
    if (refuseEmptyRun(run, renderer)) return run.outcome();
    const bool pagePreview = run.previewsPages();
    run.m_cut = renderer.cut;
    run.m_pageCount = 0;
    if (pagePreview) run.startPreviewDocument();
    run.newPage();
    run.m_values.birthday = run.document.birthday();
    run.m_values.selection = run.document.holidaySelection();
    run.m_values.copies = run.printing && !pagePreview ? copiesFrom(run.document.pageCountText) : 1;
    if (pagePreview)
        run.setBusy(true);
    else if (run.printing)
        startPrinting(run);
    else
        startPreview(run);
    run.m_values.year = *year;
    run.m_values.feasts = core::computeYear(*year);
    if (!run.printing) {
        run.monthFrom = 1;
        run.monthTo = 12;
    }
    if (renderer) renderer.render(run);
    if (run.printing) {
        if (!pagePreview) finishPrinting(run);
        run.m_pagesOfLastRun = run.m_pageCount - 1;
        run.m_pageCount = 0;
    }
    if (!run.printing || pagePreview) run.setBusy(false);
    return run.outcome();
}

}  // namespace output
