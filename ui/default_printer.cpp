#include "ui/default_printer.h"

#include "output/qt/printer_choice.h"

#include <string>
#include <utility>
#include <variant>

namespace ui {

Session::PrinterSetup makeDefaultPrinterSetup()
{
    Session::PrinterSetup setup;
    auto choice = output::qt::printerChoiceFromEnvironment();
    if (auto* problem = std::get_if<std::string>(&choice)) {
        setup.problem = std::move(*problem);
        return setup;
    }
    setup.printer = output::qt::makeDefaultPrinter(std::get<output::qt::PrinterChoice>(choice));
    return setup;
}

}  // namespace ui
