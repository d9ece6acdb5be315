#include "app/command_line.h"
#include "app/command_problem.h"

#include "layouts/layouts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using app::Command;

core::Result<app::Options> parse(std::vector<std::string> args)
{
    return app::parseCommandLine(args);
}

TEST(CommandLine, OptionsOfEachCommand)
{
    auto list = *(parse({"--list", "--year", "2027", "mein.kal"}));
    EXPECT_EQ(list.command, Command::List);
    EXPECT_EQ(list.year, "2027");
    EXPECT_EQ(list.file, std::filesystem::path("mein.kal"));

    auto print = *(parse(
        {"--print", "--layout", "3", "--copies", "2", "--pdf-dir", "aus", "--printer", "pdf"}));
    EXPECT_EQ(print.command, Command::Print);
    EXPECT_EQ(print.layout, "3");
    EXPECT_EQ(print.copies, "2");
    EXPECT_EQ(print.pdfDir, std::filesystem::path("aus"));
    EXPECT_EQ(print.printer, "pdf");

    auto png = *(parse({"--export", "bild.png", "--zoom", "3"}));
    EXPECT_EQ(png.command, Command::Export);
    EXPECT_EQ(png.exportPath, std::filesystem::path("bild.png"));
    EXPECT_EQ(png.zoom, 3);
    EXPECT_FALSE(png.page);
    auto page = *(parse({"--page", "409", "--export", "seite.PNG"}));
    EXPECT_EQ(page.page, 409);
    // The extension in any case: a name a file manager wrote as "Seite.Png" is a picture.
    const struct {
        const char* name;
        app::ExportFormat format;
    } exports[] = {{"a.pdf", app::ExportFormat::Pdf},  {"a.PDF", app::ExportFormat::Pdf},
                   {"a.Pdf", app::ExportFormat::Pdf},  {"a.png", app::ExportFormat::Png},
                   {"a.pNg", app::ExportFormat::Png},  {"a.jpg", app::ExportFormat::Unknown},
                   {"png", app::ExportFormat::Unknown}};
    for (const auto& e : exports) {
        EXPECT_EQ(app::exportFormatOf(e.name), e.format) << e.name;
        EXPECT_EQ(parse({"--export", e.name}).ok(), e.format != app::ExportFormat::Unknown)
            << e.name;
    }
    EXPECT_EQ(parse({"--page", "2", "--export", "seite.Png"})->page, 2);

    auto import = *(parse({"--import", "adressen.vcf", "mein.kal"}));
    EXPECT_EQ(import.command, Command::Import);
    EXPECT_EQ(import.importPath, std::filesystem::path("adressen.vcf"));
    EXPECT_EQ(import.file, std::filesystem::path("mein.kal"));

    auto ics = *(parse({"--year", "2027", "--ics", "jahr.ics"}));
    EXPECT_EQ(ics.command, Command::Ics);
    EXPECT_EQ(ics.icsPath, std::filesystem::path("jahr.ics"));
    EXPECT_EQ(ics.year, "2027");

    auto check = *(parse({"--check", "--layout", "9", "--state", "by"}));
    EXPECT_EQ(check.command, Command::Check);
    EXPECT_EQ(check.layout, "9");
    EXPECT_EQ(check.state, core::FederalState::Bayern);
    EXPECT_EQ(list.state, std::nullopt);
}

TEST(CommandLine, MistakesAreNamedInGerman)
{
    using P = app::CommandProblem;
    const struct {
        std::vector<std::string> args;
        P kind;
    } wrong[] = {
        {{"--list", "--print"}, P::TwoCommands},
        {{"--list", "--year"}, P::MissingValue},
        {{"--export", "kalender.doc"}, P::BadExportFile},  // neither PDF nor PNG
        {{"--export", "a.png", "--zoom", "4"}, P::BadZoom},
        {{"--print", "--printer", "fax"}, P::BadPrinter},
        {{"--list", "--jahr", "2027"}, P::UnknownOption},
        {{"--list", "a.kal", "b.kal"}, P::TwoFiles},
        {{"--import", "a.vcf", "--check"}, P::TwoCommands},
        {{"--check", "--ics"}, P::MissingValue},  // also a second command: the value counts
        {{"--list", "--state", "NRW"}, P::BadState},
        {{"--export", "a.png", "--page", "0"}, P::BadPage},  // pages count from 1
        {{"--export", "a.png", "--page", "2a"}, P::BadPage},
        {{"--export", "a.png", "--page", "99999999999"}, P::BadPage},
        {{"--export", "a.pdf", "--page", "2"}, P::PageWithoutPng},  // only drawn as a picture
        {{"--print", "--page", "2"}, P::PageWithoutPng},
    };
    for (const auto& row : wrong) {
        const auto result = parse(row.args);
        ASSERT_FALSE(result) << row.args[0] << " " << row.args[1];
        EXPECT_TRUE(result.problem().is(row.kind)) << result.problem().message();
        EXPECT_FALSE(result.problem().message().empty());
        EXPECT_EQ(app::exitStatusOf(result.problem()), app::ExitUsage);
    }
}

TEST(CommandLine, UnknownStateIsAnsweredWithTheCodes)
{
    const auto result = parse({"--list", "--state", "Bayern"});
    ASSERT_FALSE(result);
    const std::string& message = result.problem().message();
    EXPECT_NE(message.find("\"Bayern\""), std::string::npos) << message;
    EXPECT_NE(message.find("BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH"),
              std::string::npos)
        << message;
}

TEST(CommandLine, WithoutCommandTheWindowsStart)
{
    EXPECT_FALSE(app::namesCommand(std::vector<std::string>{}));
    EXPECT_FALSE(app::namesCommand(std::vector<std::string>{"-platform", "offscreen"}));
    EXPECT_TRUE(app::namesCommand(std::vector<std::string>{"--export", "x.pdf"}));
}

// The help's list of layouts is exactly the set of layout numbers that print, each with
// its name from the registry.
TEST(HelpText, NamesEveryLayoutThatPrints)
{
    const std::string help = app::helpText("morvanta");
    const std::size_t start = help.find("--layout:");
    ASSERT_NE(start, std::string::npos) << help;
    const std::string paragraph = help.substr(start);
    std::set<int> listed;
    static const std::regex item(R"((\d+) ([^,.]+)[,.])");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), item);
         it != std::sregex_iterator(); ++it)
        listed.insert(std::stoi((*it)[1]));
    std::set<int> printing;
    for (int number = -1; number <= 100; ++number)
        if (layouts::rendererFor(number)) printing.insert(number);
    EXPECT_EQ(listed, printing) << paragraph;
    EXPECT_TRUE(printing.contains(4) && printing.contains(5));
    for (const layouts::LayoutEntry& layout : layouts::printableLayouts()) {
        const std::string named = std::to_string(layout.number) + " " + std::string(layout.name);
        EXPECT_NE(paragraph.find(named), std::string::npos) << named;
    }
}

}  // namespace
