#pragma once
// Runs the real executables as a user runs them, each test in a fresh folder, and reads
// their output with poppler's pdfinfo, an independent PDF reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace app_test {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps two test runs of different build folders apart.
        m_dir = fs::temp_directory_path() / ("kal-run-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs `command` in the test's folder; the built-in PDF printer unless a test says
    // otherwise, so that no print service of the machine is used.
    Outcome run(const std::string& command, const std::string& environment = "KAL_PRINTER=pdf")
    {
        const std::string full = "cd '" + m_dir.string() + "' && " + environment + " " + command +
                                 " >stdout.txt 2>stderr.txt";
        Outcome outcome;
        const int raw = std::system(full.c_str());
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = read(m_dir / "stdout.txt");
        outcome.err = read(m_dir / "stderr.txt");
        return outcome;
    }
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string tool(const std::string& command) { return run(command, "").out; }
    int pdfPages(const std::string& file)
    {
        std::smatch match;
        const std::string info = tool("pdfinfo '" + file + "'");
        static const std::regex pages("Pages:\\s+(\\d+)");
        return std::regex_search(info, match, pages) ? std::stoi(match[1]) : -1;
    }

    fs::path m_dir;
};

}  // namespace app_test
