#pragma once
// The two modal dialogs of the window toolkit as Qt shows them: the alert box and the
// file selector. The toolkit asks its dialog hook first; these are what the user sees.
#include "document/user_dialogs.h"

#include <string>

namespace ui {

// A QMessageBox titled `title` (see WindowToolkit::alertBox for the texts); the button
// chosen, from 1.
int showAlertBox(const std::string& title, document::AlertIcon icon, const std::string& text,
                 int defaultButton, const std::string& buttons);

// The file selector "Fileselect" (see WindowToolkit::selectFile); the full path, or empty
// when cancelled.
std::string showFileSelector(const std::string& pattern, const std::string& proposal,
                             document::FilePurpose purpose);

}  // namespace ui
