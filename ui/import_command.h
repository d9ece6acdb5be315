#pragma once
// "Geburtstage importieren …" in the day-info field's context menu: birthdays,
// anniversaries and yearly events from an address book or calendar file become
// day-info lines.
namespace ui {

struct Session;

// Takes the main window into the document, asks for a .vcf or .ics file, adds its lines
// to the day-info text, shows the document again and says in an alert how many lines
// were added, how many were already there, which entries were skipped or changed to fit
// the file and which added lines will not print. A file that cannot be read, or an import
// whose result the calendar file could not hold, is reported and changes nothing.
// Nothing is saved: "Speichern" does that.
void importBirthdays(Session& session);

}  // namespace ui
