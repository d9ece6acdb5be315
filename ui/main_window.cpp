/*
 * Builds the main window at fixed pixel positions and copies between its controls and the calendar
 * document. Control ids are a base plus the slot or layout number, so the copy loops compute them
 * and need no table. buildMainWindow has to run before the other functions, which address the
 * controls by id. Each copy covers all the slots and overwrites its target: read the window before
 * using the document, and write it back after changing the document, or one side's changes are
 * lost.
 */
#include "ui/main_window.h"

#include "core/number_text.h"
#include "ui/picture_fields.h"
#include "ui/session.h"

#include <array>
#include <string_view>

namespace ui {

namespace {

// Shared by all the labels, which are not addressed again after they are created.
constexpr int StaticId = -1;
constexpr std::uint32_t LineEditStyle = style::TabStop | style::EditAutoHScroll;
constexpr std::uint32_t YearEditStyle = style::TabStop | style::EditRight;
constexpr std::uint32_t DayInfoEditStyle = style::TabStop | style::Border | style::VerticalScroll |
                                           style::EditMultiLine | style::EditAutoVScroll;
// Slots 1 to 12 are the picture paths of the months, 13 to 16 the year, day info, headline and
// bottom text.
constexpr int LastSlotEdit = 16;
// Highest layout number with a button. Loops up to it also pass numbers that have none: 5 to 7,
// and 8 to 10 outside the planner edition.
constexpr int LastLayoutChoice = 10;

constexpr std::array<std::string_view, 12> MonthLabels = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

void addLayoutChoices(WindowToolkit& toolkit, document::Edition edition)
{
    // The layout number goes into the control id, which is how readDocumentFromWindow gets it
    // back: layout 9 becomes id 359.
    const auto choice = [&toolkit](const char* text, int layout, int x, int y) {
        toolkit.addControl(text, FirstLayoutChoiceId + layout, ControlClass::Button,
                           style::AutoRadioButton, x, y, 300, 25);
    };
    choice("Wandhalbjahreskalender A4 - 2 Seiten", 1, 10, 40);
    choice("Tischhalbjahreskalender A5 - klappbar", 2, 10, 70);
    choice("Taschenkalender ohne Tagesinfos", 3, 10, 100);
    choice("Monatskalender mit Bildern 12 Seiten", 4, 10, 130);
    // The edition is looked at only while the window is built; a later change would not add or
    // remove choices.
    if (edition != document::Edition::Planner) return;
    choice("Terminplaner - Woche/Seite", 8, 340, 40);
    choice("Terminplaner - 4 Tage/Seite", 9, 340, 70);
    choice("Terminplaner - 1 Tag/Seite", 10, 340, 100);
}

void addButtons(WindowToolkit& toolkit)
{
    const auto button = [&toolkit](const char* text, int id, int x, int width) {
        toolkit.addControl(text, id, ControlClass::Button, style::PushButton, x, 410, width, 30);
    };
    button("Laden", LoadButton, 10, 87);
    button("Speichern", SaveButton, 100, 87);
    button("Drucken", PrintButton, 190, 87);
    button("Anzeige", PreviewButton, 370, 87);
    button("Optionen", OptionsButton, 460, 87);
    button("Ende", EndButton, 550, 70);
}

void addPicturePaths(WindowToolkit& toolkit)
{
    for (int m = 1; m <= 12; ++m) {
        const int x = m <= 6 ? 330 : 485;
        // Two columns of six rows, 30 pixels apart. August (m = 8) is in the right column at x =
        // 485, and (8 - 1) % 6 = 1 puts it in the second row at y = 250; its edit follows at x =
        // 520 on the same row.
        const int y = 220 + 30 * ((m - 1) % 6);
        toolkit.addControl(std::string(MonthLabels[std::size_t(m - 1)]), StaticId,
                           ControlClass::Static, 0, x, y, 35, 25);
    }
    for (int m = 1; m <= 12; ++m) {
        const int x = m <= 6 ? 365 : 520;
        const int y = 220 + 30 * ((m - 1) % 6);
        toolkit.addControl("Text", picturePathEdit(m), ControlClass::Edit, LineEditStyle, x, y, 100,
                           20);
    }
}

}  // namespace

void buildMainWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    // 319 is half the window width of 638, and 239 half the height of 479, rounded down. On a
    // screen 1920 wide, x is 960 - 319 = 641, which leaves 641 pixels on the right as well.
    const int x = session.screenWidth / 2 - 319;
    const int y = session.screenHeight / 2 - 239;
    toolkit.openDialogWindow(MainWindow.number, x, y, 638, 479, mainWindowTitle(session.document),
                             frame::Caption, 18, std::string(document::DefaultFontFace));
    toolkit.addControl("BMP-Bildpfade für Monatskalender:", StaticId, ControlClass::Static, 0, 330,
                       190, 360, 20);
    addLayoutChoices(toolkit, session.document.edition());
    addButtons(toolkit);
    toolkit.addControl("Kalenderjahr:", StaticId, ControlClass::Static, 0, 10, 10, 100, 20);
    addPicturePaths(toolkit);
    toolkit.addControl("Text", HeadlineEdit, ControlClass::Edit, LineEditStyle, 340, 10, 240, 20);
    toolkit.addControl("Text unten", StaticId, ControlClass::Static, 0, 10, 190, 90, 20);
    toolkit.addControl("Text", BottomTextEdit, ControlClass::Edit, LineEditStyle, 110, 190, 200,
                       20);
    toolkit.addControl("Überschrift:", StaticId, ControlClass::Static, 0, 240, 10, 90, 20);
    toolkit.addControl("Tagesinfo: tag. monat info  (Strg Return)", StaticId, ControlClass::Static,
                       0, 10, 220, 310, 25);
    toolkit.addControl("Text", DayInfoEdit, ControlClass::Edit, DayInfoEditStyle, 10, 250, 310,
                       140);
    toolkit.addControl("Text", CalendarYearEdit, ControlClass::Edit, YearEditStyle, 120, 10, 40,
                       20);
    toolkit.endDialogWindow();
    toolkit.addContextMenuEntry(MainWindow, FirstSlotEditId + document::DayInfoTextSlot,
                                "Geburtstage importieren …", ImportBirthdaysCommand);
    // Comes after the controls are created, because it looks up each picture path edit by id to
    // install its filter and passes over those it does not find.
    attachPictureFields(session);
}

void showMainWindow(Session& session)
{
    session.toolkit.showWindow(MainWindow);
    session.toolkit.setBackground(MainWindow, QColor(192, 192, 192));
}

void writeDocumentToWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    const document::CalendarDocument& doc = session.document;
    for (int n = 1; n <= LastSlotEdit; ++n)
        toolkit.writeControlText(MainWindow, FirstSlotEditId + n, doc.slot(n));
    // Compared as a number and not as text, so a value such as 4.5 equals no k and leaves all the
    // choices cleared.
    const double layout = core::numberFromText(doc.layoutNumberText());
    for (int k = 1; k <= LastLayoutChoice; ++k)
        toolkit.setCheck(MainWindow, FirstLayoutChoiceId + k, layout == k);
    // Has to follow the loop, which sets or clears every choice. The document itself stays empty
    // here, but the next readDocumentFromWindow finds choice 1 set and stores layout 1.
    if (doc.layoutNumberText().empty()) toolkit.setCheck(MainWindow, FirstLayoutChoiceId + 1, true);
}

void readDocumentFromWindow(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    document::CalendarDocument& doc = session.document;
    for (int n = 1; n <= LastSlotEdit; ++n)
        doc.setSlot(n, toolkit.readControlText(MainWindow, FirstSlotEditId + n));
    // The slot is written only for a choice that is set, so a layout number without a button
    // survives the round trip through the window.
    for (int k = 1; k <= LastLayoutChoice; ++k) {
        if (toolkit.isChecked(MainWindow, FirstLayoutChoiceId + k))
            doc.setSlot(document::LayoutNumberTextSlot, core::textFromNumber(k));
    }
}

}  // namespace ui
