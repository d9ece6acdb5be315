/*
 * Answers dialogs from queues filled beforehand. Each request is recorded and passed to its
 * callback before the queue is looked at, so a callback can still queue the answer to the very
 * request it receives. An empty path means cancelled, nullopt shows the real dialog.
 */
#include "ui/dialog_hook.h"

namespace ui {

std::optional<int> ScriptedAnswers::answerAlert(const AlertRequest& request)
{
    m_alerts.push_back(request);
    if (onAlert) onAlert(request);
    if (!m_alertAnswers.empty()) {
        const int button = m_alertAnswers.front();
        m_alertAnswers.pop_front();
        return button;
    }
    if (m_unscripted == Unscripted::ShowDialog) return std::nullopt;
    return request.defaultButton;
}

std::optional<std::string> ScriptedAnswers::answerFileSelect(const FileRequest& request)
{
    m_fileRequests.push_back(request);
    if (onFileSelect) onFileSelect(request);
    if (!m_fileAnswers.empty()) {
        std::string path = std::move(m_fileAnswers.front());
        m_fileAnswers.pop_front();
        return path;
    }
    if (m_unscripted == Unscripted::ShowDialog) return std::nullopt;
    return std::string{};
}

}  // namespace ui
