// The exchange commands and the check before printing, run as a user runs them.
#include "program_run_fixture.h"

#include <map>
#include <set>

namespace app_test {

namespace {

const std::string Morvanta = MORVANTA_PATH;
const std::string Example = EXAMPLE_CALENDAR;
const std::string ReadIcs = std::string("/usr/bin/python3 '") + READ_ICS_SCRIPT + "'";

void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

const char AddressBook[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Karl Müller\r\nBDAY:1950-04-03\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen\r\nBDAY:-"
    "-0709\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ohne Datum\r\nBDAY;VALUE=text:irgendwann\r\nEND:VCARD\r\n";

}  // namespace

TEST_F(ProgramRun, ImportAddsBirthdaysOnceAndSavesTheCalendarFile)
{
    fs::copy_file(Example, m_dir / "familie.kal");
    write(m_dir / "adressen.vcf", AddressBook);
    const Outcome first = run(Morvanta + " --import adressen.vcf familie.kal");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find(
                  "2 Tagesinfos hinzugefügt, 0 waren schon vorhanden, 1 Eintrag übersprungen."),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("Geburtstag Ohne Datum: „irgendwann“"), std::string::npos)
        << first.out;
    const std::string listing = run(Morvanta + " --list --year 2027 familie.kal").out;
    EXPECT_NE(listing.find("03.04.2027\tSa\t\t\tGeburtstag Karl Müller (1950)"), std::string::npos);
    EXPECT_NE(listing.find("09.07.2027\tFr\t\t\tGeburtstag Jürgen"), std::string::npos);
    // The user's own lines stay.
    EXPECT_NE(listing.find("Geburtstag Oma Hilde"), std::string::npos);

    const std::string saved = read(m_dir / "familie.kal");
    const Outcome second = run(Morvanta + " --import adressen.vcf familie.kal");
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("0 Tagesinfos hinzugefügt, 2 waren schon vorhanden"),
              std::string::npos);
    EXPECT_EQ(read(m_dir / "familie.kal"), saved);
}

// A birthday on a day the user already wrote something for is added, but the user's line
// stays the one that prints, on every page, in --list and in --ics.
TEST_F(ProgramRun, ImportKeepsWhatPrintedBefore)
{
    fs::copy_file(Example, m_dir / "familie.kal");
    write(m_dir / "adressen.vcf",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:--01-03\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lisa\r\nBDAY:2000-03-21\r\nEND:VCARD\r\n");
    const Outcome imported = run(Morvanta + " --import adressen.vcf familie.kal");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("„Geburtstag Anna“ am 3.1. wird nicht gedruckt, weil dort schon "
                                "„Geburtstag Oma Hilde“ steht"),
              std::string::npos)
        << imported.out;
    const std::string listing = run(Morvanta + " --list --year 2027 familie.kal").out;
    EXPECT_NE(listing.find("03.01.2027\tSo\t\t\tGeburtstag Oma Hilde"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Geburtstag Jonas"), std::string::npos);
    ASSERT_EQ(run(Morvanta + " --ics jahr.ics --year 2027 familie.kal").status, 0);
    const std::string events = run(ReadIcs + " jahr.ics", "").out;
    const auto oma = events.find("03.01.2027\tGeburtstag Oma Hilde");
    const auto anna = events.find("03.01.2027\tGeburtstag Anna");
    EXPECT_NE(oma, std::string::npos) << events;
    EXPECT_NE(anna, std::string::npos) << events;
    EXPECT_LT(oma, anna);
}

struct CharacterCase {
    const char* why;
    std::string file;  // the file to import
    int status;
    std::vector<std::string> expected;  // pieces of the output
    bool changed;                       // whether the calendar file was saved
};

// A character the calendar file cannot hold costs its entry, not the whole import.
TEST_F(ProgramRun, ImportOfEntriesWithCharactersTheFileCannotHold)
{
    std::string history = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//DE\r\n";
    for (int day = 1; day <= 28; ++day)
        history += "BEGIN:VEVENT\r\nUID:" + std::to_string(day) +
                   "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:190011" +
                   (day < 10 ? "0" : "") + std::to_string(day) +
                   "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Ereignis " + std::to_string(day) +
                   (day == 7 ? " ~ ungefähr" : "") + "\r\nEND:VEVENT\r\n";
    history += "END:VCALENDAR\r\n";
    const CharacterCase cases[] = {
        {"a tilde in one event of a history calendar",
         history,
         0,
         {"Ereignis 7 ˜ ungefähr", "28 Tagesinfos hinzugefügt"},
         true},
        {"a Chinese name in an address book",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:王小明\r\nBDAY:--0704\r\nEND:VCARD\r\n"
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Łukasz\r\nBDAY:--0705\r\nEND:VCARD\r\n",
         0,
         {"Geburtstag 王小明: die Zeichen „王“, „小“, „明“ kann die Kalenderdatei nicht speichern",
          "„Geburtstag Łukasz“ → „Geburtstag Lukasz“"},
         true},
        {"two Cyrillic letters take four bytes, but are two characters",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Юя\r\nBDAY:--0704\r\nEND:VCARD\r\n",
         1,
         {"die Zeichen „Ю“, „я“ kann die Kalenderdatei nicht speichern"},
         false},
        {"nothing but an emoji name: nothing could be written",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:🎂\r\nBDAY:--0704\r\nEND:VCARD\r\n",
         1,
         {"das Zeichen „🎂“ kann die Kalenderdatei nicht speichern"},
         false},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(m_dir / "familie.kal");
        fs::copy_file(Example, m_dir / "familie.kal");
        write(m_dir / "eintraege.txt", c.file);
        const Outcome imported = run(Morvanta + " --import eintraege.txt familie.kal");
        EXPECT_EQ(imported.status, c.status) << imported.out << imported.err;
        for (const std::string& piece : c.expected)
            EXPECT_NE(imported.out.find(piece), std::string::npos) << imported.out;
        EXPECT_EQ(read(m_dir / "familie.kal") != read(Example), c.changed);
    }
}

// What is saved can be loaded: an import that would take the calendar file past what
// the reader takes is refused, and the file stays as it was.
TEST_F(ProgramRun, ImportBeyondWhatTheCalendarFileHoldsChangesNothing)
{
    fs::copy_file(Example, m_dir / "familie.kal");
    std::string cards;
    for (int i = 0; i < 30000; ++i)
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person Nummer " + std::to_string(i) +
                 "\r\nBDAY:19" + std::to_string(10 + i % 90) + "-0" + std::to_string(1 + i % 9) +
                 "-1" + std::to_string(i % 10) + "\r\nEND:VCARD\r\n";
    write(m_dir / "riesig.vcf", cards);
    const Outcome imported = run(Morvanta + " --import riesig.vcf familie.kal");
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("mehr Text, als sie fassen kann (höchstens 1 MB)"),
              std::string::npos)
        << imported.err;
    EXPECT_EQ(read(m_dir / "familie.kal"), read(Example));
    EXPECT_EQ(run(Morvanta + " --list --year 2027 familie.kal").status, 0);
}

TEST_F(ProgramRun, ImportWithoutCalendarFileMakesTheDefaultOne)
{
    write(m_dir / "termine.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//DE\r\nBEGIN:VEVENT\r\nUID:1\r\n"
          "DTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20100612\r\nRRULE:FREQ=YEARLY\r\n"
          "SUMMARY:Hochzeitstag\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    ASSERT_EQ(run(Morvanta + " --import termine.ics").status, 0);
    EXPECT_NE(run(Morvanta + " --list --year 2027").out.find("12.06.2027\tSa\t\t\tHochzeitstag"),
              std::string::npos);
}

TEST_F(ProgramRun, ImportOfAFileThatIsNoAddressBookIsRefused)
{
    fs::copy_file(Example, m_dir / "familie.kal");
    write(m_dir / "liste.txt", "Karl 3.4.1950\n");
    const Outcome wrong = run(Morvanta + " --import liste.txt familie.kal");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("weder ein Adressbuch"), std::string::npos);
    EXPECT_EQ(run(Morvanta + " --import fehlt.vcf familie.kal").status, 2);
    EXPECT_EQ(read(m_dir / "familie.kal"), read(Example));
}

// A calendar file with a damaged line is read as far as it can be; the import saves it as
// the windows would by default: after keeping the old file as the backup.
TEST_F(ProgramRun, ImportIntoADamagedCalendarKeepsTheOldFile)
{
    std::string damaged = read(Example);
    const std::size_t headline = damaged.find("\r\n-1\r\n") + 6;  // after the day infos
    damaged.insert(headline + 1, "\x01\x02");
    write(m_dir / "familie.kal", damaged);
    write(m_dir / "adressen.vcf", AddressBook);
    const Outcome imported = run(Morvanta + " --import adressen.vcf familie.kal");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("beschädigt: Steuerzeichen in Zeile 33 (Überschrift)"),
              std::string::npos)
        << imported.err;
    EXPECT_NE(imported.err.find("familie.kal.bak erhalten"), std::string::npos) << imported.err;
    EXPECT_EQ(read(m_dir / "familie.kal.bak"), damaged);
    const std::string listing = run(Morvanta + " --list --year 2027 familie.kal").out;
    EXPECT_NE(listing.find("Geburtstag Oma Hilde"), std::string::npos);
    EXPECT_NE(listing.find("Geburtstag Karl Müller (1950)"), std::string::npos);
}

// Every holiday, observance and day-info entry that the year listing shows is one event of
// the written file, read back by an independent reader, with the same identifiers each run.
TEST_F(ProgramRun, IcsExportReadBackHoldsEveryDayOfTheListing)
{
    ASSERT_EQ(run(Morvanta + " --ics jahr.ics --year 2027 '" + Example + "'").status, 0);
    const Outcome read1 = run(ReadIcs + " jahr.ics", "");
    ASSERT_EQ(read1.status, 0) << read1.err;
    std::multiset<std::string> events, uids;
    std::istringstream lines(read1.out);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        uids.insert(line.substr(0, tab));
        events.insert(line.substr(tab + 1));
    }
    std::multiset<std::string> expected;
    std::istringstream listing(run(Morvanta + " --list --year 2027 '" + Example + "'").out);
    for (std::string line; std::getline(listing, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        for (std::size_t i = 2; i <= 4 && i < fields.size(); ++i)
            if (!fields[i].empty()) expected.insert(fields[0] + "\t" + fields[i]);
    }
    EXPECT_GT(expected.size(), 30u);
    EXPECT_EQ(events, expected);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());

    ASSERT_EQ(run(Morvanta + " --ics jahr2.ics --year 2027 '" + Example + "'").status, 0);
    const Outcome read2 = run(ReadIcs + " jahr2.ics", "");
    EXPECT_EQ(read2.out, read1.out);
}

// Two calendars of the same file name in different folders: the same event has the same
// identifier in both, different events never share one.
TEST_F(ProgramRun, IcsIdentifiersDependOnTheEventNotOnTheFileName)
{
    const auto exportOf = [&](const std::string& folder, const std::string& dayInfo) {
        fs::create_directories(m_dir / folder);
        std::string kal = read(Example);
        const auto info = kal.find("03.01. Geburtstag");
        kal.replace(info, kal.find("\r\n", info) - info, dayInfo);
        write(m_dir / folder / "default.kal", kal);
        EXPECT_EQ(
            run("cd " + folder + " && " + Morvanta + " --ics ../" + folder + ".ics --year 2027")
                .status,
            0);
        std::map<std::string, std::string> uids;  // event -> identifier
        std::istringstream lines(run(ReadIcs + " " + folder + ".ics", "").out);
        for (std::string line; std::getline(lines, line);)
            uids[line.substr(line.find('\t') + 1)] = line.substr(0, line.find('\t'));
        return uids;
    };
    const auto family = exportOf("familie", "3.4. Geburtstag Karl|~3.4. Hochzeitstag Eva");
    const auto club = exportOf("verein", "3.4. Sommerfest");
    ASSERT_TRUE(family.contains("03.04.2027\tGeburtstag Karl"));
    ASSERT_TRUE(family.contains("03.04.2027\tHochzeitstag Eva"));
    ASSERT_TRUE(club.contains("03.04.2027\tSommerfest"));
    EXPECT_NE(family.at("03.04.2027\tGeburtstag Karl"), club.at("03.04.2027\tSommerfest"));
    EXPECT_NE(family.at("03.04.2027\tGeburtstag Karl"), family.at("03.04.2027\tHochzeitstag Eva"));
    EXPECT_EQ(family.at("01.01.2027\tNeujahr"), club.at("01.01.2027\tNeujahr"));
}

TEST_F(ProgramRun, IcsExportToAFolderThatDoesNotExistFails)
{
    const Outcome failed = run(Morvanta + " --ics fehlt/jahr.ics --year 2027");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("kann nicht geschrieben werden"), std::string::npos);
}

struct CheckCase {
    const char* why;
    std::string headline;
    std::string dayInfo;
    const char* layout;
    int status;
    std::vector<std::string> expected;  // pieces of the output
};

// Runs --check on the example calendar with the headline and the day-info text replaced.
TEST_F(ProgramRun, CheckFindsOverlapsAndTextsOffThePage)
{
    const CheckCase cases[] = {
        {"nothing to find",
         "Familienkalender",
         "3.4. Geburtstag Karl",
         "1",
         0,
         {"Keine Probleme gefunden"}},
        {"a day-info line that runs into the next month's column",
         "Familienkalender",
         "3.1. Wanderung mit dem Verein zum Gipfelkreuz und Einkehr in der Berghütte",
         "1",
         1,
         {"Seite 1, x ", "„Wanderung mit dem Verein zum Gipfelkreuz…“ überlappt „3“"}},
        {"a headline wider than the page",
         std::string(12, ' ') + std::string(60, 'W'),
         "",
         "2",
         1,
         {"mm über den rechten Seitenrand hinaus"}},
        {"a headline wider than the pocket card it is cut to",
         "Familienkalender der Familie Mustermann aus Musterstadt am Mustersee 2027",
         "",
         "3",
         1,
         {"mm über den linken Schnittrand hinaus", "mm über den rechten Schnittrand hinaus"}},
        {"a pocket card whose texts fit",
         "Familienkalender 2027",
         "",
         "3",
         0,
         {"Keine Probleme gefunden"}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::string kal = read(Example);
        const auto headline = kal.find("Familienkalender 2027");
        ASSERT_NE(headline, std::string::npos);
        kal.replace(headline, std::string("Familienkalender 2027").size(), c.headline);
        const auto info = kal.find("03.01. Geburtstag");
        const auto infoEnd = kal.find("\r\n", info);
        kal.replace(info, infoEnd - info, c.dayInfo);
        write(m_dir / "pruef.kal", kal);
        const Outcome checked = run(Morvanta + " --check --layout " + c.layout + " pruef.kal");
        EXPECT_EQ(checked.status, c.status) << checked.out << checked.err;
        for (const std::string& piece : c.expected)
            EXPECT_NE(checked.out.find(piece), std::string::npos) << checked.out;
    }
}

// The picture calendar without its pictures: every month's missing picture is a finding
// on its page (the cover is page 1, January page 2).
TEST_F(ProgramRun, CheckNamesPicturesThatCannotBeFound)
{
    const fs::path pictureCalendar =
        fs::path(Example).parent_path() / "bildkalender" / "bildkalender.kal";
    fs::copy_file(pictureCalendar, m_dir / "bilder.kal");
    const Outcome checked = run(Morvanta + " --check bilder.kal");
    EXPECT_EQ(checked.status, 1) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("Seite 2: januar.jpg konnte nicht gefunden werden!"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("Seite 13: dezember.png konnte nicht gefunden werden!"),
              std::string::npos)
        << checked.out;

    const Outcome withPictures = run(Morvanta + " --check '" + pictureCalendar.string() + "'");
    EXPECT_EQ(withPictures.out.find("konnte nicht"), std::string::npos) << withPictures.out;
}

}  // namespace app_test
