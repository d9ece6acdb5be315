#pragma once
// Qt's own lines on standard error: a command-line run prints only the program's German
// lines, and Qt finds the private runtime folder it looks for without a word.
#include <string>

namespace ui {

// The variable that lets Qt's messages through unfiltered ("1"), to find what a run's
// count of messages stands for.
inline constexpr char QtMessagesVariable[] = "KAL_QT_MESSAGES";

// Sets XDG_RUNTIME_DIR to a folder of the user's own (mode 0700, in TMPDIR or /tmp) when
// it is not set, as under root, in a service or from cron: Qt would say so in English and
// make one itself. Nothing when it is set or no such folder can be made.
void providePrivateRuntimeFolder();

// While it lives, Qt's messages of a command-line run are filtered: debug and information
// lines and warnings known to be harmless (the runtime folder, a locale that is not
// UTF-8, what the offscreen platform cannot do) are dropped, other warnings and errors are
// counted; fatal ones go on to the handler installed before. With KAL_QT_MESSAGES=1 every
// message goes on as well and is counted.
class CommandLineQtMessages {
public:
    CommandLineQtMessages();
    ~CommandLineQtMessages();
    CommandLineQtMessages(const CommandLineQtMessages&) = delete;
    CommandLineQtMessages& operator=(const CommandLineQtMessages&) = delete;

    // Warnings and errors of Qt counted so far.
    int count() const;
    // One German line for the end of the run: how many messages Qt gave and how to see
    // them; empty when there were none.
    std::string summary() const;
};

}  // namespace ui
