#include "ui/application.h"

#include "ui/default_printer.h"
#include "ui/display_check.h"
#include "ui/event_handler.h"
#include "ui/file_commands.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ui {

Application::Application(document::Edition edition) : m_session(edition) {}

void initialiseDefaults(Session& session)
{
    // A fresh document of the edition: both font faces "times new roman", page count
    // "1", both alignments 25 of 50, the 30 slots and the 200 parameter lines empty.
    session.document = document::CalendarDocument(session.document.edition());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        session.screenWidth = screen->geometry().width();
        session.screenHeight = screen->geometry().height();
    }
}

bool Application::start(const std::optional<std::filesystem::path>& calendarFile)
{
    Session& s = m_session;
    initialiseDefaults(s);
    s.toolkit.setAlertTitle(mainWindowTitle(s.document));
    const document::LoadOutcome loaded =
        calendarFile ? loadCalendarFileNamed(s, *calendarFile) : loadDefaultCalendarFile(s);
    // Without "default.kal" (or the file named) the user may choose a calendar file
    // before the main window exists, or cancel to start with an empty document.
    if (loaded == document::LoadOutcome::NotFound &&
        loadCalendarFileAsking(s) == document::LoadOutcome::QuitRequested) {
        s.ended = true;
        return false;
    }
    readParameterFile(s);
    buildMainWindow(s);
    showMainWindow(s);
    writeDocumentToWindow(s);
    return true;
}

void Application::processPendingEvents()
{
    while (!m_session.ended && m_session.toolkit.hasPendingEvent())
        handleEvent(m_session, m_session.toolkit.pollEvent());
}

int Application::run()
{
    while (!m_session.ended) {
        const EventRecord record = m_session.toolkit.nextEvent();
        if (record.kind != EventKind::None) handleEvent(m_session, record);
    }
    return 0;
}

namespace {

// Qt ends the program with an English message and an abort when it cannot connect to the
// display it was told to use; the user reads why in German instead, with exit status 2.
// Set before Qt starts: the application object that would know the name is not yet there.
std::string startingProgramName;

void displayFailureHandler(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg) return;
    std::fputs((noDisplayMessage(startingProgramName) + "\n").c_str(), stderr);
    std::_Exit(ExitNoDisplay);
}

// The calendar file named on the command line ("morvanta DATEI.kal", as a file manager
// starts the program for a double-clicked file): the first argument that Qt left and
// that is no option.
std::optional<std::filesystem::path> calendarFileArgument()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith('-')) return std::filesystem::path(arguments[i].toStdString());
    return std::nullopt;
}

}  // namespace

void useGermanLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

bool installGermanTranslations()
{
    useGermanLocale();
    const QLocale german;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int startApplication(int argc, char** argv, document::Edition edition, DialogHook* hook)
{
    startingProgramName = argc > 0
                              ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString()
                              : std::string("morvanta");
    const QtMessageHandler previous = qInstallMessageHandler(displayFailureHandler);
    QApplication qtApplication(argc, argv);
    qInstallMessageHandler(previous);
    // The program ends only through its own end question, never by a last window going.
    QApplication::setQuitOnLastWindowClosed(false);
    installGermanTranslations();
    // Ties the windows to the edition's menu entry and icon where they are installed.
    const QString name = edition == document::Edition::Planner ? QStringLiteral("quendra")
                                                               : QStringLiteral("morvanta");
    QGuiApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon::fromTheme(name));
    Application application(edition);
    application.session().makePrinter = makeDefaultPrinterSetup;
    application.session().toolkit.setDialogHook(hook);
    if (!application.start(calendarFileArgument())) return 0;
    return application.run();
}

}  // namespace ui
