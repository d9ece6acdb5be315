// The window toolkit itself: the real alert box and file selector, absent controls,
// the event records of scroll bars, and outer sizes that include a late frame.
#include "ui/window_toolkit.h"

#include "ui/toolkit_widgets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace ui_test {
namespace {

using ui::WindowToolkit;

// Runs `inspect` on the modal widget as soon as it is shown.
template <typename Widget, typename Inspect>
void whenModalShows(Inspect inspect)
{
    // The timer fires once an event loop runs, and the next one is that of the modal dialog. The
    // helper must therefore be called before the blocking call, and `inspect` has to close the
    // dialog itself, or that call would not return. Variables captured by reference must live
    // until then.
    QTimer::singleShot(0, [inspect] {
        // The cast gives null both when no modal widget is open and when it is of another type.
        // The assertion leaves only this lambda, not the test.
        auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
        ASSERT_NE(widget, nullptr);
        inspect(widget);
    });
}

TEST(WindowToolkitTest, AlertBoxShowsLinesAndButtonsAndReturnsTheChosenOne)
{
    WindowToolkit toolkit;
    toolkit.setAlertTitle("Titel");
    QStringList captions;
    QString shownText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Everything is copied out while the box is open, and the click that closes it comes last.
    // Captions keep their blanks, so the button has to be looked up as " Abbruch" with the leading
    // one.
    whenModalShows<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons()) captions << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == " Abbruch") button->click();
    });
    // Text and captions are both split at "|", into lines and buttons. The default is button 1 but
    // the second is clicked, so a result of 2 cannot come from the default.
    const int chosen =
        toolkit.alertBox(document::AlertIcon::Exclamation, "Programm beenden?|Zweite Zeile", 1,
                         " Ende | Abbruch|Daten speichern");

    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(shownText, "Programm beenden?\nZweite Zeile");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(captions.contains(" Ende "));
    EXPECT_TRUE(captions.contains("Daten speichern"));
}

TEST(WindowToolkitTest, AlertBoxDefaultButtonAnswersReturn)
{
    WindowToolkit toolkit;
    // Return presses the default button. The third argument makes that number 2, "200%", which
    // differs from the first button that a dialog might otherwise prefer.
    whenModalShows<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(
        toolkit.alertBox(document::AlertIcon::Question, "Welche Auflösung ?", 2, "100%|200%|300%"),
        2);
}

TEST(WindowToolkitTest, FileSelectorIsTitledAndFilteredByThePattern)
{
    QTemporaryDir dir;
    WindowToolkit toolkit;
    QString title;
    QStringList filters;
    QString directory;
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    // The argument joins directory and pattern: the part before the last slash becomes the
    // directory shown, "*.kal" the name filter. A rejected dialog yields an empty string.
    const std::string chosen = toolkit.selectFile(dir.path().toStdString() + "/*.kal", "");

    EXPECT_EQ(chosen, "");
    EXPECT_EQ(title, "Fileselect");
    EXPECT_EQ(filters, QStringList{"*.kal"});
    EXPECT_EQ(directory, QDir(dir.path()).absolutePath());
}

TEST(WindowToolkitTest, FileSelectorAcceptsANameThatDoesNotExistYet)
{
    QTemporaryDir dir;
    WindowToolkit toolkit;
    whenModalShows<QFileDialog>([](QFileDialog* dialog) {
        dialog->selectFile("neu.kal");
        // QFileDialog redeclares accept() as protected, so the call goes through QDialog, where it
        // is public. Being virtual, it still runs the file dialog's own version with its handling
        // of the typed name.
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::string chosen = toolkit.selectFile(dir.path().toStdString() + "/*.kal", "neu.kal");
    // The result is the directory plus the typed name, although no such file exists in the new
    // temporary directory.
    EXPECT_EQ(chosen, dir.path().toStdString() + "/neu.kal");
}

// What the user sees of the selector when saving after a start without a file: the
// proposed mask in the name field and German captions; accepting the mask filters by it.
TEST(WindowToolkitTest, FileSelectorForSavingProposesTheMaskInGerman)
{
    QTemporaryDir dir;
    WindowToolkit toolkit;
    QString nameField, acceptCaption, rejectCaption, lookIn, filterAfterMask;
    bool openAfterMask = false;
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        // "fileNameEdit" is the object name inside Qt's own file dialog. A native system dialog
        // has no such child, and the assertion would report that.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        nameField = name->text();
        acceptCaption = dialog->labelText(QFileDialog::Accept);
        rejectCaption = dialog->labelText(QFileDialog::Reject);
        lookIn = dialog->labelText(QFileDialog::LookIn);
        static_cast<QDialog*>(dialog)->accept();  // "*.kal" still in the name field
        // Read directly after accepting the mask: the dialog must still be open, since a mask is
        // not a file name.
        openAfterMask = dialog->isVisible();
        filterAfterMask = dialog->selectedNameFilter();
        // A real name has to follow, because the dialog is still running and selectFile returns
        // only when it is closed.
        name->setText(QStringLiteral("neu.kal"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::string chosen = toolkit.selectFile(dir.path().toStdString() + "/*.kal", "*.kal",
                                                  document::FilePurpose::Save);

    EXPECT_EQ(nameField, "*.kal");
    EXPECT_EQ(acceptCaption, "Speichern");
    EXPECT_EQ(rejectCaption, "Abbrechen");
    EXPECT_EQ(lookIn, "Suchen in:");
    EXPECT_TRUE(openAfterMask);
    EXPECT_EQ(filterAfterMask, "*.kal");
    EXPECT_EQ(chosen, dir.path().toStdString() + "/neu.kal");
}

TEST(WindowToolkitTest, FileSelectorForOpeningSaysOeffnen)
{
    QTemporaryDir dir;
    WindowToolkit toolkit;
    QString acceptCaption;
    whenModalShows<QFileDialog>([&](QFileDialog* dialog) {
        acceptCaption = dialog->labelText(QFileDialog::Accept);
        dialog->reject();
    });
    // No purpose is passed here, unlike in the saving test, and the accept button then carries the
    // caption for opening.
    EXPECT_EQ(toolkit.selectFile(dir.path().toStdString() + "/*.kal", ""), "");
    EXPECT_EQ(acceptCaption, "Öffnen");
}

// A modeless dialog owned by the main window stays in front of it: the window manager
// learns this from the dialog's transient parent. Closing the owner takes the dialog along.
TEST(WindowToolkitTest, OwnedDialogStaysInFrontOfItsOwnerAndGoesWithIt)
{
    WindowToolkit toolkit;
    const ui::WindowId owner{ui::WindowClass::Dialog, 1};
    const ui::WindowId owned{ui::WindowClass::Dialog, 3};
    const ui::WindowId free{ui::WindowClass::Dialog, 5};
    // A window is built in a fixed order: open it, add controls if there are any, end it, show it.
    // This one comes first because the second window names it as owner.
    toolkit.openDialogWindow(owner.number, 10, 10, 200, 100, "Haupt", ui::frame::Caption, 16,
                             "times new roman");
    toolkit.endDialogWindow();
    // The transient parent is a native window, and QWidget::windowHandle() is null until that has
    // been created, which happens on showing at the latest.
    toolkit.showWindow(owner);
    toolkit.openDialogWindow(owned.number, 20, 20, 100, 80, "Dialog", ui::frame::Caption, 16,
                             "times new roman", owner);
    toolkit.endDialogWindow();
    toolkit.showWindow(owned);
    // Opened without an owner as the counter-check: it must have no transient parent and must
    // outlive the closing of the first window.
    toolkit.openDialogWindow(free.number, 30, 30, 100, 80, "Frei", ui::frame::Caption, 16,
                             "times new roman");
    toolkit.endDialogWindow();
    toolkit.showWindow(free);

    QWidget* dialog = toolkit.windowHandle(owned);
    ASSERT_NE(dialog, nullptr);
    // Despite its owner the dialog is a top-level window, not a child drawn inside the owner, and
    // it does not block input to it.
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_FALSE(dialog->isModal());
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(),
              toolkit.windowHandle(owner)->windowHandle());
    EXPECT_EQ(toolkit.windowHandle(free)->windowHandle()->transientParent(), nullptr);

    toolkit.closeWindow(owner);
    EXPECT_FALSE(toolkit.windowExists(owned));
    EXPECT_TRUE(toolkit.windowExists(free));
}

TEST(WindowToolkitTest, AbsentControlsDoNothingAndReadEmpty)
{
    WindowToolkit toolkit;
    const ui::WindowId nowhere{ui::WindowClass::Dialog, 9};
    // No window has been opened, so the calls refer to nothing. Writing comes before reading, so a
    // value that was stored anyway would show up in the reads below.
    toolkit.writeControlText(nowhere, 201, "x");
    toolkit.setCheck(nowhere, 355, true);
    toolkit.setScrollPosition(nowhere, 401, 3);
    EXPECT_EQ(toolkit.readControlText(nowhere, 201), "");
    EXPECT_FALSE(toolkit.isChecked(nowhere, 355));
    EXPECT_EQ(toolkit.scrollPosition(nowhere, 401), 0);
    EXPECT_EQ(toolkit.controlHandle(nowhere, 201), nullptr);
    // The images of a preview window that was never opened are null, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(toolkit.backingImage(ui::PreviewWindow), nullptr);
    EXPECT_EQ(toolkit.drawnImage(ui::PreviewWindow), nullptr);
}

TEST(WindowToolkitTest, ScrollBarActionsBecomeRecordsOfTheirKind)
{
    WindowToolkit toolkit;
    toolkit.openDialogWindow(3, 0, 0, 200, 200, "t", ui::frame::Caption, 18, "times new roman");
    // Style 0 gives a horizontal bar, ScrollBarVertical a vertical one. The direction decides
    // between the Left/Right and the Up/Down kinds of records. Number 3 is the window addressed as
    // PrintDialogWindow from here on.
    toolkit.addControl("", 401, ui::ControlClass::ScrollBar, 0, 0, 0, 100, 20);
    toolkit.addControl("", 402, ui::ControlClass::ScrollBar, ui::style::ScrollBarVertical, 0, 30,
                       20, 90);
    toolkit.endDialogWindow();
    // The range is set before the position, because Qt clamps a scroll bar's value to its current
    // range. Position 20 leaves the vertical bar room to move both ways.
    toolkit.setScrollRange(ui::PrintDialogWindow, 401, 1, 50);
    toolkit.setScrollRange(ui::PrintDialogWindow, 402, 1, 50);
    toolkit.setScrollPosition(ui::PrintDialogWindow, 402, 20);

    auto* horizontal = qobject_cast<QScrollBar*>(toolkit.controlHandle(ui::PrintDialogWindow, 401));
    auto* vertical = qobject_cast<QScrollBar*>(toolkit.controlHandle(ui::PrintDialogWindow, 402));
    struct Case {
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        ui::EventKind kind;
    };
    // Single steps map to Line kinds and page steps to Page kinds. Jumps to either end stand for
    // dragging the thumb and map to the Thumb kinds.
    const Case cases[] = {
        {vertical, QAbstractSlider::SliderSingleStepSub, ui::EventKind::LineUp},
        {vertical, QAbstractSlider::SliderSingleStepAdd, ui::EventKind::LineDown},
        {horizontal, QAbstractSlider::SliderSingleStepSub, ui::EventKind::LineLeft},
        {horizontal, QAbstractSlider::SliderSingleStepAdd, ui::EventKind::LineRight},
        {vertical, QAbstractSlider::SliderPageStepSub, ui::EventKind::PageUp},
        {vertical, QAbstractSlider::SliderPageStepAdd, ui::EventKind::PageDown},
        {horizontal, QAbstractSlider::SliderPageStepSub, ui::EventKind::PageLeft},
        {horizontal, QAbstractSlider::SliderPageStepAdd, ui::EventKind::PageRight},
        {vertical, QAbstractSlider::SliderToMaximum, ui::EventKind::ThumbVertical},
        {horizontal, QAbstractSlider::SliderToMinimum, ui::EventKind::ThumbHorizontal},
    };
    for (const Case& c : cases) {
        // triggerAction works synchronously, so the record can be polled at once without running
        // the event loop.
        c.bar->triggerAction(c.action);
        const ui::EventRecord record = toolkit.pollEvent();
        EXPECT_EQ(record.kind, c.kind) << int(c.kind);
        EXPECT_EQ(record.window, ui::PrintDialogWindow);
        EXPECT_EQ(record.controlId, c.bar == horizontal ? 401 : 402);
        // One action must leave exactly one record; a second one, say from the changed value,
        // would still be waiting here.
        EXPECT_FALSE(toolkit.hasPendingEvent());
    }
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    // A thumb record also carries the position reached, here the upper end of the range 1 to 50.
    EXPECT_EQ(toolkit.pollEvent().thumbPosition, 50);
}

TEST(WindowToolkitTest, ClosedWindowTakesItsWaitingRecordsAlong)
{
    WindowToolkit toolkit;
    toolkit.openDialogWindow(6, 0, 0, 200, 200, "t", ui::frame::Caption, 18, "times new roman");
    toolkit.addControl("Ok", 301, ui::ControlClass::Button, ui::style::PushButton, 0, 0, 50, 20);
    toolkit.endDialogWindow();
    toolkit.showWindow(ui::SettingsDialogWindow);
    QTest::mouseClick(toolkit.controlHandle(ui::SettingsDialogWindow, 301), Qt::LeftButton);
    // Makes sure that the click did leave a record; otherwise the empty queue after closing would
    // prove nothing.
    ASSERT_TRUE(toolkit.hasPendingEvent());
    toolkit.closeWindow(ui::SettingsDialogWindow);
    EXPECT_FALSE(toolkit.hasPendingEvent());
    // Polling an empty queue does not wait but returns a record of kind None.
    EXPECT_EQ(toolkit.pollEvent().kind, ui::EventKind::None);
}

TEST(WindowToolkitTest, OuterSizeHoldsWhenTheFrameIsKnownOnlyAfterShowing)
{
    // On X11 the window manager frames a window after it has been mapped, so the fit made
    // while showing it sees no frame yet. Here the fit runs before the offscreen platform
    // adds its frame on showing, which is the same order of events.
    struct Case {
        const char* name;
        ui::WindowId id;
        QRect outer;
    };
    // Both ways of opening a window are covered, a dialog of fixed size and a plain window with a
    // sizing frame. The rectangles are outer sizes, frame included.
    const Case cases[] = {
        {"fixed dialog", ui::PrintDialogWindow, QRect(30, 40, 449, 315)},
        {"sizeable plain window", ui::PreviewWindow, QRect(10, 10, 540, 400)},
    };
    for (const Case& c : cases) {
        WindowToolkit toolkit;
        const unsigned frame = ui::frame::Caption | ui::frame::SystemMenu;
        if (c.id.windowClass == ui::WindowClass::Dialog) {
            toolkit.openDialogWindow(c.id.number, c.outer.x(), c.outer.y(), c.outer.width(),
                                     c.outer.height(), "t", frame, 16, "times new roman");
            toolkit.endDialogWindow();
        } else {
            toolkit.openPlainWindow(c.id.number, c.outer.x(), c.outer.y(), c.outer.width(),
                                    c.outer.height(), frame | ui::frame::SizingFrame);
        }
        auto* window = static_cast<ui::ToolkitWindow*>(toolkit.windowHandle(c.id));
        // Called while the window is still hidden, when outer and inner size are the same. show()
        // is then called directly on the widget instead of through the toolkit's showWindow.
        window->fitToOuterSize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << c.name;
        // Handles what is still queued after the window was exposed, so that a correction of the
        // size made in response to the frame can take effect before measuring.
        QCoreApplication::processEvents();

        // Without a frame both rectangles would be equal and the size check below would pass
        // without testing anything.
        ASSERT_NE(window->frameGeometry(), window->geometry()) << c.name << ": no frame to fit";
        EXPECT_EQ(window->frameGeometry(), c.outer) << c.name;
    }
}

// Processes events until `done` or two seconds have passed.
template <typename Done>
bool settle(Done done)
{
    // The condition is tested before the first wait, so a state already reached costs no time. It
    // is tested once more at the end, so that a change during the last wait still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QTest::qWait(10);
    }
    return done();
}

// A window manager that makes a fixed window full screen or maximises it announces the
// state, takes the frame away and moves the window; the offscreen platform does the same.
// The window comes back to its place and size, also when the manager moves it once more
// after announcing the state. A window with a maximise box may be maximised.
TEST(WindowToolkitTest, FixedWindowsStayWhereTheyAreWhateverStateIsAskedFor)
{
    const unsigned frame = ui::frame::Caption | ui::frame::SystemMenu;
    // `kept` tells whether the requested state may remain. That is so only in the last case, where
    // extraFrame adds the maximise box.
    const struct {
        const char* name;
        Qt::WindowState state;
        unsigned extraFrame;
        bool kept;
    } cases[] = {
        {"full screen", Qt::WindowFullScreen, 0, false},
        {"maximised", Qt::WindowMaximized, 0, false},
        {"minimised", Qt::WindowMinimized, 0, false},
        {"maximised with a maximise box", Qt::WindowMaximized, ui::frame::MaximizeBox, true},
    };
    for (const auto& c : cases) {
        WindowToolkit toolkit;
        toolkit.openDialogWindow(1, 30, 40, 449, 315, "t", frame | c.extraFrame, 16,
                                 "times new roman");
        toolkit.endDialogWindow();
        toolkit.showWindow(ui::MainWindow);
        QWidget* window = toolkit.windowHandle(ui::MainWindow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << c.name;
        // The window must first have reached its framed position. Otherwise a late move from the
        // showing could mix with the one made below.
        ASSERT_TRUE(settle([&] { return window->frameGeometry() == QRect(30, 40, 449, 315); }))
            << c.name;

        // Plays the part of the window manager: first the state is set, then the window is moved
        // once more, to a place outside its own.
        window->setWindowState(c.state);
        window->move(-1, -20);
        if (c.kept) {
            // The result is not used, because the expectation below reports a timeout with the
            // actual state. Place and size are not compared here, since a maximised window may
            // leave them.
            settle([&] { return window->windowState() == c.state; });
            EXPECT_EQ(window->windowState(), c.state) << c.name;
            continue;
        }
        // Both conditions have to hold at the same moment, as the state may be back before the
        // place and size are. After a timeout the two expectations show which of them is missing.
        settle([&] {
            return window->windowState() == Qt::WindowNoState &&
                   window->frameGeometry() == QRect(30, 40, 449, 315);
        });
        EXPECT_EQ(window->windowState(), Qt::WindowNoState) << c.name;
        EXPECT_EQ(window->frameGeometry(), QRect(30, 40, 449, 315)) << c.name;
    }
}

}  // namespace
}  // namespace ui_test
