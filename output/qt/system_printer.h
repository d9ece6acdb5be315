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
    Outcome finishDocument(DrawingSurface& device) override;
    // "Drucker PDF": the default printer last opened (or the current default).
    std::string description() const override;

private:
    std::string m_printerName;
};

}  // namespace output::qt
