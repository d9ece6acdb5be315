/*
 * Turns the argument list into one Options value or the first problem met, and writes the help
 * text. The parser sorts arguments into plain commands, options with a value, unknown dashes and
 * the calendar file, and passes both sorts of command through one setter, so that two different
 * ones clash whichever comes first. Syntax and fixed choices are checked here, while year, layout
 * and copies stay raw text for the code that uses the document. What depends on two options
 * together is checked after the last argument, which leaves their order free. The test for
 * starting the windows reads the same command table as the parser.
 */
#include "app/command_line.h"

#include "app/command_problem.h"
#include "layouts/layouts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace app {

namespace {

// Commands that stand alone; --export, --import and --ics carry a value and are set in setValue
// instead. Both spellings of help map to one command, so giving both is no clash.
const std::map<std::string, Command, std::less<>> CommandOptions = {
    {"--list", Command::List},
    {"--print", Command::Print},
    {"--test-corner", Command::TestCorner},
    {"--check", Command::Check},
    {"--help", Command::Help},
    {"-h", Command::Help},
};

// The number of --page: decimal digits only, from 1.
std::optional<int> pageNumberOf(const std::string& text)
{
    int page = 0;
    // from_chars stops at the first character that is no digit, hence the comparison with the end
    // of the text: "12" gives 12, "12a" stops early and is refused. Empty or overflowing text sets
    // the error; "0" and "-3" parse but fail the lower bound.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    if (error != std::errc() || end != text.data() + text.size() || page < 1) return std::nullopt;
    return page;
}

bool exportsPng(const Options& options)
{
    // The command is asked first because exportPath is empty unless --export was given.
    return options.command == Command::Export &&
           exportFormatOf(options.exportPath) == ExportFormat::Png;
}

core::Problem problemWith(CommandProblem kind, const std::string& value)
{
    return commandProblem(kind, {.value = value});
}

// Sets the one command of the command line; a second command is an error.
core::Outcome setCommand(Options& options, Command command, const std::string& arg)
{
    // Window doubles as "no command yet". Repeating the same command passes, so a second --export
    // simply replaces the path of the first.
    if (options.command != Command::Window && options.command != command)
        return problemWith(CommandProblem::TwoCommands, arg);
    options.command = command;
    return {};
}

// Stores the value of an option that takesValue has accepted. A name without a branch here would
// end in success with its value dropped, so the two lists must stay in step.
core::Outcome setValue(Options& options, const std::string& name, const std::string& value)
{
    if (name == "--year")
        options.year = value;
    else if (name == "--layout")
        options.layout = value;
    else if (name == "--copies")
        options.copies = value;
    else if (name == "--pdf-dir")
        options.pdfDir = value;
    else if (name == "--printer") {
        if (value != "system" && value != "pdf")
            return problemWith(CommandProblem::BadPrinter, value);
        options.printer = value;
    } else if (name == "--zoom") {
        if (value != "1" && value != "2" && value != "3")
            return problemWith(CommandProblem::BadZoom, value);
        // The test above leaves exactly one digit, so '2' - '0' gives 2.
        options.zoom = value[0] - '0';
    } else if (name == "--page") {
        // An empty optional also means "not given", so a bad number has to be reported at once or
        // it would pass for a missing option. --state below works the same way.
        options.page = pageNumberOf(value);
        if (!options.page) return problemWith(CommandProblem::BadPage, value);
    } else if (name == "--export") {
        // The command is set before the path is looked at: "--list --export x.txt" reports the two
        // commands, not the extension. The problem names the option, not its value.
        if (core::Outcome set = setCommand(options, Command::Export, name); !set) return set;
        options.exportPath = value;
        if (exportFormatOf(options.exportPath) == ExportFormat::Unknown)
            return problemWith(CommandProblem::BadExportFile, value);
    } else if (name == "--state") {
        options.state = core::federalStateFromCode(value);
        if (!options.state) return problemWith(CommandProblem::BadState, value);
    } else if (name == "--import") {
        if (core::Outcome set = setCommand(options, Command::Import, name); !set) return set;
        options.importPath = value;
    } else if (name == "--ics") {
        if (core::Outcome set = setCommand(options, Command::Ics, name); !set) return set;
        options.icsPath = value;
    }
    return {};
}

// An option missing here is reported as unknown even if setValue has a branch for it.
bool takesValue(std::string_view name)
{
    return name == "--year" || name == "--layout" || name == "--copies" || name == "--pdf-dir" ||
           name == "--printer" || name == "--zoom" || name == "--export" || name == "--import" ||
           name == "--ics" || name == "--state" || name == "--page";
}

// The help's longest lines; the layout list is wrapped to them.
constexpr std::size_t HelpLineWidth = 88;

// "--layout: 1 Wandhalbjahreskalender, 2 ..., 10 Terminplaner 1 Tag/Seite." from the
// registry of the layouts that print, so that the help names every one of them.
std::string layoutParagraph()
{
    std::string text;
    std::string line = "--layout:";
    const auto layouts = layouts::printableLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const std::string item = std::to_string(layouts[i].number) + " " +
                                 std::string(layouts[i].name) +
                                 (i + 1 < layouts.size() ? "," : ".");
        // The 1 is the joining space: after "--layout:" with its 9 characters an item of 78 still
        // fits, one of 79 starts a new line. Items are not split, so one longer than the width
        // stands on a line of its own. size() counts bytes, so a UTF-8 umlaut counts as two.
        if (line.size() + 1 + item.size() > HelpLineWidth) {
            text += line + "\n";
            line = item;
        } else {
            line += " " + item;
        }
    }
    // The last line has not been added by the loop, which flushes a line only when the next item
    // does not fit.
    return text + line + "\n";
}

}  // namespace

ExportFormat exportFormatOf(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".pdf") return ExportFormat::Pdf;
    if (ext == ".png") return ExportFormat::Png;
    return ExportFormat::Unknown;
}

bool namesCommand(std::span<const std::string> args)
{
    // Qt's own options start with a single dash; every "--" option is ours, so that a
    // mistyped one is reported instead of opening the windows.
    for (const std::string& arg : args)
        if (CommandOptions.contains(arg) || arg.starts_with("--")) return true;
    // Reached with file names or single-dash options other than -h; these leave the start to the
    // windows.
    return false;
}

core::Result<Options> parseCommandLine(std::span<const std::string> args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Starts as success, which is what the file branch leaves in it.
        core::Outcome taken;
        // The table comes before the dash test, or -h would be refused as unknown.
        if (auto command = CommandOptions.find(arg); command != CommandOptions.end()) {
            taken = setCommand(options, command->second, arg);
        } else if (takesValue(arg)) {
            if (i + 1 == args.size()) return problemWith(CommandProblem::MissingValue, arg);
            // The increment consumes the value, so the loop does not see it as an argument of its
            // own. It is taken as it stands, even with a leading dash; the check above keeps the
            // index in range.
            taken = setValue(options, arg, args[++i]);
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // A lone "-" is too short for this branch and counts as a file name.
            return problemWith(CommandProblem::UnknownOption, arg);
        } else if (options.file) {
            return commandProblem(CommandProblem::TwoFiles);
        } else {
            options.file = arg;
        }
        if (!taken) return taken.problem();
    }
    // Only now are command and path final: --page may stand before the --export it belongs to.
    if (options.page && !exportsPng(options)) return commandProblem(CommandProblem::PageWithoutPng);
    return options;
}

std::string helpText(std::string_view programName)
{
    // A std::string, because + cannot join two literals. The state codes below are written out by
    // hand, while the BadState message takes them from core::federalStateCodeList(), so a change
    // of codes must be made here too.
    const std::string p(programName);
    return "Aufruf:\n"
           "  " +
           p +
           "                      startet das Programm mit seinen Fenstern\n"
           "  " +
           p +
           " --list [--year JAHR] [DATEI.kal]\n"
           "      listet jeden Tag des Jahres mit Wochentag, Feiertag, Gedenktag, Tagesinfo\n"
           "      und, wenn der Biorhythmus eingeschaltet ist, den vier Biorhythmuswerten\n"
           "  " +
           p +
           " --print [--year JAHR] [--layout N] [--copies N] [--printer system|pdf]\n"
           "          [--pdf-dir ORDNER] [DATEI.kal]\n"
           "      druckt wie \"Ok\" im Druckdialog\n"
           "  " +
           p +
           " --export AUSGABE.pdf [--year JAHR] [--layout N] [--copies N] [DATEI.kal]\n"
           "      schreibt den ganzen Druck in eine PDF-Datei\n"
           "  " +
           p +
           " --export AUSGABE.png [--zoom 1|2|3] [--page N] [--year JAHR] [--layout N]\n"
           "          [DATEI.kal]\n"
           "      schreibt die Seitenvorschau (100, 200 oder 300 %) als Bild, mit --page die\n"
           "      Seite N des Drucks (Seite 1 ist die erste gedruckte Seite)\n"
           "  " +
           p +
           " --test-corner [--printer system|pdf] [--pdf-dir ORDNER]\n"
           "      druckt die Testecke zum Ausrichten des Druckers\n"
           "  " +
           p +
           " --import ADRESSEN.vcf|TERMINE.ics [DATEI.kal]\n"
           "      übernimmt Geburtstage, Hochzeitstage und jährliche Termine als Tagesinfos\n"
           "      und speichert die Kalenderdatei\n"
           "  " +
           p +
           " --ics AUSGABE.ics [--year JAHR] [DATEI.kal]\n"
           "      schreibt Feiertage, Gedenktage und Tagesinfos des Jahres als iCalendar-Datei\n"
           "  " +
           p +
           " --check [--layout N] [--year JAHR] [DATEI.kal]\n"
           "      prüft den Druck ohne Drucker: überlappende oder abgeschnittene Texte,\n"
           "      fehlende Bilder; Rückgabewert 1, wenn etwas gefunden wurde\n"
           "\n"
           "Die Kalenderdatei ist DATEI.kal, sonst \"default.kal\" im aktuellen Ordner, sonst ein\n"
           "leerer Kalender. Die Feiertagseinstellungen kommen aus \"kalender.par\" im aktuellen\n"
           "Ordner.\n"
           "\n"
           "--state KÜRZEL (bei --list, --print, --export, --ics, --check) setzt für diesen Lauf\n"
           "die Feiertage eines Bundeslands: BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN,\n"
           "ST, SH, TH. \"kalender.par\" bleibt unverändert.\n"
           "\n"
           "Drucker: der Standarddrucker des Drucksystems, wenn einer eingerichtet ist, sonst der\n"
           "eingebaute PDF-Drucker, der jedes Druckdokument als PDF-Datei in den Ordner\n"
           "\"Druckausgabe\" (oder --pdf-dir ORDNER) schreibt. --printer oder die "
           "Umgebungsvariable\n"
           "KAL_PRINTER (\"system\" oder \"pdf\") wählen ihn ausdrücklich.\n"
           "\n" +
           layoutParagraph();
}

}  // namespace app
