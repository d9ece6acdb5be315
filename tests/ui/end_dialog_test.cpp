// Ending the program: the three buttons of the end question, the save that must have
// written the file before the program ends, and the close request of the main window.
#include "ui_fixture.h"

#include "ui/event_handler.h"
#include "ui/main_window.h"

#include <QTimer>

namespace ui_test {
namespace {

using ui::MainWindow;

// Runs the end question of the started program through real clicks and close requests, with the
// answers to alerts and file selectors queued beforehand. Each test starts with a typed headline,
// so that it shows whether the text was saved, kept or given up. The program has ended when the
// session says so and the main window is gone; a cancelled or failed save must leave both as they
// were and add a second alert that explains why.
class EndDialogTest : public StartedUiTest {
protected:
    void SetUp() override
    {
        // A failed start stops the set-up here, before it types into a window that may not exist.
        ASSERT_NO_FATAL_FAILURE(StartedUiTest::SetUp());
        type(MainWindow, ui::HeadlineEdit, "getippt");
    }
};

TEST_F(EndDialogTest, EndEndsTheProgram)
{
    // The answer has to be queued first, because the question is asked and answered within the
    // click.
    answers.answerNextAlert(ui::EndProgramChoice);
    click(MainWindow, ui::EndButton);

    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].text, "Programm beenden?");
    EXPECT_EQ(answers.alerts()[0].buttons, " Ende | Abbruch|Daten speichern");
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Exclamation);
    EXPECT_TRUE(session().ended);
    EXPECT_FALSE(toolkit().windowExists(MainWindow));
    EXPECT_TRUE(answers.fileRequests().empty());
}

TEST_F(EndDialogTest, EndClosesAnOpenPreviewToo)
{
    // Opening the preview raises an alert of its own, which needs this answer before the one for
    // the end question.
    answers.answerNextAlert(1);
    click(MainWindow, ui::PreviewButton);
    ASSERT_TRUE(session().previewOpen);
    answers.answerNextAlert(ui::EndProgramChoice);
    click(MainWindow, ui::EndButton);
    EXPECT_FALSE(session().previewOpen);
    EXPECT_FALSE(toolkit().windowExists(ui::PreviewWindow));
}

TEST_F(EndDialogTest, CancelGoesBack)
{
    answers.answerNextAlert(ui::EndCancelChoice);
    click(MainWindow, ui::EndButton);
    EXPECT_FALSE(session().ended);
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");
}

TEST_F(EndDialogTest, SaveWritesTheTypedDataAndEnds)
{
    answers.answerNextAlert(ui::SaveAndEndChoice);
    answers.answerNextFileSelect(path("ende.kal"));
    click(MainWindow, ui::EndButton);
    EXPECT_TRUE(session().ended);
    EXPECT_EQ(readLines("ende.kal").at(32), "getippt");
}

TEST_F(EndDialogTest, CancelledSaveSaysSoAndStaysOpen)
{
    answers.answerNextAlert(ui::SaveAndEndChoice);
    // An empty name stands for a cancelled selector.
    answers.answerNextFileSelect("");
    click(MainWindow, ui::EndButton);

    EXPECT_FALSE(session().ended);
    EXPECT_TRUE(toolkit().windowExists(MainWindow));
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");
    // The first alert is the end question, the second the explanation.
    ASSERT_EQ(answers.alerts().size(), 2u);
    EXPECT_EQ(answers.alerts()[1].text,
              "Die Daten wurden nicht gespeichert.|Das Programm bleibt geöffnet.");
}

TEST_F(EndDialogTest, FailedSaveSaysWhyAndStaysOpen)
{
    answers.answerNextAlert(ui::SaveAndEndChoice);
    // The folder in this path does not exist, so the file cannot be created.
    answers.answerNextFileSelect(path("gibt-es-nicht/ende.kal"));
    click(MainWindow, ui::EndButton);

    EXPECT_FALSE(session().ended);
    ASSERT_EQ(answers.alerts().size(), 2u);
    EXPECT_NE(answers.alerts()[1].text.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_NE(answers.alerts()[1].text.find("|Das Programm bleibt geöffnet."), std::string::npos);
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");
}

TEST_F(EndDialogTest, CloseRequestOfTheMainWindowAsksTheEndQuestion)
{
    answers.answerNextAlert(ui::EndCancelChoice);
    toolkit().windowHandle(MainWindow)->close();
    application().processPendingEvents();
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_EQ(answers.alerts()[0].text, "Programm beenden?");
    EXPECT_FALSE(session().ended);
    // Qt hides a window whose close event is accepted, so the cancelled question must have stopped
    // the event.
    EXPECT_TRUE(toolkit().windowHandle(MainWindow)->isVisible());

    // The second request shows that a cancelled one leaves the window able to ask again.
    answers.answerNextAlert(ui::SaveAndEndChoice);
    answers.answerNextFileSelect(path("zu.kal"));
    toolkit().windowHandle(MainWindow)->close();
    application().processPendingEvents();
    EXPECT_TRUE(session().ended);
    // The bare name is looked up in the current folder, so path() has to point there too.
    EXPECT_TRUE(std::filesystem::exists("zu.kal"));
}

TEST_F(EndDialogTest, TheLoopWaitsForTheNextEventAndEndsWithTheProgram)
{
    answers.answerNextAlert(ui::EndProgramChoice);
    // The click waits in the event queue until run() processes it. Clicking directly would end the
    // program before its loop had started.
    QTimer::singleShot(
        0, [this] { QTest::mouseClick(control(MainWindow, ui::EndButton), Qt::LeftButton); });
    EXPECT_EQ(application().run(), 0);
    EXPECT_TRUE(session().ended);
}

}  // namespace
}  // namespace ui_test
