/*
 * Builds the printer settings dialog and carries its values to and from the document. Opening
 * creates the controls, fills them from the document and then places the scroll bars. Texts and
 * check marks stay in the controls until the dialog is read, which happens on a scroll step, on
 * "Abbruch" and in the print command. The alignments go the other way: a scroll step changes them
 * in the document at once, and the labels and bars are redrawn from there.
 */
#include "ui/print_dialog.h"

#include "core/number_text.h"
#include "document/calendar_document.h"
#include "ui/print_commands.h"
#include "ui/print_status.h"
#include "ui/session.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int StaticId = -1;
constexpr std::uint32_t EditStyle = style::TabStop | style::EditAutoHScroll;
constexpr std::uint32_t CheckBoxStyle = style::TabStop | style::AutoCheckBox;

// Paper size controls in the free strip between the alignment captions and the status line; only
// the planner edition gets them.
void addPlannerFormatControls(WindowToolkit& toolkit)
{
    toolkit.addControl("Format DIN A4", StandardFormatChoice, ControlClass::Button,
                       style::AutoRadioButton, 20, 90, 300, 25);
    toolkit.addControl("eigenes Format", CustomFormatChoice, ControlClass::Button,
                       style::AutoRadioButton, 20, 120, 125, 25);
    toolkit.addControl("", CustomWidthEdit, ControlClass::Edit, EditStyle, 150, 120, 30, 20);
    toolkit.addControl("*", FormatTimesLabel, ControlClass::Static, 0, 190, 120, 12, 20);
    toolkit.addControl("", CustomHeightEdit, ControlClass::Edit, EditStyle, 210, 120, 30, 20);
    toolkit.addControl("mm", FormatUnitLabel, ControlClass::Static, 0, 250, 120, 50, 20);
}

// The add calls name no window: the controls go to the dialog being built, so this has to run
// between opening and ending it.
void addControls(WindowToolkit& toolkit, document::Edition edition)
{
    toolkit.addControl("", HorizontalAlignmentBar, ControlClass::ScrollBar, 0, 250, 20, 100, 20);
    toolkit.addControl("Horizontale Ausrichtung", HorizontalCaption, ControlClass::Static, 0, 80,
                       20, 170, 30);
    toolkit.addControl("Vertikale Ausrichtung", VerticalCaption, ControlClass::Static, 0, 180, 50,
                       170, 30);
    if (edition == document::Edition::Planner) addPlannerFormatControls(toolkit);
    toolkit.addControl("", VerticalAlignmentBar, ControlClass::ScrollBar, style::ScrollBarVertical,
                       330, 40, 20, 90);
    toolkit.addControl("10 mm", HorizontalLabel, ControlClass::Static, 0, 365, 20, 50, 20);
    toolkit.addControl("10 mm", VerticalLabel, ControlClass::Static, 0, 365, 80, 50, 20);
    // The three buttons share one row and size; only text, id and left edge differ.
    const auto button = [&toolkit](const char* text, int id, int x) {
        toolkit.addControl(text, id, ControlClass::Button, style::PushButton, x, 250, 110, 30);
    };
    button("Testeck 2*2cm", TestCornerButton, 20);
    button("Abbruch", PrintCancelButton, 160);
    button("Ok", PrintOkButton, 300);
    // Starts empty; it is not among the controls that filling or reading the dialog touches.
    toolkit.addControl("", StatusLineId, ControlClass::Static, 0, 20, 150, 220, 30);
    toolkit.addControl("Seitenanzahl", CopiesCaption, ControlClass::Static, 0, 20, 190, 80, 30);
    toolkit.addControl("", CopiesEdit, ControlClass::Edit, EditStyle, 100, 190, 60, 20);
    toolkit.addControl("Farbdruck", ColourBox, ControlClass::Button, CheckBoxStyle, 290, 160, 180,
                       20);
    toolkit.addControl("Feiertage drucken", HolidayPrintBox, ControlClass::Button, CheckBoxStyle,
                       290, 190, 180, 20);
    toolkit.addControl("Biorhythmus einbinden", BiorhythmBox, ControlClass::Button, CheckBoxStyle,
                       290, 220, 180, 20);
    toolkit.addControl("Geburtstag", BirthdayCaption, ControlClass::Static, 0, 20, 220, 70, 30);
    toolkit.addControl("", BirthDayEdit, ControlClass::Edit, EditStyle, 100, 220, 20, 20);
    toolkit.addControl("Monat", BirthMonthCaption, ControlClass::Static, 0, 130, 220, 40, 30);
    toolkit.addControl("", BirthMonthEdit, ControlClass::Edit, EditStyle, 180, 220, 20, 20);
    toolkit.addControl("Jahr", BirthYearCaption, ControlClass::Static, 0, 210, 220, 35, 30);
    toolkit.addControl("", BirthYearEdit, ControlClass::Edit, EditStyle, 242, 220, 35, 20);
}

// The alignment as a scroll position: whole numbers, as the scroll bar holds them.
int wholePosition(double value)
{
    // NaN and infinity have no integer value, and converting them would be undefined behaviour.
    if (!std::isfinite(value)) return 0;
    // The clamp keeps the value within what a 32-bit int can hold before the cast; the fraction is
    // cut off, so 12.7 becomes 12.
    return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

// An alignment of 25 means no shift: 30 reads as 5 mm, and the lowest value, 1, as -24 mm.
std::string offsetLabel(double alignment)
{
    return core::textFromNumber(alignment - 25) + " mm";
}

// The document keeps its switches as these words, not as booleans.
std::string switchText(bool on)
{
    return on ? "an" : "aus";
}

}  // namespace

void openPrintDialog(Session& session)
{
    WindowToolkit& toolkit = session.toolkit;
    document::CalendarDocument& doc = session.document;
    // Centres the dialog by taking off about half its size of 449 by 315: on a screen 1920 wide
    // the left edge is 960 - 225 = 735.
    toolkit.openDialogWindow(PrintDialogWindow.number, session.screenWidth / 2 - 225,
                             session.screenHeight / 2 - 157, 449, 315, "Druckereinstellung",
                             frame::Caption, DialogFontHeight,
                             std::string(document::DefaultFontFace), MainWindow);
    addControls(toolkit, doc.edition());
    toolkit.endDialogWindow();
    toolkit.showWindow(PrintDialogWindow);
    toolkit.setBackground(PrintDialogWindow, QColor(192, 192, 192));
    // Covers texts and check marks only; the scroll bars need their range and position set
    // separately below.
    fillPrintDialog(toolkit, doc);
    const int rangeMax = wholePosition(document::CalendarDocument::AlignmentRangeMax);
    toolkit.setScrollRange(PrintDialogWindow, HorizontalAlignmentBar, 1, rangeMax);
    toolkit.setScrollPosition(PrintDialogWindow, HorizontalAlignmentBar,
                              wholePosition(doc.horizontalAlignment));
    toolkit.setScrollRange(PrintDialogWindow, VerticalAlignmentBar, 1, rangeMax);
    toolkit.setScrollPosition(PrintDialogWindow, VerticalAlignmentBar,
                              wholePosition(doc.verticalAlignment));
}

// Leaves the scroll bars alone, so whoever changes an alignment has to move its bar as well.
void fillPrintDialog(WindowToolkit& toolkit, const document::CalendarDocument& doc)
{
    const WindowId w = PrintDialogWindow;
    toolkit.writeControlText(w, HorizontalLabel, offsetLabel(doc.horizontalAlignment));
    toolkit.writeControlText(w, VerticalLabel, offsetLabel(doc.verticalAlignment));
    toolkit.writeControlText(w, CopiesEdit, doc.pageCountText);
    toolkit.setCheck(w, ColourBox, doc.colourPrint());
    toolkit.setCheck(w, HolidayPrintBox, doc.holidayPrint());
    toolkit.setCheck(w, BiorhythmBox, doc.biorhythm());
    toolkit.writeControlText(w, BirthDayEdit, doc.slot(document::BirthdayDaySlot));
    toolkit.writeControlText(w, BirthMonthEdit, doc.slot(document::BirthdayMonthSlot));
    toolkit.writeControlText(w, BirthYearEdit, doc.slot(document::BirthdayYearSlot));
    // Layout numbers from 8 up are offered as A5, those up to 7 as A4; only the label of the
    // standard choice depends on it.
    const bool a5 = core::numberFromText(doc.layoutNumberText()) > 7;
    toolkit.writeControlText(w, StandardFormatChoice, a5 ? "Format DIN A5" : "Format DIN A4");
    toolkit.setCheck(w, StandardFormatChoice, !doc.customPageFormat());
    toolkit.setCheck(w, CustomFormatChoice, doc.customPageFormat());
    toolkit.writeControlText(w, CustomWidthEdit, doc.slot(document::CustomPageWidthSlot));
    toolkit.writeControlText(w, CustomHeightEdit, doc.slot(document::CustomPageHeightSlot));
}

// The alignments are not read here, since stepAlignment stores them itself and their labels are
// output only.
void readPrintDialog(WindowToolkit& toolkit, document::CalendarDocument& doc)
{
    const WindowId w = PrintDialogWindow;
    // The print command calls this whether or not the dialog is open; a closed one must leave the
    // document's values as they are.
    if (!toolkit.windowExists(w)) return;
    doc.pageCountText = toolkit.readControlText(w, CopiesEdit);
    doc.colourPrintSwitch = switchText(toolkit.isChecked(w, ColourBox));
    doc.holidayPrintSwitch = switchText(toolkit.isChecked(w, HolidayPrintBox));
    doc.setSlot(document::BiorhythmSwitchSlot, switchText(toolkit.isChecked(w, BiorhythmBox)));
    doc.setSlot(document::BirthdayDaySlot, toolkit.readControlText(w, BirthDayEdit));
    doc.setSlot(document::BirthdayMonthSlot, toolkit.readControlText(w, BirthMonthEdit));
    doc.setSlot(document::BirthdayYearSlot, toolkit.readControlText(w, BirthYearEdit));
    // This slot has its own pair of words: "eigen" for the custom size and "an" for the standard
    // one.
    doc.setSlot(document::PageFormatChoiceSlot,
                toolkit.isChecked(w, CustomFormatChoice) ? "eigen" : "an");
    if (toolkit.controlHandle(w, CustomWidthEdit))
        doc.setSlot(document::CustomPageWidthSlot, toolkit.readControlText(w, CustomWidthEdit));
    if (toolkit.controlHandle(w, CustomHeightEdit))
        doc.setSlot(document::CustomPageHeightSlot, toolkit.readControlText(w, CustomHeightEdit));
}

void stepAlignment(Session& session, Orientation axis, const EventRecord& record)
{
    document::CalendarDocument& doc = session.document;
    // Has to come first: the refill at the end writes each field from the document and would
    // otherwise wipe out what was typed since the last read.
    readPrintDialog(session.toolkit, doc);
    // A reference into the document, so the assignment after the clamping is what stores the new
    // alignment.
    double& alignment =
        axis == Orientation::Horizontal ? doc.horizontalAlignment : doc.verticalAlignment;
    double value = alignment;
    switch (record.kind) {
    // Up and left lower the value, down and right raise it; the axis argument alone decides which
    // alignment is meant.
    case EventKind::LineUp:
    case EventKind::LineLeft: value -= 1; break;
    case EventKind::LineDown:
    case EventKind::LineRight: value += 1; break;
    case EventKind::PageUp:
    case EventKind::PageLeft: value -= 10; break;
    case EventKind::PageDown:
    case EventKind::PageRight: value += 10; break;
    case EventKind::ThumbVertical:
    case EventKind::ThumbHorizontal: value = record.thumbPosition; break;
    // Other kinds add no step, but the value is still clamped, stored and shown again.
    default: break;
    }
    // Steps stop at the ends: 45 plus a page of 10 gives the maximum of 50, and 5 minus 10 gives
    // 1.
    value = std::min(value, document::CalendarDocument::AlignmentRangeMax);
    value = std::max(value, 1.0);
    alignment = value;
    const int bar = axis == Orientation::Horizontal ? HorizontalAlignmentBar : VerticalAlignmentBar;
    // The document keeps a fraction that the bar cannot show: 12.5 stepped up is stored as 13.5
    // with the bar at 13.
    session.toolkit.setScrollPosition(PrintDialogWindow, bar, wholePosition(value));
    // Brings the millimetre labels in line with the new alignment.
    fillPrintDialog(session.toolkit, doc);
}

void handlePrintDialogCommand(Session& session, int controlId)
{
    switch (controlId) {
    // Needs no read of the dialog for the alignment, which each scroll step has already stored.
    case TestCornerButton: printTestCornerCommand(session); break;
    case PrintCancelButton:
        // Must come before the close, because reading does nothing once the window is gone.
        readPrintDialog(session.toolkit, session.document);
        session.toolkit.closeWindow(PrintDialogWindow);
        break;
    case PrintOkButton: printCommand(session); break;
    default: break;
    }
}

}  // namespace ui
