// Qt's lines on a command-line run: what is dropped, what is counted, and the German line
// that says so.
#include "ui/qt_messages.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace ui_test {
namespace {

TEST(CommandLineQtMessages, DropsNoiseAndCountsWarnings)
{
    qunsetenv(ui::QtMessagesVariable);
    const ui::CommandLineQtMessages messages;
    qDebug("Schriftenliste geladen");
    qInfo("Information");
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qWarning("Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", which is not "
             "UTF-8.");
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(messages.summary(), "");
    qWarning("QPainter::begin: Paint device returned engine == 0, type: 2");
    qCritical("QFont: kein Font");
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.summary(),
              "Hinweis: Das Qt-Toolkit hat 2 Warnungen gemeldet (KAL_QT_MESSAGES=1 zeigt sie).");
}

}  // namespace
}  // namespace ui_test
