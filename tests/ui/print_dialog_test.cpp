// The printer settings dialog: filling and reading, the alignment scroll bars stepping
// in millimetres, "Abbruch" keeping the values, and the print runs of "Ok" and
// "Testeck 2*2cm" with the built-in PDF printer.
#include "ui_fixture.h"

#include "support/fake_printer.h"
#include "ui/main_window.h"
#include "ui/preview.h"
#include "ui/print_commands.h"
#include "ui/print_dialog.h"
#include "ui/print_status.h"
#include "ui/settings_dialog.h"

#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace ui_test {
namespace {

using ui::MainWindow;
using ui::PrintDialogWindow;

class PrintDialogTest : public StartedUiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartedUiTest::SetUp());
        type(MainWindow, ui::CalendarYearEdit, "2024");
    }

    void openDialog() { click(MainWindow, ui::PrintButton); }

    QScrollBar* bar(int id) { return qobject_cast<QScrollBar*>(control(PrintDialogWindow, id)); }

    // A scroll bar action as the widget performs it for a click or a key.
    void scroll(int id, QAbstractSlider::SliderAction action)
    {
        bar(id)->triggerAction(action);
        application().processPendingEvents();
    }

    std::vector<std::filesystem::path> pdfFiles() const
    {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(dir() / "Druckausgabe")) return files;
        for (const auto& entry : std::filesystem::directory_iterator(dir() / "Druckausgabe"))
            if (entry.path().extension() == ".pdf") files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }
};

// Both dialogs are modeless, yet owned by the main window: a click into the main window
// leaves them in front of it, where the next keystrokes find them.
TEST_F(PrintDialogTest, BothDialogsStayInFrontOfTheMainWindowAndModeless)
{
    openDialog();
    click(MainWindow, ui::OptionsButton);
    const QWindow* main = toolkit().windowHandle(MainWindow)->windowHandle();
    for (const ui::WindowId window : {PrintDialogWindow, ui::SettingsDialogWindow}) {
        QWidget* dialog = toolkit().windowHandle(window);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main) << window.number;
        EXPECT_EQ(dialog->windowModality(), Qt::NonModal) << window.number;
    }
    type(MainWindow, ui::HeadlineEdit, "Neu");
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "Neu");
}

TEST_F(PrintDialogTest, FilledFromTheDocument)
{
    doc().pageCountText = "3";
    doc().colourPrintSwitch = "an";
    doc().holidayPrintSwitch = "aus";
    doc().setSlot(document::BiorhythmSwitchSlot, "an");
    doc().setSlot(document::BirthdayDaySlot, "7");
    doc().horizontalAlignment = 22;
    doc().verticalAlignment = 50;
    openDialog();

    QWidget* dialog = toolkit().windowHandle(PrintDialogWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Druckereinstellung");
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(text(PrintDialogWindow, ui::CopiesEdit), "3");
    EXPECT_TRUE(checked(PrintDialogWindow, ui::ColourBox));
    EXPECT_FALSE(checked(PrintDialogWindow, ui::HolidayPrintBox));
    EXPECT_TRUE(checked(PrintDialogWindow, ui::BiorhythmBox));
    EXPECT_EQ(text(PrintDialogWindow, ui::BirthDayEdit), "7");
    EXPECT_EQ(text(PrintDialogWindow, ui::HorizontalLabel), "-3 mm");
    EXPECT_EQ(text(PrintDialogWindow, ui::VerticalLabel), "25 mm");
    EXPECT_EQ(bar(ui::HorizontalAlignmentBar)->minimum(), 1);
    EXPECT_EQ(bar(ui::HorizontalAlignmentBar)->maximum(), 50);
    EXPECT_EQ(bar(ui::HorizontalAlignmentBar)->value(), 22);
    EXPECT_EQ(bar(ui::VerticalAlignmentBar)->value(), 50);
    EXPECT_EQ(bar(ui::VerticalAlignmentBar)->orientation(), Qt::Vertical);
}

struct StepCase {
    const char* name;
    int start;
    QAbstractSlider::SliderAction action;
    int repeat;
    int expected;
    const char* label;
};

class AlignmentStepTest : public PrintDialogTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AlignmentStepTest, StepsInMillimetresAndClamps)
{
    const StepCase& c = GetParam();
    doc().horizontalAlignment = c.start;
    doc().verticalAlignment = c.start;
    openDialog();
    for (int id : {ui::HorizontalAlignmentBar, ui::VerticalAlignmentBar}) {
        for (int i = 0; i < c.repeat; ++i) scroll(id, c.action);
        EXPECT_EQ(bar(id)->value(), c.expected) << id;
    }
    EXPECT_EQ(doc().horizontalAlignment, c.expected);
    EXPECT_EQ(doc().verticalAlignment, c.expected);
    EXPECT_EQ(text(PrintDialogWindow, ui::HorizontalLabel), c.label);
    EXPECT_EQ(text(PrintDialogWindow, ui::VerticalLabel), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AlignmentStepTest,
    ::testing::Values(
        StepCase{"lineUp", 25, QAbstractSlider::SliderSingleStepSub, 1, 24, "-1 mm"},
        StepCase{"lineDown", 25, QAbstractSlider::SliderSingleStepAdd, 1, 26, "1 mm"},
        StepCase{"pageUp", 25, QAbstractSlider::SliderPageStepSub, 1, 15, "-10 mm"},
        StepCase{"pageDown", 25, QAbstractSlider::SliderPageStepAdd, 1, 35, "10 mm"},
        StepCase{"tenPagesBeyond45StopAt50", 46, QAbstractSlider::SliderPageStepAdd, 10, 50,
                 "25 mm"},
        StepCase{"lineUpAtOneStays", 1, QAbstractSlider::SliderSingleStepSub, 3, 1, "-24 mm"},
        StepCase{"pageUpFromFiveStopsAtOne", 5, QAbstractSlider::SliderPageStepSub, 1, 1, "-24 mm"},
        StepCase{"toMinimum", 30, QAbstractSlider::SliderToMinimum, 1, 1, "-24 mm"},
        StepCase{"toMaximum", 30, QAbstractSlider::SliderToMaximum, 1, 50, "25 mm"}),
    [](const ::testing::TestParamInfo<StepCase>& row) { return row.param.name; });

TEST_F(PrintDialogTest, ThumbReleasedAtAPositionTakesItAndKeepsTypedText)
{
    openDialog();
    type(PrintDialogWindow, ui::CopiesEdit, "4");
    QScrollBar* horizontal = bar(ui::HorizontalAlignmentBar);
    horizontal->setSliderDown(true);
    horizontal->setSliderPosition(22);
    horizontal->setSliderDown(false);  // released: the thumb's position counts
    application().processPendingEvents();

    EXPECT_EQ(doc().horizontalAlignment, 22);
    EXPECT_EQ(text(PrintDialogWindow, ui::HorizontalLabel), "-3 mm");
    EXPECT_EQ(text(PrintDialogWindow, ui::CopiesEdit),
              "4");  // typed text is read before the refill
    EXPECT_EQ(doc().pageCountText, "4");
}

TEST_F(PrintDialogTest, MouseClickIntoThePageAreaStepsTen)
{
    openDialog();
    QScrollBar* horizontal = bar(ui::HorizontalAlignmentBar);
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(horizontal->width() - 25, 10));
    application().processPendingEvents();
    EXPECT_EQ(doc().horizontalAlignment, 35);
    EXPECT_EQ(horizontal->value(), 35);
}

TEST_F(PrintDialogTest, CancelKeepsTheDialogValuesAndCloses)
{
    doc().holidayPrintSwitch = "an";
    openDialog();
    click(PrintDialogWindow, ui::HolidayPrintBox);  // untick "Feiertage drucken"
    click(PrintDialogWindow, ui::ColourBox);        // tick "Farbdruck"
    type(PrintDialogWindow, ui::CopiesEdit, "2");
    type(PrintDialogWindow, ui::BirthYearEdit, "1970");
    click(PrintDialogWindow, ui::PrintCancelButton);

    EXPECT_FALSE(toolkit().windowExists(PrintDialogWindow));
    EXPECT_EQ(doc().holidayPrintSwitch, "aus");
    EXPECT_EQ(doc().colourPrintSwitch, "an");
    EXPECT_EQ(doc().pageCountText, "2");
    EXPECT_EQ(doc().slot(document::BirthdayYearSlot), "1970");
    EXPECT_EQ(doc().pageFormatChoice(), "an");  // the calendar edition stores the standard format

    openDialog();
    EXPECT_FALSE(checked(PrintDialogWindow, ui::HolidayPrintBox));
    EXPECT_EQ(text(PrintDialogWindow, ui::CopiesEdit), "2");
}

TEST_F(PrintDialogTest, DruckenAgainBuildsTheDialogAnewKeepingWhatWasTyped)
{
    openDialog();
    type(PrintDialogWindow, ui::BirthDayEdit, "17");
    openDialog();
    EXPECT_EQ(text(PrintDialogWindow, ui::BirthDayEdit), "17");
    EXPECT_EQ(doc().slot(document::BirthdayDaySlot), "17");
}

TEST_F(PrintDialogTest, CloseRequestActsLikeCancel)
{
    openDialog();
    type(PrintDialogWindow, ui::CopiesEdit, "5");
    toolkit().windowHandle(PrintDialogWindow)->close();
    application().processPendingEvents();
    EXPECT_FALSE(toolkit().windowExists(PrintDialogWindow));
    EXPECT_EQ(doc().pageCountText, "5");
}

TEST_F(PrintDialogTest, WallCalendarPrintsTwoSheetsWithTheSecondSideAlertBetween)
{
    usePrinterSetting("pdf");
    std::vector<std::filesystem::path> filesAtAlert;
    answers.onAlert = [&](const ui::AlertRequest& alert) {
        if (alert.text == ui::SecondSideText) filesAtAlert = pdfFiles();
    };
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);

    ASSERT_EQ(answers.alerts().size(), 2u) << ::testing::PrintToString(alertTexts());
    EXPECT_EQ(answers.alerts()[0].text, ui::SecondSideText);
    EXPECT_EQ(answers.alerts()[0].buttons, " Ok ");
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Exclamation);
    EXPECT_EQ(filesAtAlert.size(), 1u);
    ASSERT_EQ(pdfFiles().size(), 2u);
    // Both sheets of the run, front before back when sorted by name.
    const std::string front = pdfFiles()[0].string(), back = pdfFiles()[1].string();
    EXPECT_TRUE(front.ends_with("_001_MV1.pdf")) << front;
    EXPECT_TRUE(back.ends_with("_002_MV1.pdf")) << back;
    EXPECT_EQ(front.substr(0, 19), back.substr(0, 19));
    EXPECT_NE(answers.alerts()[1].text.find(front + ", " + back), std::string::npos)
        << answers.alerts()[1].text;
    for (const std::filesystem::path& file : pdfFiles()) {
        std::ifstream in(dir() / "Druckausgabe" / file, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        EXPECT_EQ(head, "%PDF") << file;
    }
    // The user is told where the files went.
    EXPECT_NE(answers.alerts()[1].text.find((dir() / "Druckausgabe").string()), std::string::npos)
        << answers.alerts()[1].text;
    EXPECT_EQ(text(PrintDialogWindow, ui::StatusLineId), "1 Seiten gedruckt");
    EXPECT_TRUE(toolkit().windowExists(PrintDialogWindow));  // stays open
    EXPECT_FALSE(toolkit().windowExists(ui::StatusWindow));
}

// A missing picture is said once per run, however many copies; after it the run still
// names its files and their folder, on every run.
TEST_F(PrintDialogTest, EveryRunEndsWithItsFilesAfterThePictureAlert)
{
    type(MainWindow, ui::FirstSlotEditId + 1, "Januar");
    click(MainWindow, ui::layoutChoice(4));
    openDialog();
    type(PrintDialogWindow, ui::CopiesEdit, "2");
    for (int run = 1; run <= 2; ++run) {
        const std::vector<std::filesystem::path> before = pdfFiles();
        answers.forget();
        click(PrintDialogWindow, ui::PrintOkButton);
        std::vector<std::filesystem::path> printed;
        std::ranges::set_difference(pdfFiles(), before, std::back_inserter(printed));
        ASSERT_FALSE(printed.empty());
        ASSERT_EQ(answers.alerts().size(), 2u) << ::testing::PrintToString(alertTexts());
        EXPECT_EQ(answers.alerts()[0].text, "Januar.BMP konnte nicht gefunden werden!");
        const std::string report = answers.alerts()[1].text;
        EXPECT_EQ(answers.alerts()[1].icon, ui::AlertIcon::Information) << report;
        EXPECT_NE(report.find(printed.front().string()), std::string::npos) << report;
        EXPECT_NE(report.find(printed.back().string()), std::string::npos) << report;
        EXPECT_NE(report.find((dir() / "Druckausgabe").string()), std::string::npos) << report;
    }
}

TEST_F(PrintDialogTest, OtherLayoutsPrintOnceWithoutTheSecondSideAlert)
{
    click(MainWindow, ui::layoutChoice(2));  // the desk calendar
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);

    ASSERT_EQ(answers.alerts().size(), 1u) << ::testing::PrintToString(alertTexts());
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Information);
    EXPECT_EQ(pdfFiles().size(), 1u);
}

// With no copies nothing is printed, and the status line and an alert say so; it read
// "0 Seiten gedruckt" and the PDF printer wrote an empty file.
TEST_F(PrintDialogTest, NoCopiesIsAFailureInTheStatusLine)
{
    click(MainWindow, ui::layoutChoice(2));  // the desk calendar
    openDialog();
    type(PrintDialogWindow, ui::CopiesEdit, "0");
    click(PrintDialogWindow, ui::PrintOkButton);

    const std::string status = text(PrintDialogWindow, ui::StatusLineId);
    EXPECT_NE(status.find("es wurde nichts gedruckt"), std::string::npos) << status;
    ASSERT_EQ(answers.alerts().size(), 1u) << ::testing::PrintToString(alertTexts());
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Stop);
    EXPECT_NE(answers.alerts()[0].text.find(status), std::string::npos) << answers.alerts()[0].text;
    EXPECT_TRUE(pdfFiles().empty());
}

// On a printer that prints both sides the wall calendar goes as one two-sided job,
// without the second-side alert; an open preview is still closed before it.
TEST_F(PrintDialogTest, WallCalendarOnATwoSidedPrinterNeedsNoSecondSideAlert)
{
    testing_support::FakePrinter* printer = nullptr;
    session().makePrinter = [&printer] {
        auto made = std::make_unique<testing_support::FakePrinter>();
        made->bothSides = true;
        printer = made.get();
        return ui::Session::PrinterSetup(std::move(made));
    };
    answers.answerNextAlert(1);  // 100 %
    click(MainWindow, ui::PreviewButton);
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);

    EXPECT_EQ(alertTexts(), std::vector<std::string>{ui::ZoomQuestion});
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(printer->documents.size(), 1u);
    EXPECT_EQ(printer->documents[0].frames(), 2);
    EXPECT_EQ(printer->documents[0].sides, output::Sides::TwoSidedLongEdge);
    EXPECT_EQ(text(PrintDialogWindow, ui::StatusLineId), "2 Seiten gedruckt");
    EXPECT_FALSE(session().previewOpen);
}

TEST_F(PrintDialogTest, StatusLineCountsTheFirstSheetBeforeTheSecondSideAlert)
{
    std::vector<std::string> seen;
    std::vector<bool> statusWindowOpen;
    answers.onAlert = [&](const ui::AlertRequest&) {
        seen.push_back(text(PrintDialogWindow, ui::StatusLineId));
        statusWindowOpen.push_back(toolkit().windowExists(ui::StatusWindow));
    };
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);
    // At the second-side alert the first sheet is through and its document closed.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], "1 Seiten gedruckt");
    EXPECT_FALSE(statusWindowOpen[0]);
}

TEST_F(PrintDialogTest, StatusWindowShowsWhileADocumentIsOpen)
{
    ui::PrintStatus& status = session().printStatus;
    status.jobOpened();
    ASSERT_TRUE(toolkit().windowExists(ui::StatusWindow));
    QWidget* window = toolkit().windowHandle(ui::StatusWindow);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(), QRect(10, 10, session().screenWidth - 20, 70));
    status.jobClosed();
    EXPECT_FALSE(toolkit().windowExists(ui::StatusWindow));
}

TEST_F(PrintDialogTest, OpenPreviewIsClosedBeforeTheLastRun)
{
    answers.answerNextAlert(1);  // 100 %
    click(MainWindow, ui::PreviewButton);
    ASSERT_TRUE(session().previewOpen);
    bool previewOpenAtSecondSide = false;
    answers.onAlert = [&](const ui::AlertRequest& alert) {
        if (alert.text == ui::SecondSideText) previewOpenAtSecondSide = session().previewOpen;
    };
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);
    EXPECT_TRUE(previewOpenAtSecondSide);
    EXPECT_FALSE(session().previewOpen);
    EXPECT_FALSE(toolkit().windowExists(ui::PreviewWindow));
}

TEST_F(PrintDialogTest, EmptyPageCountPrintsNothing)
{
    openDialog();
    type(PrintDialogWindow, ui::CopiesEdit, "");
    click(PrintDialogWindow, ui::PrintOkButton);
    EXPECT_TRUE(pdfFiles().empty());
}

struct FailureCase {
    const char* name;
    const char* year;
    const char* printerSetting;  // nullptr: the PDF printer of the fixture
    const char* reasonPart;
};

class PrintFailureTest : public PrintDialogTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureTest, ReportedWithItsReason)
{
    const FailureCase& c = GetParam();
    type(MainWindow, ui::CalendarYearEdit, c.year);
    if (c.printerSetting) usePrinterSetting(c.printerSetting);
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);

    ASSERT_EQ(answers.alerts().size(), 1u) << ::testing::PrintToString(alertTexts());
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Stop);
    EXPECT_NE(answers.alerts()[0].text.find("nicht gedruckt"), std::string::npos);
    EXPECT_NE(answers.alerts()[0].text.find(c.reasonPart), std::string::npos)
        << answers.alerts()[0].text;
    EXPECT_TRUE(pdfFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrintFailureTest,
    ::testing::Values(FailureCase{"unusableYear", "abc", nullptr, "Kalenderjahr"},
                      FailureCase{"unknownPrinterSetting", "2024", "fax", "fax"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

TEST_F(PrintDialogTest, UnwritablePdfFolderIsReported)
{
    writeLines("Druckausgabe", {"eine Datei, kein Ordner"});
    openDialog();
    click(PrintDialogWindow, ui::PrintOkButton);
    ASSERT_EQ(answers.alerts().size(), 1u) << ::testing::PrintToString(alertTexts());
    EXPECT_EQ(answers.alerts()[0].icon, ui::AlertIcon::Stop);
    EXPECT_EQ(answers.alerts()[0].text.find("Der Kalender wurde nicht gedruckt.|"), 0u);
}

TEST_F(PrintDialogTest, TestCornerPrintsOnePage)
{
    openDialog();
    click(PrintDialogWindow, ui::TestCornerButton);
    EXPECT_EQ(pdfFiles().size(), 1u);
    EXPECT_TRUE(toolkit().windowExists(PrintDialogWindow));
}

class PlannerPrintDialogTest : public UiTest {};

TEST_F(PlannerPrintDialogTest, PaperFormatChoiceAndSizesThroughTheDialog)
{
    ASSERT_TRUE(start(document::Edition::Planner));
    click(MainWindow, ui::layoutChoice(8));
    click(MainWindow, ui::PrintButton);
    EXPECT_EQ(text(PrintDialogWindow, ui::StandardFormatChoice), "Format DIN A5");
    EXPECT_TRUE(checked(PrintDialogWindow, ui::StandardFormatChoice));
    click(PrintDialogWindow, ui::CustomFormatChoice);
    type(PrintDialogWindow, ui::CustomWidthEdit, "100");
    type(PrintDialogWindow, ui::CustomHeightEdit, "140");
    click(PrintDialogWindow, ui::PrintCancelButton);
    EXPECT_EQ(doc().pageFormatChoice(), "eigen");
    EXPECT_EQ(doc().slot(document::CustomPageWidthSlot), "100");
    EXPECT_EQ(doc().slot(document::CustomPageHeightSlot), "140");

    click(MainWindow, ui::layoutChoice(1));
    click(MainWindow, ui::PrintButton);
    EXPECT_EQ(text(PrintDialogWindow, ui::StandardFormatChoice), "Format DIN A4");
    EXPECT_TRUE(checked(PrintDialogWindow, ui::CustomFormatChoice));
}

TEST_F(PrintDialogTest, CalendarEditionKeepsACustomSizeLoadedFromAFile)
{
    doc().setSlot(document::CustomPageWidthSlot, "100");
    openDialog();
    click(PrintDialogWindow, ui::PrintCancelButton);
    EXPECT_EQ(doc().slot(document::CustomPageWidthSlot), "100");
    EXPECT_EQ(doc().pageFormatChoice(), "an");
}

}  // namespace
}  // namespace ui_test
