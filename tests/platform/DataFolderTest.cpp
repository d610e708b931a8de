/*
 * Checks where the data folder lands, from XDG_DATA_HOME, from HOME or from an explicit path, and
 * what Prepare does when the folder cannot be made. Environment changes last only for a scope, and
 * the folders created lie under a temporary one.
 */
#include "platform/DataFolder.h"

#include "engine/core/Log.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TempFolder.h"
#include "platform/UnprivilegedScope.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fr
{
namespace
{

using test::ScopedEnvironment;

struct DefaultCase
{
    // Null stands for an unset variable, which differs from an empty one but must give the same
    // fallback.
    const char* dataHome;
    const char* expected;
};

TEST(DataFolder, DefaultFollowsTheXdgDataHome)
{
    ScopedEnvironment home("HOME", "/home/player");
    const DefaultCase cases[] = {
        {"/data/xdg", "/data/xdg/fingertip-rally"},
        {nullptr, "/home/player/.local/share/fingertip-rally"},
        {"", "/home/player/.local/share/fingertip-rally"},
        // Relative values are not allowed there and are ignored.
        {"relative/data", "/home/player/.local/share/fingertip-rally"},
    };
    for (const DefaultCase& c : cases)
    {
        // Lives for one iteration, so the old value is back before the next case sets its own.
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DataFolder::Default(), c.expected) << (c.dataHome != nullptr ? c.dataHome : "(unset)");
    }
}

TEST(DataFolder, PrepareCreatesTheChosenFolder)
{
    TempFolder temp;
    // Neither level exists yet, so Prepare has to create the parent as well.
    const auto chosen = temp.Path() / "given" / "by option";
    EXPECT_EQ(DataFolder::Prepare(chosen), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));

    ScopedEnvironment dataHome("XDG_DATA_HOME", temp.Path().c_str());
    EXPECT_EQ(DataFolder::Prepare(), temp.Path() / "fingertip-rally");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "fingertip-rally"));
}

TEST(DataFolder, FolderThatCannotBeMadeIsReportedAndReturned)
{
    TempFolder temp;
    // The mode bits are changed before the unprivileged scope begins, because root would pass a
    // mode check and create the folder anyway.
    std::filesystem::permissions(temp.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(temp.Path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    UnprivilegedScope unprivileged;
    LogCapture capture;
    EXPECT_EQ(DataFolder::Prepare(temp.Path() / "save"), temp.Path() / "save");
    EXPECT_TRUE(capture.Contains("cannot be created"));
}

} // namespace
} // namespace fr
