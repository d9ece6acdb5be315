#pragma once
// "The default printer": whatever opens a device for one spooler document.
#include "output/drawing_surface.h"
#include "output/outcome.h"

#include <memory>
#include <string>
#include <utility>

namespace output {

// A device for one spooler document, or why the printer gives none.
struct OpenedDevice {
    std::unique_ptr<DrawingSurface> device;  // null exactly when `outcome` failed
    Outcome outcome;

    static OpenedDevice of(std::unique_ptr<DrawingSurface> device)
    {
        return {std::move(device), {}};
    }
    static OpenedDevice refused(std::string problem)
    {
        return {nullptr, Outcome::failure(std::move(problem))};
    }
};

class Printer {
public:
    virtual ~Printer() = default;

    // A device for one spooler document (the caller sends startDocument ... endDocument),
    // or the reason why the printer cannot be reached.
    virtual OpenedDevice openPrinter() = 0;

    // A print command begins (PrintRun does this): the documents from here to the next
    // startRun belong together, such as the two sides of the wall calendar or the pieces
    // of a long run.
    virtual void startRun() {}

    // Called after endDocument of a device from openPrinter: fails when the document
    // could not be delivered (file not written, print service refused it).
    virtual Outcome finishDocument(DrawingSurface& device) = 0;

    // Where the output went, for the user ("Drucker PDF", "Ordner /home/a/Druckausgabe").
    virtual std::string description() const = 0;
};

}  // namespace output
