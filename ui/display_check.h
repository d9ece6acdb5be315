#pragma once
// Whether the windows can be shown at all, asked before Qt is started: without a display
// Qt ends the program with an English message (and an abort), and on a platform without
// a screen the windows would wait for a user who can never answer.
#include "core/problem.h"

#include <span>
#include <string>
#include <string_view>

namespace ui {

// The platform the windows would use: the value of Qt's "-platform" option in `args`,
// else `environmentPlatform` (QT_QPA_PLATFORM).
std::string chosenPlatform(std::span<const std::string> args, std::string_view environmentPlatform);

enum class DisplayProblem { NoDisplay };

// Fails (NoDisplay, its message naming `programName` and its "--help") when the windows
// cannot be shown. "xcb" needs DISPLAY, "wayland" WAYLAND_DISPLAY, no platform one of the
// two; "offscreen" and "minimal" have no screen for a user; other platforms (frame
// buffers, remote screens) bring their own.
core::Outcome checkDisplay(std::string_view platform, std::string_view x11Display,
                           std::string_view waylandDisplay, std::string_view programName);

// The same message for when Qt itself finds no display it can connect to.
std::string noDisplayMessage(std::string_view programName);

}  // namespace ui
