#pragma once
// Layout test helpers: a printer that records every spooler document it is handed into
// one surface at one device unit per tenth of a millimetre, so a test reads layout
// coordinates.
#include "output/print_job.h"
#include "output/printer.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <memory>
#include <string>
#include <vector>

namespace layout_testing {

using testing_support::Op;
using testing_support::Recorded;
using testing_support::RecordingSurface;
using testing_support::UnitPreviewCaps;
using testing_support::UnitPrinterCaps;

// Hands out scale-1 recording surfaces; whatever is drawn on them ends up, in order,
// in `output`, whichever spooler document it belonged to.
class RecordingPrinter : public output::Printer {
public:
    RecordingSurface output;

    output::OpenedDevice openPrinter() override
    {
        return output::OpenedDevice::of(std::make_unique<Device>(output));
    }
    output::Outcome finishDocument(output::DrawingSurface&) override { return {}; }
    std::string description() const override { return "Testdrucker"; }

private:
    class Device : public RecordingSurface {
    public:
        explicit Device(RecordingSurface& sink) : RecordingSurface(UnitPrinterCaps), m_sink(sink) {}
        ~Device() override { m_sink.calls.insert(m_sink.calls.end(), calls.begin(), calls.end()); }

    private:
        RecordingSurface& m_sink;
    };
};

// Keeps every status text a run reports, in order.
class StatusLog : public output::PrintObserver {
public:
    std::vector<std::string> texts;
    void statusText(const std::string& text) override { texts.push_back(text); }
};

// The drawing calls of each printed page: everything before a new frame belongs to the
// page that frame ends; document starts and ends are left out.
inline std::vector<std::vector<Recorded>> pagesOf(const std::vector<Recorded>& calls)
{
    std::vector<std::vector<Recorded>> pages(1);
    for (const Recorded& c : calls) {
        if (c.op == Op::NewFrame)
            pages.emplace_back();
        else if (c.op != Op::StartDocument && c.op != Op::EndDocument)
            pages.back().push_back(c);
    }
    pages.pop_back();  // what follows the last frame is no page
    return pages;
}

}  // namespace layout_testing
