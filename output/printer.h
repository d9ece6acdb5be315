#pragma once
// "The default printer": whatever opens a device for one spooler document.
#include "output/drawing_surface.h"

#include <memory>
#include <string>

namespace output {

class Printer {
public:
    virtual ~Printer() = default;

    // A device for one spooler document (the caller sends startDocument ... endDocument),
    // or nullptr when the printer cannot be reached; then `lastError()` says why.
    virtual std::unique_ptr<DrawingSurface> openPrinter() = 0;

    // A print command begins (PrintRun does this): the documents from here to the next
    // startRun belong together, such as the two sides of the wall calendar or the pieces
    // of a long run.
    virtual void startRun() {}

    // Called after endDocument of a device from openPrinter: false when the document
    // could not be delivered (file not written, print service refused it).
    virtual bool finishDocument(DrawingSurface& device) = 0;

    // A German sentence for the user about the last failure; empty when none.
    virtual std::string lastError() const = 0;

    // Where the output went, for the user ("Drucker PDF", "Ordner /home/a/Druckausgabe").
    virtual std::string description() const = 0;
};

}  // namespace output
