#pragma once
// The print job tests' renderer of N pages, and the printer, observer and surfaces they
// share with the other tests.
#include "output/print_job.h"
#include "support/fake_printer.h"
#include "support/print_log.h"
#include "support/recording_surface.h"

#include <string>

namespace output_testing {

using testing_support::FakePrinter;
using testing_support::Op;
using testing_support::PrintLog;
using testing_support::RecordingSurface;
using testing_support::SpooledDocument;

// A4 at 300 dots per inch, as the program's printers report it.
inline constexpr output::DeviceCaps Printer300Dpi{210, 297, 2480, 3508};

// Draws `copies` times the page set 1..Pages, each page a text with its number at the
// layout x 2000, ended as every renderer ends a printed page. It keeps the surface
// reference across the page ends, as a renderer may.
template <int Pages>
void renderPages(output::PrintRun& run)
{
    output::DrawingSurface& surface = run.surface();
    for (int copy = 0; copy < run.copies(); ++copy) {
        for (int page = 1; page <= Pages; ++page) {
            surface.drawText(run.geometry.toDeviceX(2000), 0, std::to_string(page));
            run.endPage();
        }
    }
}

}  // namespace output_testing
