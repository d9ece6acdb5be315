#pragma once
// "The default printer": whatever opens a device for one spooler document.
#include "output/drawing_surface.h"
#include "core/problem.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace output {

// How the pages of a spooler document go on paper: each on a sheet of its own, or two
// pages a sheet, the back turned about the sheet's long edge (both pages' tops at the
// same edge, as a sheet turned over like a book page).
enum class Sides { OneSided, TwoSidedLongEdge };

// A device for one spooler document, or why the printer gives none.
struct OpenedDevice {
    std::unique_ptr<DrawingSurface> device;  // null exactly when `outcome` failed
    core::Outcome outcome;

    static OpenedDevice of(std::unique_ptr<DrawingSurface> device)
    {
        return {std::move(device), {}};
    }
    static OpenedDevice refused(core::Problem problem) { return {nullptr, std::move(problem)}; }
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

    // Whether the printer prints both sides of a sheet in one job (Sides::TwoSidedLongEdge).
    // Asked when a print command begins; false for a printer that cannot or does not say.
    virtual bool printsBothSides() const { return false; }
    // The sides of the documents opened from here on; a printer that cannot print both
    // sides ignores it.
    virtual void setSides(Sides /*sides*/) {}

    // Called after endDocument of a device from openPrinter: fails when the document
    // could not be delivered (file not written, print service refused it).
    virtual core::Outcome finishDocument(DrawingSurface& device) = 0;

    // Where the output went, for the user ("Drucker PDF", "Ordner /home/a/Druckausgabe").
    virtual std::string description() const = 0;

    // The files a printer that writes files has written so far, in order; none for a
    // printer on paper.
    virtual std::span<const std::filesystem::path> writtenFiles() const { return {}; }
};

// The files for a message: "a.pdf" or "a.pdf, b.pdf", and for more than three
// "13 Dateien von a.pdf bis m.pdf" (names only, without the folder).
std::string describeFiles(std::span<const std::filesystem::path> files);

// For a run that failed part way: the German sentence that names the files `printer`
// wrote from the `firstNew`-th on, which stay where they are; empty when it wrote none
// (or `printer` is null).
std::string keptFilesNotice(const Printer* printer, std::size_t firstNew);

}  // namespace output
