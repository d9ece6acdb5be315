#include "ui/display_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DisplayCheck, TheWindowsStartOnlyWhereTheyCanBeShown)
{
    struct Row {
        const char* why;
        const char* platform;
        const char* x11;
        const char* wayland;
        bool refused;
    } rows[] = {
        {"no display at all: Qt aborted with an English message", "", "", "", true},
        {"an X display", "", ":0", "", false},
        {"a Wayland display", "", "", "wayland-0", false},
        {"xcb asked for, but no X display", "xcb", "", "wayland-0", true},
        {"xcb with options", "xcb:nograb", ":1", "", false},
        {"Wayland asked for, but only X", "wayland-egl", ":0", "", true},
        {"offscreen: the windows waited for a user who can never answer", "offscreen", ":0", "",
         true},
        {"minimal has no screen either", "minimal", "", "", true},
        {"a frame buffer brings its own screen", "linuxfb", "", "", false},
    };
    for (const Row& row : rows) {
        const core::Outcome display =
            ui::checkDisplay(row.platform, row.x11, row.wayland, "morvanta");
        EXPECT_EQ(!display, row.refused) << row.why;
        if (!display) {
            EXPECT_TRUE(display.problem().is(ui::DisplayProblem::NoDisplay));
            EXPECT_NE(display.message().find("„morvanta --help“"), std::string::npos)
                << display.message();
        }
    }
}

TEST(DisplayCheck, QtsPlatformOptionWinsOverTheEnvironment)
{
    const std::vector<std::string> option = {"-platform", "offscreen", "x.kal"};
    const std::vector<std::string> none = {"x.kal"};
    EXPECT_EQ(ui::chosenPlatform(option, "xcb"), "offscreen");
    EXPECT_EQ(ui::chosenPlatform(none, "xcb"), "xcb");
}

}  // namespace
