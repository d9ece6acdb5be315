#pragma once
// A printer that hands out recording surfaces and keeps every delivered spooler
// document, an observer that logs what the user would see, and a renderer of N pages.
#include "output/print_job.h"
#include "output/printer.h"
#include "support/recording_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace output_testing {

using testing_support::Op;
using testing_support::RecordingSurface;

struct SpooledDocument {
    std::string name;
    int frames = 0;
    std::vector<std::string> texts;  // drawn texts in order
    std::vector<testing_support::Recorded> calls;
};

class FakePrinter : public output::Printer {
public:
    bool reachable = true;
    int refuseDocument = 0;  // 1-based number of the document that is not delivered
    int openAttempts = 0;
    std::vector<SpooledDocument> documents;  // every document handed back, in order

    output::OpenedDevice openPrinter() override
    {
        ++openAttempts;
        if (!reachable)
            return output::OpenedDevice::refused("Der Drucker \"Test\" antwortet nicht.");
        return output::OpenedDevice::of(std::make_unique<RecordingSurface>());
    }
    output::Outcome finishDocument(output::DrawingSurface& device) override
    {
        const auto& rec = static_cast<const RecordingSurface&>(device);
        SpooledDocument doc;
        for (const auto& c : rec.calls) {
            if (c.op == Op::StartDocument) doc.name = c.text;
            if (c.op == Op::NewFrame) ++doc.frames;
            if (c.op == Op::Text) doc.texts.push_back(c.text);
        }
        doc.calls = rec.calls;
        documents.push_back(std::move(doc));
        if (static_cast<int>(documents.size()) != refuseDocument) return {};
        return output::Outcome::failure("Die Datei MV1.pdf konnte nicht geschrieben werden.");
    }
    std::string description() const override { return "Testdrucker"; }
};

class LoggingObserver : public output::PrintObserver {
public:
    std::vector<std::string> log;  // "open", "close", "busy", "idle" and status texts
    std::vector<std::string> statuses;

    void statusText(const std::string& text) override
    {
        log.push_back(text);
        statuses.push_back(text);
    }
    void jobOpened() override { log.push_back("open"); }
    void jobClosed() override { log.push_back("close"); }
    void busy(bool on) override { log.push_back(on ? "busy" : "idle"); }
};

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
