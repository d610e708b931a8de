/*
 * Checks where the window settings file lives and what a saved placement goes through on its way
 * to disk and back. Load answers on two levels: a missing file is a success holding no value,
 * while a damaged file is an error. The second test takes one path through absence, a good save
 * and a series of bad contents, so its steps depend on their order.
 */
#include "platform/WindowSettingsFile.h"

#include "platform/ScopedEnvironment.h"
#include "platform/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

using test::ScopedEnvironment;

TEST(WindowSettingsFile, LivesInTheXdgConfigFolder)
{
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(WindowSettingsFile::DefaultPath(), "/cfg/fingertip-rally/window.json");
    }
    // A relative value has to give the same result as having no XDG folder, which is why HOME is
    // set for the whole test.
    ScopedEnvironment relative("XDG_CONFIG_HOME", "cfg");
    EXPECT_EQ(WindowSettingsFile::DefaultPath(), "/home/player/.config/fingertip-rally/window.json")
        << "a relative XDG folder is ignored";
}

TEST(WindowSettingsFile, KeepsThePlacementAndRefusesADamagedFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "config" / "window.json";
    const Result<std::optional<WindowPlacement>> none = WindowSettingsFile::Load(path);
    ASSERT_TRUE(none) << none.GetError();
    EXPECT_FALSE(none->has_value()) << "no file yet";
    // The test never creates the config folder, so saving has to cope with a missing parent. The
    // negative x must survive the round trip.
    ASSERT_TRUE(WindowSettingsFile::Save(path, {-20, 40, 432, 768, true}));
    const Result<std::optional<WindowPlacement>> file = WindowSettingsFile::Load(path);
    ASSERT_TRUE(file && file->has_value()) << file.GetError();
    const std::optional<WindowPlacement>& loaded = *file;
    EXPECT_EQ(loaded->x, -20);
    EXPECT_EQ(loaded->y, 40);
    EXPECT_EQ(loaded->width, 432);
    EXPECT_EQ(loaded->height, 768);
    EXPECT_TRUE(loaded->isFullscreen);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    {
        files.push_back(entry.path());
    }
    EXPECT_EQ(files, std::vector<std::filesystem::path>{path}) << "nothing is left beside it";

    // Beyond the empty text and the array, each object breaks one rule: missing keys, a zero
    // width, a fractional width, a height beyond 32 bits, and a number where a boolean belongs.
    for (const char* bad :
         {"", "[]", "{\"x\": 1}", "{\"x\": 1, \"y\": 2, \"width\": 0, \"height\": 5, \"fullscreen\": false}",
          "{\"x\": 1, \"y\": 2, \"width\": 3.5, \"height\": 5, \"fullscreen\": false}",
          "{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 99999999999, \"fullscreen\": false}",
          "{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 5, \"fullscreen\": 1}"})
    {
        std::ofstream(path, std::ios::trunc) << bad;
        const Result<std::optional<WindowPlacement>> damaged = WindowSettingsFile::Load(path);
        EXPECT_FALSE(damaged) << bad;
        EXPECT_NE(damaged.GetError().find(path.string()), std::string::npos) << damaged.GetError();
        EXPECT_TRUE(std::filesystem::exists(path)) << "the file is left for the player to see";
    }
}

} // namespace
} // namespace fr
