#include "engine/core/GameFiles.h"

#include "platform/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

// Where an executable finds the assets and media: its installed share folder first, the build
// tree's own folders when it lives there, and nothing from anywhere else.
TEST(GameFiles, AreFoundBesideAnInstalledExecutableOrInTheBuildTree)
{
    const std::filesystem::path root = UniqueTempPath("fr-game-files");
    std::filesystem::remove_all(root);
    const std::filesystem::path installed = root / "installed" / "share" / "fingertip-rally";
    std::filesystem::create_directories(installed / "assets");
    std::filesystem::create_directories(root / "installed" / "bin");
    std::filesystem::create_directories(root / "stray" / "bin");
    const std::filesystem::path buildTree = std::filesystem::path(FR_MEDIA_DIR).parent_path();

    struct Case
    {
        const char* what;
        std::filesystem::path executableFolder;
        std::filesystem::path assets;
        std::filesystem::path media;
    };
    const Case cases[] = {
        {"installed", root / "installed" / "bin", installed / "assets", installed / "media"},
        {"installed, folder named with a trailing separator", root / "installed" / "bin" / "",
         installed / "assets", installed / "media"},
        {"build tree", buildTree / "tests", FR_ASSETS_DIR, FR_MEDIA_DIR},
        {"build tree's top", buildTree, FR_ASSETS_DIR, FR_MEDIA_DIR},
    };
    for (const Case& c : cases)
    {
        const Result<GameFiles> files = GameFiles::Locate(c.executableFolder);
        ASSERT_TRUE(files) << c.what << ": " << files.GetError();
        EXPECT_EQ(files->assets, c.assets) << c.what;
        EXPECT_EQ(files->media, c.media) << c.what;
    }

    // A copy of the executable elsewhere must not quietly read a developer's build tree.
    const Result<GameFiles> stray = GameFiles::Locate(root / "stray" / "bin");
    EXPECT_FALSE(stray);
    EXPECT_NE(stray.GetError().find((root / "stray" / "share" / "fingertip-rally" / "assets").string()),
              std::string::npos)
        << stray.GetError();
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace fr
