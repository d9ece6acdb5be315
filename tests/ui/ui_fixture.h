#pragma once
// The fixture of the user interface tests: each test runs in a temporary current
// directory, starts the program with the real widgets and answers alerts and file
// selectors through the scripted hook.
#include "output/qt/pdf_folder_printer.h"
#include "ui/application.h"
#include "ui/default_printer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui_test {

inline void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
}

inline std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A version 1.4 calendar file (ASCII texts only, so the bytes are the same in
// Windows-1252); the day-info block is given already encoded ("|~" between lines).
struct KalContent {
    std::string year = "2024";
    std::string layout = "1";
    std::string headline = "Familie";
    std::string dayInfoBlock = "24.12. Heiligabend|~1.1. Neujahr";
    std::string bottomText = "unten";
};

inline std::vector<std::string> kalLines(const KalContent& c)
{
    std::vector<std::string> lines = {
        "1.4", "25", "25", "an", "an", "times new roman", "times new roman"};
    for (int i = 0; i < 10; ++i) lines.emplace_back();
    for (int m = 1; m <= 12; ++m) lines.emplace_back();
    lines.push_back(c.year);
    lines.push_back(c.dayInfoBlock);
    lines.emplace_back("-1");
    lines.push_back(c.headline);
    lines.push_back(c.bottomText);
    lines.emplace_back("-1");
    for (int slot = 17; slot <= 30; ++slot) lines.push_back(slot == 20 ? c.layout : std::string());
    return lines;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }

    void TearDown() override
    {
        m_application.reset();
        qunsetenv("KAL_PRINTER");
        QDir::setCurrent(m_previousDir);
    }

    // The program's own printer choice, from KAL_PRINTER (unset again after the test).
    // The PDF printer writes into "Druckausgabe" in the test's directory.
    void usePrinterSetting(const char* setting)
    {
        qputenv("KAL_PRINTER", setting);
        session().makePrinter = ui::makeDefaultPrinterSetup;
    }

    // Starts the program with the answers scripted so far; the printer is the built-in
    // PDF printer writing into "Druckausgabe" here unless the test sets its own.
    bool start(document::Edition edition = document::Edition::Calendar,
               const std::optional<std::filesystem::path>& calendarFile = std::nullopt)
    {
        m_application = std::make_unique<ui::Application>(edition);
        session().toolkit.setDialogHook(&answers);
        session().makePrinter = [] {
            return ui::Session::PrinterSetup(
                std::make_unique<output::qt::PdfFolderPrinter>("Druckausgabe"));
        };
        return m_application->start(calendarFile);
    }

    ui::Application& application() { return *m_application; }
    ui::Session& session() { return m_application->session(); }
    ui::WindowToolkit& toolkit() { return session().toolkit; }
    document::CalendarDocument& doc() { return session().document; }
    std::filesystem::path dir() const { return m_dir.path().toStdString(); }

    QWidget* control(ui::WindowId window, int id) { return toolkit().controlHandle(window, id); }

    // A left click on the control, then everything it caused is handled.
    void click(ui::WindowId window, int id)
    {
        QWidget* widget = control(window, id);
        ASSERT_NE(widget, nullptr) << "control " << id;
        QTest::mouseClick(widget, Qt::LeftButton);
        application().processPendingEvents();
    }

    // Replaces the text of an edit by typing.
    void type(ui::WindowId window, int id, const QString& text)
    {
        QWidget* widget = control(window, id);
        ASSERT_NE(widget, nullptr) << "control " << id;
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(widget, char(ch.unicode()));
                continue;
            }
            // The test library maps only ASCII to keys; other characters come as text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(widget, &press);
            QCoreApplication::sendEvent(widget, &release);
        }
    }

    std::string text(ui::WindowId window, int id) { return toolkit().readControlText(window, id); }
    bool checked(ui::WindowId window, int id) { return toolkit().isChecked(window, id); }

    std::vector<std::string> alertTexts() const
    {
        std::vector<std::string> texts;
        for (const ui::AlertRequest& alert : answers.alerts()) texts.push_back(alert.text);
        return texts;
    }

    ui::ScriptedAnswers answers;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<ui::Application> m_application;
};

// The program started in the calendar edition, with the start-up's questions (no
// default.kal: the file selector is cancelled) forgotten; what most window tests begin with.
class StartedUiTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(start());
        answers.forget();
    }

    // A file in the test's directory.
    std::string path(const char* name) const { return (dir() / name).string(); }
};

}  // namespace ui_test
