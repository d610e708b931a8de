#include "app/InputScriptPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fr::test
{
namespace
{

// Pictures of the screens, kept in screenshots/ beside the test for people to look at, with a
// check that the buttons really are drawn where a finger would press them.
class PlayScreenshotTest : public ::testing::Test
{
protected:
    void Start(const std::string& language, std::optional<int> stage = std::nullopt)
    {
        GameRun::Options options;
        options.isDrawing = true;
        options.language = language;
        options.stage = stage;
        run = std::make_unique<GameRun>(options);
        if (run->Session().GetRenderer() == nullptr || !run->Session().GetRenderer()->IsDrawing())
        {
            GTEST_SKIP() << "no GL context: no pictures";
        }
        run->Frames(5);
    }

    Image Capture(const std::string& name)
    {
        Image image;
        EXPECT_TRUE(run->Session().Capture(image));
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.SavePng((folder / ("play-" + name + ".png")).string()));
        return image;
    }

    // The colour under a button, offset pixels from its centre (clear of its label).
    Color4 ColorUnder(const Image& image, const std::string& button, Vec2 offset = {0.0f, 0.0f})
    {
        const std::optional<Vec2> centre = InputScriptPlayer::FindButtonCentre(run->Session(), button);
        EXPECT_TRUE(centre.has_value()) << button;
        const Vec2 at = centre.value_or(Vec2(0.0f)) + offset;
        return image.GetPixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
    }

    std::unique_ptr<GameRun> run;
};

TEST_F(PlayScreenshotTest, TitleInEnglishAndJapanese)
{
    for (const char* language : {"en", "ja"})
    {
        Start(language);
        if (IsSkipped())
        {
            return;
        }
        const Image title = Capture(std::string("title-") + language);
        // The orange start button, the white garage button.
        const Color4 start = ColorUnder(title, "StartButton");
        EXPECT_GT(start.r, 0.8f) << language;
        EXPECT_LT(start.b, 0.3f) << language;
        EXPECT_GT(ColorUnder(title, "GarageButton").b, 0.8f) << language;
        run.reset();
    }
}

TEST_F(PlayScreenshotTest, RunInProgressAndTheFailureCamera)
{
    // The first stage of the open road: no walls keep a car that steers wildly on it.
    Start("en", 17);
    if (IsSkipped())
    {
        return;
    }
    ASSERT_TRUE(run->Click("StartButton"));
    run->Frames(2);
    const Image ready = Capture("ready");
    EXPECT_GT(ColorUnder(ready, "GameStartButton", {0.0f, 65.0f}).g, 0.6f);
    ASSERT_TRUE(run->Click("GameStartButton"));
    fr::CourseDriver driver = run->Bot();
    for (int frame = 0; frame < 100; ++frame)
    {
        driver.Drive();
        run->Frames();
    }
    Capture("run");

    // Full lock until the car leaves the road, then a second for the failure camera to take over.
    Input& input = run->Session().GetInput();
    input.FeedPointerMove({GameRun::c_Press.x + 135.0f, GameRun::c_Press.y});
    ASSERT_TRUE(run->RunUntil([&] { return run->Player().IsGameOver(); }, 30.0));
    input.FeedPointerUp({GameRun::c_Press.x + 135.0f, GameRun::c_Press.y});
    run->Frames(35);
    Capture("failed");

    // Retry, as the result screen does it: the first frame already looks along the car from
    // behind at the start, with no steering bar.
    run->GetEngine().GetScenes().UnloadScene(GameSceneCtrl::c_ResultSceneName);
    run->SceneCtrl().Restart();
    run->Frames(1);
    const Image retried = Capture("after-retry");
    EXPECT_FALSE(run->Find("HandleBar")->IsActiveSelf());
    // The car stands in the lower middle of the picture.
    const Vec3 car =
        Camera::GetMain(run->GetEngine())->WorldToScreenPoint(run->Player().GetNode().GetPosition());
    EXPECT_NEAR(car.x, retried.width * 0.5f, retried.width * 0.1f);
    EXPECT_GT(car.y, retried.height * 0.1f);
    EXPECT_LT(car.y, retried.height * 0.5f);
}

} // namespace
} // namespace fr::test
