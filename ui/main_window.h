#pragma once
// The main window (dialog window 1): its controls, and the copying between them and the
// calendar document.
#include <string>

namespace ui {

struct Session;

// Control identifiers: edit 200 + n shows document slot n (n = 1..16); layout choice
// 350 + k stands for layout number k.
inline constexpr int FirstSlotEditId = 200;
inline constexpr int FirstLayoutChoiceId = 350;
// The edits of the four text slots (13..16).
inline constexpr int CalendarYearEdit = 213;
inline constexpr int DayInfoEdit = 214;
inline constexpr int HeadlineEdit = 215;
inline constexpr int BottomTextEdit = 216;
// The edit of month `month` (1..12)'s picture path and the choice of layout `layout`.
constexpr int picturePathEdit(int month)
{
    return FirstSlotEditId + month;
}
constexpr int layoutChoice(int layout)
{
    return FirstLayoutChoiceId + layout;
}
enum MainButton : int {
    LoadButton = 301,
    SaveButton = 302,
    PrintButton = 303,
    EndButton = 305,
    PreviewButton = 306,
    OptionsButton = 307,
};
// The day-info field's context menu entry "Geburtstage importieren …".
inline constexpr int ImportBirthdaysCommand = 320;

// Opens window 1 centred on the screen with all its controls, in creation order; the
// three planner choices only in the planner edition. Not shown yet.
void buildMainWindow(Session& session);
// Shows window 1 with the focus on its first Tab stop and the grey background.
void showMainWindow(Session& session);
// Edits 201..216 from slots 1..16; the choice of the layout number set, the others
// cleared; choice 351 set when the layout number is empty.
void writeDocumentToWindow(Session& session);
// Slots 1..16 from edits 201..216; the layout number from the set choice, unchanged
// when none is set (a loaded "5" or "4.5" stays).
void readDocumentFromWindow(Session& session);

}  // namespace ui
