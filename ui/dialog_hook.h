#pragma once
// A hook that answers alerts and file selectors without showing them: the tests script
// the user's answers with it, the command line answers everything itself.
#include "document/user_dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using document::AlertIcon;

struct AlertRequest {
    AlertIcon icon = AlertIcon::None;
    std::string text;       // lines separated by "|"
    int defaultButton = 1;  // 1-based
    std::string buttons;    // captions separated by "|", blanks kept
};

struct FileRequest {
    std::string pattern;   // for example "*.kal" or "/home/a/*.kal"
    std::string proposal;  // the proposed file name, may be empty or a pattern
    document::FilePurpose purpose = document::FilePurpose::Open;
};

class DialogHook {
public:
    virtual ~DialogHook() = default;
    // The chosen button (1-based), or nothing to show the real alert.
    virtual std::optional<int> answerAlert(const AlertRequest& request) = 0;
    // The chosen path (empty: cancelled), or nothing to show the real selector.
    virtual std::optional<std::string> answerFileSelect(const FileRequest& request) = 0;
};

// Answers from two queues, in order, and remembers every request. When a queue is
// empty the `unscripted` policy decides: take the default button and cancel the file
// selector, or show the real dialog.
class ScriptedAnswers final : public DialogHook {
public:
    enum class Unscripted { AnswerDefault, ShowDialog };

    explicit ScriptedAnswers(Unscripted unscripted = Unscripted::AnswerDefault)
        : m_unscripted(unscripted)
    {}

    void answerNextAlert(int button) { m_alertAnswers.push_back(button); }
    void answerNextFileSelect(std::string path) { m_fileAnswers.push_back(std::move(path)); }

    // Called with every alert before it is answered (to look at the program's state
    // at that moment, for example between the two sheets of a print run).
    std::function<void(const AlertRequest&)> onAlert;
    std::function<void(const FileRequest&)> onFileSelect;

    const std::vector<AlertRequest>& alerts() const { return m_alerts; }
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }
    void forget()
    {
        m_alerts.clear();
        m_fileRequests.clear();
    }
    bool allAnswersUsed() const { return m_alertAnswers.empty() && m_fileAnswers.empty(); }

    std::optional<int> answerAlert(const AlertRequest& request) override;
    std::optional<std::string> answerFileSelect(const FileRequest& request) override;

private:
    Unscripted m_unscripted;
    std::deque<int> m_alertAnswers;
    std::deque<std::string> m_fileAnswers;
    std::vector<AlertRequest> m_alerts;
    std::vector<FileRequest> m_fileRequests;
};

}  // namespace ui
