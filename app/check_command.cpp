#include "app/check_command.h"

#include "app/command_problem.h"
#include "app/print_commands.h"
#include "layouts/print_command.h"
#include "output/discarding_surface.h"
#include "output/print_check.h"
#include "output/qt/checking_surface.h"
#include "output/qt/pdf_document.h"

#include <algorithm>

namespace app {

int checkCommand(const Options& options, document::CalendarDocument& doc, std::ostream& out)
{
    if (!doc.usableCalendarYear()) {
        return stoppedBy(unusableYear(doc), out);
    }
    // The built-in PDF printer's page: what a print without a system printer gives.
    output::qt::CheckingSurface surface(output::qt::PdfPageCaps);
    output::qt::CheckingPrinter printer(surface);
    output::AlertFindings alerts([&surface] { return surface.currentPage(); });
    output::DiscardingSurface window;
    output::PrintRun run(doc, window, &printer, &alerts);
    layouts::MonthPicture pictures = pictureStoreFor(options);
    run.rendererMemory = &pictures;
    const layouts::PrintCommandHooks hooks{.turnSheet = [] {}, .beforeLastRun = {}};
    // The checking printer cannot fail: what stops the run is the document (no copies, a
    // layout without pages), which the user must change first.
    if (const core::Outcome checked = layouts::runPrintCommand(run, hooks); !checked) {
        out << checked.message() << '\n';
        return ExitUsage;
    }
    std::vector<output::CheckFinding> findings = alerts.findings();
    for (output::CheckFinding& finding :
         output::findTextProblems(surface.texts(), surface.deviceCaps()))
        findings.push_back(std::move(finding));
    for (output::CheckFinding& finding :
         output::findTextsPastTrim(surface.texts(), surface.trimAreas(), surface.deviceCaps()))
        findings.push_back(std::move(finding));
    std::ranges::stable_sort(findings, {}, &output::CheckFinding::page);
    for (const output::CheckFinding& finding : findings)
        out << output::describeFinding(finding) << '\n';
    if (findings.empty()) {
        out << "Keine Probleme gefunden: " << surface.currentPage() - 1 << " Seiten geprüft.\n";
        return ExitSuccess;
    }
    return ExitFailure;
}

}  // namespace app
