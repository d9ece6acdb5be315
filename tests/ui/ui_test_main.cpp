// The tests need one QApplication; they run on the offscreen platform unless told
// otherwise, so no display is needed.
#include "ui/application.h"
#include "ui/qt_messages.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says for every shown window that it cannot raise it or pass on
// size hints; everything else Qt says is kept.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::providePrivateRuntimeFolder();
    standardHandler = qInstallMessageHandler(quietOffscreen);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's own German for Qt's dialogs; the tests see what the user sees.
    ui::installGermanTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
