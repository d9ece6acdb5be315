#include "ui/default_printer.h"

#include "output/qt/printer_choice.h"

#include <cstdlib>

namespace ui {

Session::PrinterSetup makeDefaultPrinterSetup()
{
    Session::PrinterSetup setup;
    const std::optional<output::qt::PrinterChoice> choice = output::qt::printerChoiceFromEnvironment();
    if (!choice) {
        const char* value = std::getenv(output::qt::PrinterChoiceVariable);
        setup.problem = output::qt::unknownPrinterChoiceMessage(value ? value : "");
        return setup;
    }
    setup.printer = output::qt::makeDefaultPrinter(*choice);
    return setup;
}

}  // namespace ui
