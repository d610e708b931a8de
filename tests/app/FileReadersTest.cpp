// Every reader of a file the game finds for itself (its caches, its settings, its replays, its
// media), given something that is no regular file: it neither waits on a pipe nor reads a device
// without end, says in its message or the log which file it refused and why, and goes on as if
// the file were not there.
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/data/LevelSettingsCache.h"
#include "platform/FileReplayStore.h"
#include "platform/SpecialFiles.h"
#include "platform/TempFolder.h"
#include "platform/WindowSettingsFile.h"
#include "platform/ads/AdSettingsFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fr
{
namespace
{

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
    {
        joined += line + "\n";
    }
    return joined;
}

TEST(FileReaders, RefuseWhatIsNoRegularFileNamingItAndGoOn)
{
    struct Case
    {
        const char* name;
        // Where the reader looks, in the folder it is given.
        std::filesystem::path file;
        // Reads it, checks that nothing was taken from it, and gives what the reader said.
        std::string (*read)(const std::filesystem::path& folder, const std::filesystem::path& file);
    };
    using Path = const std::filesystem::path&;
    const Case cases[] = {
        {"the level settings cache", LevelSettingsCache::c_FileName,
         [](Path folder, Path)
         {
             LogCapture log;
             EXPECT_FALSE(LevelSettingsCache::Find(folder, "{}"));
             return Joined(log.Texts());
         }},
        {"the window settings", WindowSettingsFile::FileName,
         [](Path, Path file)
         {
             const Result<std::optional<WindowPlacement>> placement = WindowSettingsFile::Load(file);
             EXPECT_FALSE(placement);
             return placement.GetError();
         }},
        {"the ad settings", "ads.json",
         [](Path, Path file)
         {
             AdSettings ids;
             StandInAdsSettings standIns;
             const std::vector<std::string> problems = LoadAdSettings(file.string(), ids, standIns);
             EXPECT_EQ(ids.appId, AdSettings::DefaultAppId);
             return Joined(problems);
         }},
        {"a replay", std::filesystem::path(FileReplayStore::FolderName) / "stage-0001-best.replay",
         [](Path folder, Path file)
         {
             LogCapture log;
             EXPECT_FALSE(FileReplayStore(folder).Read(file.filename().string()));
             return Joined(log.Texts());
         }},
        {"a sound", "Engine.ogg",
         [](Path, Path file)
         {
             LogCapture log;
             EXPECT_EQ(AudioClip::Load(file), nullptr);
             return Joined(log.Texts());
         }},
        {"a picture", "Vehicle00.png",
         [](Path, Path file)
         {
             const Result<Image> image = Image::LoadPng(file.string());
             EXPECT_FALSE(image);
             return image.GetError();
         }},
    };
    for (const Case& c : cases)
    {
        for (const test::SpecialFile& special : test::c_SpecialFiles)
        {
            SCOPED_TRACE(std::string(c.name) + " as " + special.name);
            TempFolder folder;
            const std::filesystem::path file = folder.Path() / c.file;
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(special.make(file));
            const std::string said = c.read(folder.Path(), file);
            EXPECT_NE(said.find(file.string()), std::string::npos) << said;
            EXPECT_NE(said.find(special.reason), std::string::npos) << said;
        }
    }
}

} // namespace
} // namespace fr
