/*
 * Words lists of written files for messages, in full or shortened, and tells the user what a
 * failed run left behind.
 */
#include "output/printer.h"

#include "core/problem.h"

namespace output {

namespace {

// More files than this are named by the first and the last.
constexpr std::size_t MaxListedFiles = 3;

}  // namespace

std::string describeFiles(std::span<const std::filesystem::path> files)
{
    if (files.size() > MaxListedFiles)
        return std::to_string(files.size()) + " Dateien von " + files.front().filename().string() +
               " bis " + files.back().filename().string();
    std::string names;
    for (const std::filesystem::path& file : files)
        names += (names.empty() ? "" : ", ") + file.filename().string();
    return names;
}

std::string keptFilesNotice(const Printer* printer, std::size_t firstNew)
{
    // `firstNew` is an index into all files written so far: with 5 files and 3, the last two are
    // named. Returning here also keeps subspan in range and front() on a non-empty span.
    if (printer == nullptr || printer->writtenFiles().size() <= firstNew) return {};
    const auto kept = printer->writtenFiles().subspan(firstNew);
    return "Bis dahin geschrieben und behalten: " + describeFiles(kept) + " in " +
           core::quoted(kept.front().parent_path().string()) + ".";
}

}  // namespace output
