#pragma once
// The print run of the print dialog's "Ok" and the test corner of its "Testeck" button,
// with the alerts that tell the user how a run ended.
namespace ui {

struct Session;

inline constexpr char SecondSideText[] = "Bitte die zweite Blattseite des Kalenders einlegen!";

// Reads the main window and the print dialog into the document and prints: the wall
// calendar as two sheets with the second-side alert between them, any other layout
// once; an open preview is closed before the last run. A failed run ends with an
// alert giving the reason; a run that went to files says where they are.
void printCommand(Session& session);
// The one-page alignment test with the current alignment.
void printTestCornerCommand(Session& session);

}  // namespace ui
