// "Geburtstage importieren …" in the context menu of the day-info field.
#include "ui_fixture.h"

#include "ui/main_window.h"
#include "ui/toolkit_widgets.h"

#include <QAction>
#include <QMenu>

namespace ui_test {
namespace {

using ui::DayInfoEdit;
using ui::MainWindow;

// Runs the birthday import from the day-info field's own context menu and checks the field and the
// alerts afterwards. Each test writes an import file into dir(), types what the field holds
// beforehand, queues the file selector's answer and only then calls chooseImport(), since the
// selector opens during that call. The results are read back from the controls with text() and
// from answers, which records file requests and alerts. Two tests import lines into the field, and
// two expect it to stay exactly as typed.
class ImportCommandTest : public StartedUiTest {
protected:
    // Chooses the entry from the field's context menu, as the right mouse button shows it.
    void chooseImport()
    {
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        auto* edit = dynamic_cast<ui::LineBreakEdit*>(control(MainWindow, DayInfoEdit));
        ASSERT_NE(edit, nullptr);
        // The menu is deleted when the helper returns, so `entry`, taken from its action list,
        // must not be used after that.
        std::unique_ptr<QMenu> menu(edit->contextMenu());
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8("Geburtstage importieren …")) entry = action;
        ASSERT_NE(entry, nullptr);
        // The standard entries (copy, paste, ...) stay in the menu.
        EXPECT_GT(menu->actions().size(), 3);
        entry->trigger();
        // Runs work the trigger only queued, so the checks after chooseImport() see its result
        // too.
        application().processPendingEvents();
    }
};

TEST_F(ImportCommandTest, AddsTheLinesToTheFieldAndSaysWhatItDid)
{
    // One card for each outcome: Karl gives the line typed below and counts as present, Anna has
    // no year and is added without one, Ohne has no readable date and is skipped. The temporary
    // stream closes at the end of the statement, so the file is complete before the import.
    std::ofstream(dir() / "adressen.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karl\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:--12-24\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ohne\r\nBDAY:unbekannt\r\nEND:VCARD\r\n";
    type(MainWindow, DayInfoEdit, "3.4. Geburtstag Karl (1950)");
    type(MainWindow, ui::HeadlineEdit, "getippt");
    answers.answerNextFileSelect(path("adressen.vcf"));
    chooseImport();

    ASSERT_EQ(answers.fileRequests().size(), 1u);
    EXPECT_EQ(answers.fileRequests()[0].pattern, "*.vcf *.ics");
    EXPECT_EQ(text(MainWindow, DayInfoEdit),
              "3.4. Geburtstag Karl (1950)\r\n24.12. Geburtstag Anna");
    EXPECT_EQ(text(MainWindow, ui::HeadlineEdit), "getippt");  // the rest of the window is kept
    EXPECT_EQ(alertTexts(),
              std::vector<std::string>{
                  "1 Tagesinfo hinzugefügt, 1 war schon vorhanden, 1 Eintrag übersprungen.|"
                  "Übersprungen:|  Geburtstag Ohne: „unbekannt“ ist kein Datum mit Tag und Monat"});
}

// The windows show the same report as the command line, with the entries that will not
// print because the user's own line on their day comes first.
TEST_F(ImportCommandTest, TheReportNamesTheEntriesThatWillNotPrint)
{
    std::ofstream(dir() / "adressen.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:--01-03\r\nEND:VCARD\r\n";
    type(MainWindow, DayInfoEdit, "03.01. Geburtstag Oma Hilde");
    answers.answerNextFileSelect(path("adressen.vcf"));
    chooseImport();
    EXPECT_EQ(text(MainWindow, DayInfoEdit),
              "03.01. Geburtstag Oma Hilde\r\n03.01. Geburtstag Anna");
    // Zero takes the plural forms ("0 waren", "0 Einträge"), where the counts of 1 above have
    // "war" and "Eintrag".
    EXPECT_EQ(alertTexts(),
              std::vector<std::string>{
                  "1 Tagesinfo hinzugefügt, 0 waren schon vorhanden, 0 Einträge übersprungen.|"
                  "Nicht gedruckt (an jedem Tag wird nur die erste Tagesinfo gedruckt):|"
                  "  „Geburtstag Anna“ am 3.1. wird nicht gedruckt, weil dort schon „Geburtstag "
                  "Oma Hilde“ steht"});
}

TEST_F(ImportCommandTest, AnImportTheCalendarFileCouldNotHoldChangesNothing)
{
    // The name alone is 1100 * 1024 = 1,126,400 bytes. The date is the one Anna's card is accepted
    // with above, so the refusal comes from the size.
    std::ofstream(dir() / "adressen.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" << std::string(1100 * 1024, 'a')
        << "\r\nBDAY:--01-03\r\nEND:VCARD\r\n";
    type(MainWindow, DayInfoEdit, "1.1. Neujahr");
    answers.answerNextFileSelect(path("adressen.vcf"));
    chooseImport();
    EXPECT_EQ(text(MainWindow, DayInfoEdit), "1.1. Neujahr");
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("Die Einträge wurden nicht übernommen"),
              std::string::npos);
}

TEST_F(ImportCommandTest, AFileThatCannotBeUsedChangesNothing)
{
    std::ofstream(dir() / "notizen.ics", std::ios::binary) << "Einkaufsliste\n";
    type(MainWindow, DayInfoEdit, "1.1. Neujahr");
    answers.answerNextFileSelect(path("notizen.ics"));
    chooseImport();
    EXPECT_EQ(text(MainWindow, DayInfoEdit), "1.1. Neujahr");
    ASSERT_EQ(answers.alerts().size(), 1u);
    EXPECT_NE(answers.alerts()[0].text.find("weder ein Adressbuch"), std::string::npos);

    // Drops the alert of the first attempt; otherwise the check for no alerts would fail although
    // cancelling raised none.
    answers.forget();
    answers.answerNextFileSelect("");  // cancelled
    chooseImport();
    EXPECT_EQ(text(MainWindow, DayInfoEdit), "1.1. Neujahr");
    EXPECT_TRUE(answers.alerts().empty());
}

}  // namespace
}  // namespace ui_test
