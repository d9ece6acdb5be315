#pragma once
// The default printer of the system's print service, through Qt's print support: one
// print job per spooler document, named after it, on A4 at 300 dots per inch whatever
// the printer's own resolution (PrinterDotsPerInch).
#include "output/printer.h"

#include <string>

namespace output::qt {

class SystemPrinter final : public Printer {
public:
    // True when the print service answers and has a default printer.
    static bool defaultPrinterAvailable();

    // A device on the current default printer; its capabilities are the printable area
    // of an A4 page in millimetres and pixels, its origin the printable area's corner.
    // Refused when there is no default printer or it cannot be used.
    // The job is sent when the document ends; a document without pages sends none.
    OpenedDevice openPrinter() override;
    // Fails when the job could not be started or the printer was gone by the end of the
    // document.
    core::Outcome finishDocument(DrawingSurface& device) override;
    // "Drucker PDF": the default printer last opened (or the current default).
    std::string description() const override;

    // One-sided again, until setSides says otherwise.
    void startRun() override { m_sides = Sides::OneSided; }
    // True when the current default printer says it prints both sides with the long-edge
    // binding (the print service's "sides-supported", through Qt's print support).
    bool printsBothSides() const override;
    // TwoSidedLongEdge asks for two-sided jobs (IPP "sides" two-sided-long-edge) where
    // the printer offers them; OneSided leaves the printer's own default.
    void setSides(Sides sides) override { m_sides = sides; }

private:
    std::string m_printerName;
    Sides m_sides = Sides::OneSided;
};

}  // namespace output::qt
