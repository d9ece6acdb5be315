#pragma once
// Reading PDF files in tests with poppler's command-line tools, an independent reader.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace output_qt_test {

inline std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Standard output of a shell command; nullopt when it fails.
inline std::optional<std::string> commandOutput(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

struct PdfInfo {
    int pages = 0;
    std::string pageSize;  // as pdfinfo says it, for example "595 x 842 pts (A4)"
    std::string title;
};

inline std::optional<PdfInfo> pdfInfo(const std::filesystem::path& file)
{
    const auto out = commandOutput("pdfinfo " + shellQuoted(file.string()));
    if (!out) return std::nullopt;
    PdfInfo info;
    std::smatch m;
    if (std::regex_search(*out, m, std::regex("Pages:\\s+(\\d+)"))) info.pages = std::stoi(m[1]);
    if (std::regex_search(*out, m, std::regex("Page size:\\s+([^\\n]*)"))) info.pageSize = m[1];
    if (std::regex_search(*out, m, std::regex("Title:\\s+([^\\n]*)"))) info.title = m[1];
    return info;
}

// The text of one page (1-based).
inline std::string pdfPageText(const std::filesystem::path& file, int page)
{
    const std::string p = std::to_string(page);
    return commandOutput("pdftotext -f " + p + " -l " + p + " " + shellQuoted(file.string()) + " -")
        .value_or("");
}

// A page rendered in grey at `dpi`: one byte per pixel, row by row.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    bool dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] < 128; }
};

// `crop`, when given, is the part of the page to render: "-x X -y Y -W W -H H" in pixels
// at `dpi`, so that a fine detail can be looked at closely without rendering the page.
inline std::optional<GreyPage> renderPage(const std::filesystem::path& file, int page, int dpi,
                                          const std::string& crop = {})
{
    const std::string p = std::to_string(page);
    const auto out = commandOutput("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + p +
                                   " -l " + p + " " + crop + " " + shellQuoted(file.string()));
    if (!out) return std::nullopt;
    std::smatch m;
    if (!std::regex_search(*out, m, std::regex("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s")))
        return std::nullopt;
    GreyPage grey;
    grey.width = std::stoi(m[1]);
    grey.height = std::stoi(m[2]);
    const std::size_t start = static_cast<std::size_t>(m.length(0));
    const std::size_t size = static_cast<std::size_t>(grey.width) * grey.height;
    if (out->size() < start + size) return std::nullopt;
    grey.pixels.assign(out->begin() + static_cast<std::ptrdiff_t>(start),
                       out->begin() + static_cast<std::ptrdiff_t>(start + size));
    return grey;
}

}  // namespace output_qt_test
