/*
 * Exercises the replacement of a file on disk against real files in a temporary folder. Most tests
 * set up a target, write to it and then look at both the result and what is left in the folder.
 * The fixture's write calls the replacement directly, while two tests go through the calendar and
 * parameter writers to show that the same rules reach them. One test takes the steps apart,
 * resolving the target first and then creating the temporary file for it, to look at its
 * permissions before any rename.
 */
#include "document/file_replacement.h"

#include "document/calendar_file.h"
#include "document/parameter_file.h"
#include "support/file_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using document::CalendarDocument;
using document::CalendarFileState;
using document::FileKind;
using document::FileProblemKind;
using document::SaveOutcome;
using testfiles::readBytes;
using testfiles::writeBytes;

// Adds a write helper to the temporary folder fixture, so that tests deal with an optional problem
// instead of an outcome.
class FileReplacementTest : public testfiles::TempFolderTest {
protected:
    // The problem of the write, nothing when it succeeded.
    std::optional<core::Problem> write(const fs::path& path, const std::string& bytes)
    {
        const core::Outcome written =
            document::replaceFileWith(path, FileKind::CalendarFile, bytes);
        // Success is the empty optional, so ASSERT_FALSE(write(...)) below means that the write
        // worked.
        if (written) return std::nullopt;
        return written.problem();
    }
};

// Names that are not a file to replace are refused and stay as they were, whoever asks
// (CI runs as root, who could write a 0444 file or replace a device).
TEST_F(FileReplacementTest, RefusesWhatIsNoWritableFile)
{
    writeBytes(file("schreibgeschuetzt.kal"), "alt");
    fs::permissions(file("schreibgeschuetzt.kal"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(file("ordner.kal"));
    ASSERT_EQ(::mkfifo(file("rohr.kal").c_str(), 0644), 0);
    // The two links point at each other, so following them never arrives at a file.
    fs::create_symlink("schleife2.kal", file("schleife1.kal"));
    fs::create_symlink("schleife1.kal", file("schleife2.kal"));
    struct Row {
        const char* why;
        fs::path path;
        FileProblemKind kind;
    } rows[] = {
        {"a 0444 file was replaced by renaming over it", file("schreibgeschuetzt.kal"),
         FileProblemKind::WriteProtected},
        {"a folder", file("ordner.kal"), FileProblemKind::NotAFileToReplace},
        {"the folder itself (once \"Systemfehler 16\")", folder / ".",
         FileProblemKind::NotAFileToReplace},
        {"a pipe would have been replaced by a plain file", file("rohr.kal"),
         FileProblemKind::NotAFileToReplace},
        {"a link loop", file("schleife1.kal"), FileProblemKind::CannotWrite},
    };
    // Taken after the setup and before the first write, so any name that appears later comes from
    // a refused write.
    const auto before = folderNames();
    for (const Row& row : rows) {
        auto problem = write(row.path, "neu");
        // Must be an ASSERT, since the next lines dereference the problem.
        ASSERT_TRUE(problem) << row.why;
        EXPECT_TRUE(problem->is(row.kind)) << row.why;
        EXPECT_FALSE(problem->message().empty());
    }
    EXPECT_EQ(readBytes(file("schreibgeschuetzt.kal")), "alt");
    EXPECT_TRUE(fs::is_fifo(file("rohr.kal")));
    auto after = folderNames();
    // Directory iteration has no defined order, so both lists are sorted before they are compared.
    std::sort(after.begin(), after.end());
    auto expected = before;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected) << "no temporary file is left behind";
}

// One rule for all: a write goes through symbolic links, also through one whose file
// does not exist yet.
TEST_F(FileReplacementTest, WritesThroughLinks)
{
    fs::create_directory(file("ziel"));
    writeBytes(file("ziel/echt.kal"), "alt");
    // A relative target counts from the folder of the link, not from the working directory. The
    // second link uses an absolute target, so both forms are covered.
    fs::create_symlink("ziel/echt.kal", file("link.kal"));
    fs::create_symlink(file("ziel/neu.kal"), file("haengend.kal"));

    ASSERT_FALSE(write(file("link.kal"), "neu"));
    // Renaming the new file over the link itself would turn the link into a plain file and leave
    // the old bytes in ziel/echt.kal.
    EXPECT_TRUE(fs::is_symlink(file("link.kal")));
    EXPECT_EQ(readBytes(file("ziel/echt.kal")), "neu");

    ASSERT_FALSE(write(file("haengend.kal"), "angelegt"));
    EXPECT_TRUE(fs::is_symlink(file("haengend.kal")));
    EXPECT_EQ(readBytes(file("ziel/neu.kal")), "angelegt");
}

// The temporary name must not be longer than the longest name the folder takes.
TEST_F(FileReplacementTest, ALongestFileNameCanBeSaved)
{
    // 251 + 4 = 255 bytes, the usual limit for one name on Linux file systems. A temporary name
    // made by adding a suffix to this one would be too long to create.
    const std::string name = std::string(251, 'k') + ".kal";
    ASSERT_EQ(name.size(), 255u);
    CalendarFileState state;
    EXPECT_EQ(document::writeCalendarFile(file(name), CalendarDocument(), state).outcome,
              SaveOutcome::Saved);
    EXPECT_TRUE(fs::is_regular_file(file(name)));
}

// Until it is complete the temporary file is no more readable than the file it becomes.
TEST_F(FileReplacementTest, TheTemporaryFileStartsWithTheFinalPermissions)
{
    writeBytes(file("privat.kal"), "alt");
    fs::permissions(file("privat.kal"), fs::perms::owner_read | fs::perms::owner_write);
    // The target is resolved first, because createTemporaryFor works from the resolved target and
    // not from the path the user gave.
    auto target = document::replaceTargetFor(file("privat.kal"), FileKind::CalendarFile);
    ASSERT_TRUE(target);
    fs::path temporary;
    const int fd = document::createTemporaryFor(*target, temporary);
    ASSERT_GE(fd, 0);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    // The mask 077 keeps the bits of group and others. The old file has mode 0600, so none of them
    // may be set.
    EXPECT_EQ(info.st_mode & 077, 0u);
    ::close(fd);
    // The temporary file was never renamed into place, so the test closes the descriptor and
    // removes the file itself.
    fs::remove(temporary);
}

TEST_F(FileReplacementTest, TheParameterFileFollowsTheSameRule)
{
    writeBytes(file("kalender.par"), "alt");
    // Only the file is read-only. The folder stays writable, so a rename over the file would
    // succeed if the permission were not looked at first.
    fs::permissions(file("kalender.par"), fs::perms::owner_read);
    auto result = document::writeParameterFile(CalendarDocument(), file("kalender.par"));
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    ASSERT_TRUE(result.problem);
    EXPECT_TRUE(result.problem->is(FileProblemKind::WriteProtected));
    EXPECT_EQ(readBytes(file("kalender.par")), "alt");
}

}  // namespace
