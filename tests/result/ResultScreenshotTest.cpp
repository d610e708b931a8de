/*
 * Plays a run to its end in a game session and saves the result screen as PNG files; the pictures
 * are written but not compared with anything. The tests call Begin with the saved level, Run with
 * a way of driving, Settle, and then Shoot. Settle reads the result controller on each check, so
 * it belongs after the run has ended. Where a picture is about one particular panel, such as the
 * loot box, the test first asserts that the panel is showing.
 */
#include "engine/render/Renderer.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"
#include "result/GameLoopFixture.h"

#include <filesystem>

namespace fr::test
{
namespace
{

// Pictures of the end of a run as a player sees them, drawn headless, in both languages:
// build/<preset>/tests/screenshots/result_*.png.
class ResultScreenshotTest : public GameLoopFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void Begin(int savedLevel)
    {
        // Stored before the session starts, so the game comes up with this level already saved.
        Preset("Level", savedLevel);
        GameLoopFixture::Begin(GetParam(), true);
        Renderer* renderer = m_session->GetRenderer();
        if (renderer == nullptr || !renderer->IsDrawing())
        {
            GTEST_SKIP() << "no GL context";
        }
    }
    void Shoot(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        // The parameter in the name keeps the languages apart: result_perfect_en.png beside
        // result_perfect_ja.png. A failed save is recorded without ending the test, so the loot
        // box test can still reach its second picture.
        EXPECT_TRUE(
            m_session->SaveScreenshot((folder / ("result_" + name + "_" + GetParam() + ".png")).string()));
    }
    // Until the leave buttons are up and the money has counted up.
    bool Settle()
    {
        // A failed run is ready once its screen shows, while a clear waits for its button group;
        // both wait for the displayed money to equal the saved money. The 20 frames afterwards run
        // either way and do not change the answer.
        const bool isSettled = FramesUntil(
            [this]
            {
                ResultSceneCtrl* result = Result();
                const bool isFailed = IsShown(result->GetSettings().m_ScreenFailed);
                return (isFailed || IsShown(result->GetSettings().m_ButtonGroupSuccess)) &&
                       result->GetDispMoneyValue() == Save().m_Money;
            });
        Frames(20);
        return isSettled;
    }
};

TEST_P(ResultScreenshotTest, PerfectClear)
{
    Begin(1);
    ASSERT_TRUE(Run(EnRun::EveryCoin));
    // Without this check a missed coin would still produce a picture called "perfect".
    ASSERT_EQ(Player()->GetScore(), Player()->GetScoreMax());
    ASSERT_TRUE(Settle());
    Shoot("perfect");
}

TEST_P(ResultScreenshotTest, NewBestTime)
{
    // A slower clear kept from an earlier session.
    RunRecord earlier;
    earlier.stage = 1;
    earlier.isGoal = true;
    // Has to stay slower than the EveryCoin run on stage 1, or that run sets no new best.
    earlier.raceTime = 21.5f;
    FileReplayStore(m_folder.Path())
        .Write(BestRuns::FileName(1, BestRuns::EnSlot::Clear), ReplayFile::Write(earlier));
    Begin(1);
    ASSERT_TRUE(Run(EnRun::EveryCoin));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(IsShown(GetEngine().GetScenes().FindObject("NewBest", true)));
    Shoot("new_best");
}

TEST_P(ResultScreenshotTest, Failure)
{
    // The open road's first stage: the walled stages hold a car that does not steer on the road.
    Begin(17);
    ASSERT_TRUE(Run(EnRun::Straight));
    ASSERT_TRUE(Settle());
    Shoot("failed");
}

TEST_P(ResultScreenshotTest, LootBoxAskMenuAndTheOpenedPrize)
{
    Begin(3);
    ASSERT_TRUE(Run(EnRun::StraightToGoal));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(IsShown(Result()->GetSettings().m_LootBox));
    // Taken before the tap, which leads on from the question to the prize.
    Shoot("lootbox_ask");
    ASSERT_TRUE(Tap("RewardButton"));
    LootBoxCtrl& lootBox = *GetEngine().GetScenes().FindObjectOfType<LootBoxCtrl>();
    ASSERT_TRUE(FramesUntil([&] { return lootBox.GetPhase() == LootBoxCtrl::EnPhase::ItemMenu; }));
    Frames(30);
    Shoot("lootbox_prize");
}

TEST_P(ResultScreenshotTest, ReviewRequest)
{
    Begin(10);
    ASSERT_TRUE(Run(EnRun::StraightToGoal));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(IsShown(Result()->GetSettings().m_RequestPreview));
    Shoot("review");
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultScreenshotTest, ::testing::Values("en", "ja"));

} // namespace
} // namespace fr::test
