/*
 * Decides from option and environment strings alone, without asking Qt, whether a user could see
 * the windows. The platform name found first is then matched with the display variable it needs,
 * and a failure carries the German message for the user.
 */
#include "ui/display_check.h"

namespace ui {

std::string chosenPlatform(std::span<const std::string> args, std::string_view environmentPlatform)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The first match wins over later ones. A "-platform" at the very end has no value and is
        // passed over, so the environment's platform applies.
        if ((args[i] == "-platform" || args[i] == "--platform") && i + 1 < args.size())
            return args[i + 1];
        if (args[i].starts_with("-platform=")) return args[i].substr(10);
    }
    return std::string(environmentPlatform);
}

std::string noDisplayMessage(std::string_view programName)
{
    const std::string name(programName);
    return name +
           " braucht für seine Fenster eine grafische Anzeige, es ist aber keine erreichbar."
           " Ohne Anzeige arbeitet das Programm mit Befehlen auf der Kommandozeile (Jahresliste,"
           " Druck, PDF- und PNG-Ausgabe); welche es gibt, zeigt „" +
           name + " --help“.";
}

core::Outcome checkDisplay(std::string_view platform, std::string_view x11Display,
                           std::string_view waylandDisplay, std::string_view programName)
{
    // Options of a platform follow its name after a colon ("xcb:nograb").
    const std::string_view name = platform.substr(0, platform.find(':'));
    // Stays true for platform names not listed below, which therefore pass without a display
    // variable.
    bool shown = true;
    if (name.empty())
        shown = !x11Display.empty() || !waylandDisplay.empty();
    else if (name == "xcb")
        shown = !x11Display.empty();
    else if (name.starts_with("wayland"))
        shown = !waylandDisplay.empty();
    else if (name == "offscreen" || name == "minimal")
        shown = false;
    if (shown) return {};
    return core::Problem(DisplayProblem::NoDisplay, noDisplayMessage(programName));
}

}  // namespace ui
