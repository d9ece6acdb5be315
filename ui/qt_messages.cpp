#include "ui/qt_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

std::atomic<int> countedMessages{0};
QtMessageHandler handlerBefore = nullptr;
bool showEverything = false;

// Qt's warnings that say nothing about the run's output: the runtime folder (which
// providePrivateRuntimeFolder makes), a locale without UTF-8 (Qt switches to UTF-8
// itself) and the offscreen platform's lack of window functions.
bool isHarmless(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: ")) ||
           message.contains(QLatin1String("which is not UTF-8")) ||
           message.startsWith(QLatin1String("This plugin does not support"));
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool passOn = type == QtFatalMsg || showEverything;
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtFatalMsg && !isHarmless(message))
        ++countedMessages;
    if (passOn && handlerBefore) handlerBefore(type, context, message);
}

// A folder that only `uid` can enter and that is no link to elsewhere.
bool isPrivateFolder(const std::string& folder, uid_t uid)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != uid) return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

}  // namespace

void providePrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary && *temporary ? temporary : "/tmp";
    const uid_t uid = ::getuid();
    std::string folder = base + "/kal-runtime-" + std::to_string(uid);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
    // A folder of that name that someone else made is not used: a fresh one instead.
    if (!isPrivateFolder(folder, uid)) {
        folder += "-XXXXXX";
        if (!::mkdtemp(folder.data())) return;
    }
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
}

CommandLineQtMessages::CommandLineQtMessages()
{
    countedMessages = 0;
    showEverything = qEnvironmentVariable(QtMessagesVariable) == QLatin1String("1");
    handlerBefore = qInstallMessageHandler(filterMessage);
}

CommandLineQtMessages::~CommandLineQtMessages()
{
    qInstallMessageHandler(handlerBefore);
    handlerBefore = nullptr;
}

int CommandLineQtMessages::count() const
{
    return countedMessages;
}

std::string CommandLineQtMessages::summary() const
{
    const int n = count();
    if (n == 0 || showEverything) return {};
    return "Hinweis: Das Qt-Toolkit hat " + std::to_string(n) +
           (n == 1 ? " Warnung" : " Warnungen") + " gemeldet (" + QtMessagesVariable +
           "=1 zeigt sie).";
}

}  // namespace ui
