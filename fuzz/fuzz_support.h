#pragma once
// What the fuzz targets share: a private folder for the files they read and write, and
// a check that stops the run with a message when an expectation fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// A folder of this process, made once and left for the system to clean up; in memory
// where there is a memory file system, as every save flushes its file to the disk.
inline const std::filesystem::path& workFolder()
{
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kal-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::filesystem::path writeInput(std::string_view name, const std::uint8_t* data,
                                        std::size_t size)
{
    const std::filesystem::path path = workFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline void expect(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
