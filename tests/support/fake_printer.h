#pragma once
// The printer of the tests: every spooler document it opens records into a surface of its
// own, kept with its name and pages; on request it cannot be reached or does not deliver
// a document, with the German message a real printer gives. By default one device unit is
// one tenth of a millimetre, so that layout tests read layout coordinates.
#include "output/forwarding_surface.h"
#include "output/printer.h"
#include "support/recording_surface.h"
#include "support/unit_device_caps.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The drawing calls of each printed page: everything before a new frame belongs to the
// page that frame ends; document starts and ends are left out. Drawing after the last
// frame counts as one more page, so that a test sees it.
inline std::vector<std::vector<Recorded>> pagesOf(const std::vector<Recorded>& calls)
{
    std::vector<std::vector<Recorded>> pages(1);
    for (const Recorded& c : calls) {
        if (c.op == Op::NewFrame)
            pages.emplace_back();
        else if (c.op != Op::StartDocument && c.op != Op::EndDocument)
            pages.back().push_back(c);
    }
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// One spooler document as the printer received it.
struct SpooledDocument {
    SpooledDocument(output::DeviceCaps caps, output::Sides documentSides)
        : recording(caps), sides(documentSides)
    {}

    RecordingSurface recording;
    output::Sides sides;  // as the print job asked for when it opened the document

    const std::vector<Recorded>& calls() const { return recording.calls; }
    // The name given to startDocument ("MV1", "MV25", ...).
    std::string name() const
    {
        const auto starts = recording.only(Op::StartDocument);
        return starts.empty() ? std::string() : starts.front().text;
    }
    int frames() const { return recording.count(Op::NewFrame); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Recorded& c : recording.texts()) out.push_back(c.text);
        return out;
    }
};

// What the fake printer's failures are.
enum class FakeProblem { Unreachable, NotDelivered };

class FakePrinter : public output::Printer {
public:
    explicit FakePrinter(output::DeviceCaps caps = UnitPrinterCaps) : m_caps(caps) {}

    bool reachable = true;   // false: openPrinter fails
    int refuseDocument = 0;  // 1-based number of the document that is not delivered
    bool bothSides = false;  // printsBothSides
    int openAttempts = 0;
    // Every document opened, in order; the references stay valid while more are added.
    std::deque<SpooledDocument> documents;

    // What the printer does: the only place that knows the printer interface.
    output::OpenedDevice openPrinter() override
    {
        ++openAttempts;
        if (!reachable)
            return output::OpenedDevice::refused(
                core::Problem(FakeProblem::Unreachable, "Der Drucker \"Test\" antwortet nicht."));
        return output::OpenedDevice::of(
            std::make_unique<Device>(documents.emplace_back(m_caps, m_sides).recording));
    }
    bool printsBothSides() const override { return bothSides; }
    void setSides(output::Sides sides) override { m_sides = sides; }
    core::Outcome finishDocument(output::DrawingSurface&) override
    {
        if (static_cast<int>(documents.size()) != refuseDocument) return {};
        return core::Problem(FakeProblem::NotDelivered,
                             "Die Datei " + documents.back().name() +
                                 ".pdf konnte nicht geschrieben werden.");
    }
    std::string description() const override { return "Testdrucker"; }

    // Everything every document received, in order, in one recording.
    RecordingSurface printed() const
    {
        RecordingSurface all(m_caps);
        for (const SpooledDocument& d : documents)
            all.calls.insert(all.calls.end(), d.calls().begin(), d.calls().end());
        return all;
    }
    std::vector<std::vector<Recorded>> pages() const { return pagesOf(printed().calls); }

private:
    // Hands the drawing to the document's recording, which outlives the print run.
    class Device : public output::ForwardingSurface {
    public:
        explicit Device(RecordingSurface& recording) : m_recording(recording) {}

    private:
        output::DrawingSurface& target() const override { return m_recording; }
        RecordingSurface& m_recording;
    };

    output::DeviceCaps m_caps;
    output::Sides m_sides = output::Sides::OneSided;
};

}  // namespace testing_support
