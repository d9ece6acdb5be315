#pragma once
// The two questions the file code asks the user, behind an interface so that the
// loaders run without windows (tests, the command line) and with them (the program).
#include <string>

namespace document {

// What the chosen file is for: the selector names its accept button after it.
enum class FilePurpose { Open, Save };

// The symbol an alert shows beside its text.
enum class AlertIcon { None, Exclamation, Question, Stop, Information };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A file selector for `pattern` (for example "*.kal") proposing `proposal`;
    // returns the chosen path, empty when cancelled.
    virtual std::string selectFile(const std::string& pattern, const std::string& proposal,
                                   FilePurpose purpose = FilePurpose::Open) = 0;

    // A modal alert: its icon, text lines separated by "|", the default button
    // (1-based) and button captions separated by "|". Returns the chosen button (1-based).
    virtual int alertBox(AlertIcon icon, const std::string& text, int defaultButton,
                         const std::string& buttons) = 0;
};

}  // namespace document
