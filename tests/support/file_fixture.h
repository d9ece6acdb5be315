#pragma once
// A fresh folder per test, byte-exact file helpers, calendar and parameter files written
// and read back, and scripted answers for the file selector and alerts.
#include "document/calendar_file.h"
#include "document/parameter_file.h"
#include "document/user_dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

namespace testfiles {

namespace fs = std::filesystem;

inline void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kal-doc-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path file(const std::string& name) const { return folder / name; }
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A calendar file `name` of `bytes`, read into `doc` as the program reads it.
    document::LoadResult readCalendarBytes(const std::string& name, const std::string& bytes,
                                           document::CalendarDocument& doc,
                                           document::CalendarFileState& state) const
    {
        writeBytes(file(name), bytes);
        return document::readCalendarFile(file(name), doc, state);
    }
    // A parameter file "kalender.par" of `bytes`, read into `doc`.
    document::LoadResult readParameterBytes(const std::string& bytes,
                                            document::CalendarDocument& doc) const
    {
        writeBytes(file("kalender.par"), bytes);
        return document::readParameterFile(doc, file("kalender.par"));
    }
    // `doc` saved as the calendar file `name` and read back into a fresh document; a save
    // or load that does not succeed fails the test.
    document::CalendarDocument
    calendarReadBack(const std::string& name, const document::CalendarDocument& doc,
                     document::CalendarFileState& state,
                     document::UnsavablePolicy policy = document::UnsavablePolicy::Refuse) const
    {
        EXPECT_EQ(document::writeCalendarFile(file(name), doc, state, policy).outcome,
                  document::SaveOutcome::Saved);
        document::CalendarDocument back;
        EXPECT_EQ(document::readCalendarFile(file(name), back, state).outcome,
                  document::LoadOutcome::Loaded);
        return back;
    }
    // The same through the parameter file "kalender.par".
    document::CalendarDocument
    parameterReadBack(const document::CalendarDocument& doc,
                      document::UnsavablePolicy policy = document::UnsavablePolicy::Refuse) const
    {
        EXPECT_EQ(document::writeParameterFile(doc, file("kalender.par"), policy).outcome,
                  document::SaveOutcome::Saved);
        document::CalendarDocument back;
        EXPECT_EQ(document::readParameterFile(back, file("kalender.par")).outcome,
                  document::LoadOutcome::Loaded);
        return back;
    }
    fs::path folder;
};

// Joins lines with CR LF after each, as the files are written.
inline std::string crlfLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The lines of a version 1.4 file with a birthday list; line n is element n - 1.
inline std::vector<std::string> calendarFileLines()
{
    std::vector<std::string> lines = {
        "1.4", "25", "25", "an", "an", "times new roman", "times new roman"};
    lines.resize(17);
    lines.resize(29);
    lines.push_back("2027");                                      // 30 year
    lines.push_back("3.4. Geburtstag Karl|~12.6. Hochzeitstag");  // 31 day infos
    lines.push_back("-1");
    lines.push_back("Familie Berger");  // 33 headline
    lines.push_back("Viel Gl\xFC"
                    "ck");  // 34 bottom text, Windows-1252
    lines.push_back("-1");
    lines.resize(49);
    lines[38] = "2";  // 39 layout
    return lines;
}

// Answers file selectors and alerts from queues and records what was asked.
class ScriptedDialogs : public document::UserDialogs {
public:
    std::deque<std::string> fileAnswers;
    std::deque<int> alertAnswers;
    struct SelectorCall {
        std::string pattern, proposal;
        document::FilePurpose purpose;
    };
    struct AlertCall {
        document::AlertIcon icon;
        std::string text;
        int defaultButton;
        std::string buttons;
    };
    std::vector<SelectorCall> selectorCalls;
    std::vector<AlertCall> alertCalls;

    std::string selectFile(const std::string& pattern, const std::string& proposal,
                           document::FilePurpose purpose = document::FilePurpose::Open) override
    {
        selectorCalls.push_back({pattern, proposal, purpose});
        if (fileAnswers.empty()) return {};
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    int alertBox(document::AlertIcon icon, const std::string& text, int defaultButton,
                 const std::string& buttons) override
    {
        alertCalls.push_back({icon, text, defaultButton, buttons});
        if (alertAnswers.empty()) return 1;
        int answer = alertAnswers.front();
        alertAnswers.pop_front();
        return answer;
    }
};

}  // namespace testfiles
