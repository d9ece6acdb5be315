#include "app/command_line.h"

#include "layouts/layouts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using app::Command;

std::variant<app::Options, std::string> parse(std::vector<std::string> args)
{
    return app::parseCommandLine(args);
}

TEST(CommandLine, OptionsOfEachCommand)
{
    auto list = std::get<app::Options>(parse({"--list", "--year", "2027", "mein.kal"}));
    EXPECT_EQ(list.command, Command::List);
    EXPECT_EQ(list.year, "2027");
    EXPECT_EQ(list.file, std::filesystem::path("mein.kal"));

    auto print = std::get<app::Options>(parse(
        {"--print", "--layout", "3", "--copies", "2", "--pdf-dir", "aus", "--printer", "pdf"}));
    EXPECT_EQ(print.command, Command::Print);
    EXPECT_EQ(print.layout, "3");
    EXPECT_EQ(print.copies, "2");
    EXPECT_EQ(print.pdfDir, std::filesystem::path("aus"));
    EXPECT_EQ(print.printer, "pdf");

    auto png = std::get<app::Options>(parse({"--export", "bild.png", "--zoom", "3"}));
    EXPECT_EQ(png.command, Command::Export);
    EXPECT_EQ(png.exportPath, std::filesystem::path("bild.png"));
    EXPECT_EQ(png.zoom, 3);
    EXPECT_FALSE(png.page);
    auto page = std::get<app::Options>(parse({"--page", "409", "--export", "seite.PNG"}));
    EXPECT_EQ(page.page, 409);

    auto import = std::get<app::Options>(parse({"--import", "adressen.vcf", "mein.kal"}));
    EXPECT_EQ(import.command, Command::Import);
    EXPECT_EQ(import.importPath, std::filesystem::path("adressen.vcf"));
    EXPECT_EQ(import.file, std::filesystem::path("mein.kal"));

    auto ics = std::get<app::Options>(parse({"--year", "2027", "--ics", "jahr.ics"}));
    EXPECT_EQ(ics.command, Command::Ics);
    EXPECT_EQ(ics.icsPath, std::filesystem::path("jahr.ics"));
    EXPECT_EQ(ics.year, "2027");

    auto check = std::get<app::Options>(parse({"--check", "--layout", "9", "--state", "by"}));
    EXPECT_EQ(check.command, Command::Check);
    EXPECT_EQ(check.layout, "9");
    EXPECT_EQ(check.state, core::FederalState::Bayern);
    EXPECT_EQ(list.state, std::nullopt);
}

TEST(CommandLine, MistakesAreNamedInGerman)
{
    const std::vector<std::vector<std::string>> wrong = {
        {"--list", "--print"},                 // two commands
        {"--list", "--year"},                  // value missing
        {"--export", "kalender.doc"},          // neither PDF nor PNG
        {"--export", "a.png", "--zoom", "4"},  // no such zoom
        {"--print", "--printer", "fax"},       // no such printer
        {"--list", "--jahr", "2027"},          // unknown option
        {"--list", "a.kal", "b.kal"},          // two files
        {"--import", "a.vcf", "--check"},      // two commands
        {"--check", "--ics"},                  // two commands, value missing
        {"--list", "--state", "NRW"},          // not a state's code
        {"--export", "a.png", "--page", "0"},  // pages count from 1
        {"--export", "a.png", "--page", "2a"},
        {"--export", "a.png", "--page", "99999999999"},
        {"--export", "a.pdf", "--page", "2"},  // a page is only drawn as a picture
        {"--print", "--page", "2"},
    };
    for (const auto& args : wrong) {
        const auto result = parse(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << args[0] << " " << args[1];
        EXPECT_FALSE(std::get<std::string>(result).empty());
    }
}

TEST(CommandLine, UnknownStateIsAnsweredWithTheCodes)
{
    const auto result = parse({"--list", "--state", "Bayern"});
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    const std::string& message = std::get<std::string>(result);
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
