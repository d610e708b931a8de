#include "app/InputScriptPlayer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/menus/StageSelectControl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/replay/BestRuns.h"
#include "play/GameRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// Pictures of both views of the stage select, kept in screenshots/ beside the test for people
// to look at, at stage 123 with perfect clears of every rank on the first two pages and a few
// best times.
class StageSelectScreenshotTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        GameRun::Options options;
        options.isDrawing = true;
        options.language = GetParam();
        options.ads = GameRun::c_NoAds;
        run = std::make_unique<GameRun>(options);
        if (run->Session().GetRenderer() == nullptr || !run->Session().GetRenderer()->IsDrawing())
        {
            GTEST_SKIP() << "no GL context: no pictures";
        }
        run->Frames(5);
        Progress& progress = run->Game().GetProgress();
        progress.ReachStage(123);
        for (int stage = 1; stage < 123; stage += 3)
        {
            progress.RecordPerfectClear(stage, 1 + (stage / 3) % 3);
        }
        // Best times on a few stages, with and without a perfect mark.
        for (const int stage : {1, 2, 7, 13, 24})
        {
            RunRecord record;
            record.stage = stage;
            record.isGoal = true;
            record.raceTime = 12.0f + static_cast<float>(stage) * 1.37f;
            run->Game().GetBestRuns().Submit(record);
        }
    }

    Image Capture(const std::string& name)
    {
        Image image;
        EXPECT_TRUE(run->Session().Capture(image));
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.SavePng((folder / ("stage-select-" + name + "-" + GetParam() + ".png")).string()));
        return image;
    }

    // The colour a few pixels off a button's centre.
    Color4 ColorUnder(const Image& image, const std::string& button, Vec2 offset)
    {
        const Vec2 at = Centre(button) + offset;
        return image.GetPixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
    }
    Vec2 Centre(const std::string& button)
    {
        const std::optional<Vec2> centre = InputScriptPlayer::FindButtonCentre(run->Session(), button);
        EXPECT_TRUE(centre.has_value()) << button;
        return centre.value_or(Vec2(0.0f));
    }
    // Whether some pixel in the band below a button's centre is the gold of a perfect mark.
    bool HasGoldBelow(const Image& image, const std::string& button)
    {
        const Vec2 centre = Centre(button);
        for (int y = static_cast<int>(centre.y) - 32; y < static_cast<int>(centre.y) - 14; ++y)
        {
            for (int x = static_cast<int>(centre.x) - 35; x < static_cast<int>(centre.x) + 35; ++x)
            {
                const Color4 pixel = image.GetPixel(x, image.height - 1 - y);
                if (pixel.r > 0.8f && pixel.g > 0.6f && pixel.b < 0.4f)
                {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<GameRun> run;
};

TEST_P(StageSelectScreenshotTest, BothViews)
{
    ASSERT_TRUE(run->Click("StageButton"));
    StageSelectControl& screen = *run->Title().GetStageSelectMenu()->GetComponent<StageSelectControl>();
    ASSERT_TRUE(run->RunUntil([&] { return screen.GetCreateLoopCount() == 200; }, 5.0));
    const Image groups = Capture("groups");
    // White group cards.
    EXPECT_GT(ColorUnder(groups, "LevelButton9", {-150.0f, 0.0f}).r, 0.9f);

    ASSERT_TRUE(run->Click("LevelButton0"));
    run->Frames(30);
    const Image first = Capture("stages1");
    // Stage 7 is perfect, stage 8 is not.
    EXPECT_TRUE(HasGoldBelow(first, "Stage7"));
    EXPECT_FALSE(HasGoldBelow(first, "Stage8"));

    ASSERT_TRUE(run->Click("PageRight"));
    run->Frames(60);
    const Image second = Capture("stages2");
    // Stage 123 can be played: a bright blue face. Stage 124 cannot, and is no button to press.
    EXPECT_GT(ColorUnder(second, "Stage123", {-30.0f, 30.0f}).b, 0.5f);
    EXPECT_FALSE(InputScriptPlayer::FindButtonCentre(run->Session(), "Stage124").has_value());
}

INSTANTIATE_TEST_SUITE_P(Languages, StageSelectScreenshotTest, ::testing::Values("en", "ja"));

} // namespace
} // namespace fr::test
