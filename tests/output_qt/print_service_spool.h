#pragma once
// The jobs that reached the test print service: scripts/cups-test-server.sh keeps every
// job's control file (with its name) and data file (the PDF that was sent) in its spool.
#include "pdf_tools.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace output_qt_test {

struct Job {
    int id = 0;
    std::string name;
    std::filesystem::path data;     // the document as the service received it
    std::filesystem::path control;  // the job's attributes as the service keeps them
    std::string sides;              // its "sides" attribute; empty when it has none
};

// The first value of a job attribute in a job's control file (IPP encoding: value tag,
// name length, name, value length, value), such as "job-name" or "sides".
inline std::optional<std::string> jobAttribute(const std::filesystem::path& control,
                                               const std::string& name)
{
    std::ifstream in(control, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string key(2, '\0');
    key[0] = static_cast<char>(name.size() >> 8);
    key[1] = static_cast<char>(name.size() & 0xFF);
    key += name;
    const std::size_t at = bytes.find(key);
    if (at == std::string::npos || at + key.size() + 2 > bytes.size()) return std::nullopt;
    const std::size_t lengthAt = at + key.size();
    const std::size_t length = (static_cast<unsigned char>(bytes[lengthAt]) << 8) |
                               static_cast<unsigned char>(bytes[lengthAt + 1]);
    if (lengthAt + 2 + length > bytes.size()) return std::nullopt;
    return bytes.substr(lengthAt + 2, length);
}

inline std::optional<std::string> jobName(const std::filesystem::path& control)
{
    return jobAttribute(control, "job-name");
}

class PrintServiceSpool {
public:
    PrintServiceSpool() = default;
    explicit PrintServiceSpool(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::set<int> jobIds() const
    {
        std::set<int> ids;
        const std::regex control("c(\\d+)");
        std::smatch m;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, m, control)) ids.insert(std::stoi(m[1]));
        }
        return ids;
    }

    // The jobs that are not in `before`, in order; waits up to a minute for `count` of
    // them to be complete on disk (a wait for the service, not a speed check).
    std::vector<Job> jobsSince(const std::set<int>& before, std::size_t count) const
    {
        std::vector<Job> jobs;
        for (int attempt = 0; attempt < 600; ++attempt) {
            jobs.clear();
            for (int id : jobIds()) {
                if (before.count(id)) continue;
                char base[16];
                std::snprintf(base, sizeof base, "%05d", id);
                const std::filesystem::path control = m_folder / ("c" + std::string(base));
                Job job{id, jobName(control).value_or(""),
                        m_folder / ("d" + std::string(base) + "-001"), control,
                        jobAttribute(control, "sides").value_or("")};
                if (!job.name.empty() && pdfInfo(job.data)) jobs.push_back(job);
            }
            if (jobs.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return jobs;
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace output_qt_test
