/*
 * Turns the printer setting from the environment into a printer setup, or passes on its problem.
 */
#include "ui/default_printer.h"

#include "output/qt/printer_choice.h"

namespace ui {

Session::PrinterSetup makeDefaultPrinterSetup()
{
    const core::Result<output::qt::PrinterChoice> choice =
        output::qt::printerChoiceFromEnvironment();
    if (!choice) return choice.problem();
    return output::qt::makeDefaultPrinter(*choice);
}

}  // namespace ui
