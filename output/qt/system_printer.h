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
    // nullptr, with lastError(), when there is no default printer or it cannot be used.
    // The job is sent when the document ends; a document without pages sends none.
    std::unique_ptr<DrawingSurface> openPrinter() override;
    // False, with lastError(), when the job could not be started or the printer was
    // gone by the end of the document.
    bool finishDocument(DrawingSurface& device) override;
    std::string lastError() const override { return m_error; }
    // "Drucker PDF": the default printer last opened (or the current default).
    std::string description() const override;

private:
    std::string m_printerName;
    std::string m_error;
};

}  // namespace output::qt
