/*
 * Checks that a file is replaced as a whole or left as it was. The first test writes through a
 * symbolic link and looks at the content, the permissions, the link and the folder. The second
 * makes writes fail in several ways, each in a child process, and compares the reason the child
 * prints as well as what is left on disk. Names lists a folder so that a leftover temporary file
 * would show.
 */
#include "engine/core/AtomicFile.h"

#include "platform/ChildProcess.h"
#include "platform/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fr
{
namespace
{

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, so callers compare with content that is not
// empty.
std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order, so they are sorted for comparison with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFileKeepingItsPermissionsAndTheLinkToIt)
{
    TempFolder folder;
    const fs::path path = folder.Path() / "shot.png";
    std::ofstream(path) << "an older and longer file than the new one";
    // With the common umask of 022 a new file would be readable by everyone, so these narrower
    // permissions show that they were carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, folder.Path() / "link.png");

    const Result<void> written = AtomicFile::Write(folder.Path() / "link.png", "new");
    ASSERT_TRUE(written) << written.GetError();
    EXPECT_EQ(Read(path), "new");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.png"));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"link.png", "shot.png"}));
}

// Each write runs in a child process, which a file-size limit may bound; what was at the path
// stays byte for byte, nothing is left beside it, and the failure names the file and the reason.
TEST(AtomicFile, AWriteThatFailsLeavesWhatWasThereAndSaysWhy)
{
    TempFolder folder;
    const fs::path file = folder.Path() / "state.json";
    struct Case
    {
        const char* name;
        fs::path path;
        // RLIM_INFINITY means no limit; the limited case allows 100 bytes against the 4096 that
        // are written.
        rlim_t fileBytes;
        std::string error;
    };
    const Case cases[] = {
        {"a file-size limit", file, 100, file.string() + " cannot be written (File too large)"},
        {"a missing folder", folder.Path() / "absent" / "state.json", RLIM_INFINITY,
         (folder.Path() / "absent" / "state.json").string() +
             " cannot be written (No such file or directory)"},
        {"a folder", folder.Path(), RLIM_INFINITY,
         folder.Path().string() + " cannot be written (Is a directory)"},
        {"a full device", "/dev/full", RLIM_INFINITY,
         "/dev/full cannot be written (No space left on device)"},
    };
    const std::string old = "{\"the old file\": true}";
    const std::string bytes(4096, 'x');
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::trunc) << old;
        // The size limit and the signal setting apply to a whole process, so setting them here
        // would affect the tests that follow.
        const test::ChildEnded ended = test::RunInChild(
            [&c, &bytes]
            {
                // As the game does: a write past the limit fails rather than ending the process.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.fileBytes, c.fileBytes};
                setrlimit(RLIMIT_FSIZE, &limit);
                const Result<void> written = AtomicFile::Write(c.path, bytes);
                std::fputs(written.GetError().c_str(), stderr);
                // The exit code is turned round: 0 stands for the failure that every case expects.
                return written ? 1 : 0;
            });
        EXPECT_EQ(ended.status, 0) << "the write failed";
        EXPECT_EQ(ended.error, c.error);
        EXPECT_EQ(Read(file), old);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"state.json"});
    }
}

} // namespace
} // namespace fr
