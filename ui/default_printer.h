#pragma once
// "The default printer" of the program with windows: the system printer or the built-in
// PDF printer, as the printer setting chooses.
#include "ui/session.h"

namespace ui {

Session::PrinterSetup makeDefaultPrinterSetup();

}  // namespace ui
