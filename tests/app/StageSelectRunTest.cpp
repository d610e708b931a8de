/*
 * Follows one choice in the stage select through the real program and checks that it lasts for the
 * session without reaching the saved data. It prepares a store and a level database on disk, plays
 * a script that dumps the state on three screens, and parses each dump as JSON. The store file's
 * bytes are taken before the run and compared after it.
 */
#include "app/App.h"
#include "game/data/SaveDataManager.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fr
{
namespace
{

// Binary mode matters for the store, which is compared byte for byte. A missing file reads as
// empty text, which the JSON parser then rejects by throwing.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A level database of count courses: the shipped ones over and over.
std::string RepeatedDatabase(int count)
{
    nlohmann::json shipped = nlohmann::json::parse(
        Read(std::filesystem::path(FR_ASSETS_DIR) / "Databases" / "LevelSettings.json"));
    nlohmann::json courses = nlohmann::json::array();
    // The index wraps around the shipped courses, and each copy gets its own number: the first is
    // level 1 and, with a count of 160, the last is level 160. The rest of the shipped database is
    // kept.
    for (int i = 0; i < count; ++i)
    {
        nlohmann::json course = shipped["courses"][static_cast<std::size_t>(i) % shipped["courses"].size()];
        course["level"] = i + 1;
        courses.push_back(course);
    }
    shipped["courses"] = courses;
    return shipped.dump();
}

// A player at stage 150 picks stage 120 in the stage select and drives off on it, through the
// program's own command line, input script and state dump.
TEST(StageSelectRun, AStageChosenInTheStageSelectIsTheOnePlayedAndNothingIsSaved)
{
    const std::filesystem::path folder = UniqueTempPath("fr-stage-select-run");
    std::filesystem::remove_all(folder);
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    {
        // The inner block closes the store before its file is read below and before the program
        // opens it.
        SqlitePreferencesStore store(data);
        store.SetInt(SaveDataManager::KeyText(SaveDataManager::EnKey::Level), 150);
        store.SetInt(SaveDataManager::KeyText(SaveDataManager::EnKey::Money), 777);
        store.SetInt(SaveDataManager::CreatePerfectFlagKey(119), 2);
        ASSERT_TRUE(store.Save());
    }
    // Has to be read after the save and before the run, as it is the reference for the final
    // check.
    const std::string storeBefore = Read(data / SqlitePreferencesStore::FileName);
    // 160 courses cover both the saved stage 150 and the chosen stage 120. The stream is a
    // temporary and is closed by the end of the statement.
    std::ofstream(folder / "levels.json") << RepeatedDatabase(160);
    const auto path = [&](const char* name)
    {
        return (folder / name).string();
    };
    // The dumps follow the path of the choice: the stage list before a stage is tapped, the title
    // after it, and the drive itself. Each has a file of its own, so all three can be checked
    // after the run.
    std::ofstream(folder / "script.txt") << "0.20 click StageButton\n"
                                            "0.40 click LevelButton1\n"
                                            "0.80 dump "
                                         << path("stages.json")
                                         << "\n"
                                            "0.90 click Stage120\n"
                                            "1.30 dump "
                                         << path("title.json")
                                         << "\n"
                                            "1.40 click StartButton\n"
                                            "1.70 click GameStartButton\n"
                                            "2.50 dump "
                                         << path("play.json")
                                         << "\n"
                                            "2.60 quit\n";

    ASSERT_EQ(RunApp({"--headless", "--fixed-dt", "0.02", "--data-dir", data.string(), "--level-settings",
                      path("levels.json"), "--input-script", path("script.txt")}),
              0);

    const nlohmann::json stages = nlohmann::json::parse(Read(path("stages.json")));
    EXPECT_EQ(stages["screen"], "stageSelect");
    EXPECT_EQ(stages["playLevel"], 150) << "the saved stage, until one is chosen";
    const nlohmann::json title = nlohmann::json::parse(Read(path("title.json")));
    EXPECT_EQ(title["screen"], "title");
    EXPECT_EQ(title["playLevel"], 120);
    const nlohmann::json play = nlohmann::json::parse(Read(path("play.json")));
    EXPECT_EQ(play["screen"], "play");
    EXPECT_EQ(play["playLevel"], 120);
    EXPECT_EQ(play["isStart"], true);
    // The saved progress is still 150 while playLevel is 120: choosing a stage changes what is
    // played, not how far the player has come.
    EXPECT_EQ(play["level"], 150);
    EXPECT_EQ(play["money"], 777);
    // Compares the whole file, so a save that touched any key, or rewrote the file differently,
    // would be noticed.
    EXPECT_EQ(Read(data / SqlitePreferencesStore::FileName), storeBefore) << "the store is as it was";
    // There is no fixture to clean up here. A failed ASSERT skips this line, and the removal at
    // the top clears the path before use.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace fr
