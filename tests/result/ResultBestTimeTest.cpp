/*
 * Plays a whole run against an earlier clear on disk and checks the time row of the result screen
 * and the file kept afterwards. The earlier clear is written before the game begins, with a time
 * picked to be beaten or not. The tests wait for the row to appear before they read its texts,
 * then open the folder through a store of their own.
 */
#include "engine/ui/Text.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"
#include "result/GameLoopFixture.h"

namespace fr::test
{
namespace
{

class ResultBestTimeTest : public GameLoopFixture
{
protected:
    // Writes the clear of stage 1 under the name and in the format that BestRuns reads, so the
    // game finds it like one of its own. Both tests call this before Begin.
    void KeepEarlierClear(float raceTime)
    {
        RunRecord earlier;
        earlier.stage = 1;
        earlier.isGoal = true;
        earlier.raceTime = raceTime;
        FileReplayStore(m_folder.Path())
            .Write(BestRuns::FileName(1, BestRuns::EnSlot::Clear), ReplayFile::Write(earlier));
    }
    // The texts now shown under the named object.
    std::vector<std::string> TextsOf(const std::string& name)
    {
        std::vector<std::string> texts;
        if (SceneObject* object = GetEngine().GetScenes().FindObject(name, true))
        {
            for (const Text* text : object->GetComponentsInChildren<Text>())
            {
                texts.push_back(text->GetText());
            }
        }
        return texts;
    }
    bool ShowsTimeRow()
    {
        // The row has to exist and have its parents active too, since it comes up some frames
        // after the goal.
        return FramesUntil(
            [this]
            {
                SceneObject* row = GetEngine().GetScenes().FindObject("BestTime", true);
                return row != nullptr && row->IsActiveInHierarchy();
            });
    }
};

TEST_F(ResultBestTimeTest, ASlowerClearShowsTheKeptBestAndNoStamp)
{
    KeepEarlierClear(9.5f);
    Begin();
    ASSERT_TRUE(Run(EnRun::EveryCoin));
    ASSERT_TRUE(ShowsTimeRow());
    // Two Text components under the object carry the same string, so it comes back twice.
    EXPECT_EQ(TextsOf("BestText"), (std::vector<std::string>{"BEST 00:09.50", "BEST 00:09.50"}));
    EXPECT_TRUE(TextsOf("NewBest").empty());
    ASSERT_FALSE(TextsOf("TimeText").empty());
    EXPECT_NE(TextsOf("TimeText")[0], "TIME 00:09.50");
    FileReplayStore store(m_folder.Path());
    // 9.5 has an exact float value, so the untouched record compares equal without a tolerance.
    EXPECT_EQ(BestRuns(store).BestTime(1), 9.5f);
}

TEST_F(ResultBestTimeTest, AFasterClearShowsTheStampAndIsKept)
{
    // 99 seconds is slow enough for the scripted run to beat.
    KeepEarlierClear(99.0f);
    Begin();
    ASSERT_TRUE(Run(EnRun::EveryCoin));
    ASSERT_TRUE(ShowsTimeRow());
    EXPECT_EQ(TextsOf("NewBest"), (std::vector<std::string>{"NEW BEST!", "NEW BEST!"}));
    EXPECT_TRUE(TextsOf("BestText").empty());
    FileReplayStore store(m_folder.Path());
    const std::optional<float> kept = BestRuns(store).BestTime(1);
    // The optional must hold a value before it is read below.
    ASSERT_TRUE(kept);
    EXPECT_LT(*kept, 99.0f);
}

} // namespace
} // namespace fr::test
