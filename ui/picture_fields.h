#pragma once
// The twelve picture fields of the main window take a picture without typing its path:
// a double-click opens the file selector with a picture filter, and a picture file
// dropped onto a field fills it in. Nothing else changes a field: a name of a file that
// does not exist is refused, and so is a drop of anything but a picture file.
#include <filesystem>
#include <string>

namespace ui {

struct Session;

// The selector's filter for month pictures.
inline constexpr char PictureFilePattern[] =
    "Bilder (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)";

// Gives the picture fields of the built main window their double-click and drop.
void attachPictureFields(Session& session);

// The text a picture field gets for `file`: relative to the folder of the calendar file
// (the current folder when none is loaded) when the picture lies in or below it, so a
// folder with a calendar and its pictures can be moved; otherwise the full path.
std::string pictureFieldText(const std::filesystem::path& file,
                             const std::filesystem::path& calendarFolder);

// Where the selector of a field that holds `fieldText` opens and what it proposes: the
// folder of the picture the print would use (found as the print finds it), and the name
// as the field has it. For a picture that cannot be found: the folder the name points
// into when that exists, else the calendar file's folder (the current folder when none).
// The folder is absolute.
struct PictureSelectorStart {
    std::filesystem::path folder;
    std::string proposal;
};
PictureSelectorStart pictureSelectorStart(const std::string& fieldText,
                                          const std::filesystem::path& calendarFolder);

}  // namespace ui
