#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"
#include "result/GameLoopFixture.h"

#include <cmath>
#include <filesystem>
#include <ostream>

namespace fr::test
{
namespace
{

// The fixture with its ways of driving a run open to the table below.
class ResultRuns : public GameLoopFixture
{
public:
    using GameLoopFixture::EnRun;
};

// One picture of the end of a run: how it is reached, and what it must show.
struct ResultShot
{
    const char* name;
    int savedLevel;
    ResultRuns::EnRun run;
    // The screen that must be up, and the virtual camera the course is seen from behind it.
    bool isGoal;
    const char* camera;
    // Shown with the screen (a dialog or another object); nullptr when the picture needs none.
    const char* dialog;
    // A button whose face must be drawn where the button is, in its own colour.
    const char* button;
    // Opens the loot box first and shoots its prize.
    bool isOpeningLootBox = false;
    // A slower clear of the stage is kept from an earlier session, so this run sets a new best.
    bool isBeatingAKeptBest = false;
};

const ResultShot c_Shots[] = {
    {"perfect", 1, ResultRuns::EnRun::EveryCoin, true, "VCam Success", nullptr, "ButtonNext"},
    // The open road's first stage: the walled stages hold a car that does not steer on the road.
    {"new_best", 1, ResultRuns::EnRun::EveryCoin, true, "VCam Success", "NewBest", "ButtonNext", false, true},
    {"failed", 17, ResultRuns::EnRun::Straight, false, "VCam Failed", nullptr, "ButtonRetry"},
    {"lootbox_ask", 3, ResultRuns::EnRun::StraightToGoal, true, "VCam Success", "LootBox", "RewardButton"},
    {"lootbox_prize", 3, ResultRuns::EnRun::StraightToGoal, true, "VCam Success", "LootBox", nullptr, true},
    {"review", 10, ResultRuns::EnRun::StraightToGoal, true, "VCam Success", "RequestPreview", "GotoReview"},
};

void PrintTo(const ResultShot& shot, std::ostream* out)
{
    *out << shot.name;
}

// Pictures of the end of a run as a player sees them, drawn headless, in both languages:
// build/<preset>/tests/screenshots/result_*.png. Each is checked for what it must show before it is
// written, so a picture that shows the wrong screen or looks from the wrong camera fails.
class ResultScreenshotTest : public ResultRuns,
                             public ::testing::WithParamInterface<std::tuple<ResultShot, const char*>>
{
protected:
    const ResultShot& Shot() const { return std::get<0>(GetParam()); }
    const char* Language() const { return std::get<1>(GetParam()); }

    // Until the leave buttons are up and the money has counted up.
    bool Settle()
    {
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

    bool IsDialogShown(const std::string& name)
    {
        const ResultSceneCtrl::Settings& settings = Result()->GetSettings();
        if (name == "LootBox")
        {
            return IsShown(settings.m_LootBox);
        }
        if (name == "RequestPreview")
        {
            return IsShown(settings.m_RequestPreview);
        }
        const SceneObject* object = GetEngine().GetScenes().FindObject(name, true);
        return object != nullptr && object->IsActiveInHierarchy();
    }

    // The button's face, sampled inside its left end (clear of the label), is drawn in its colour.
    void ExpectButtonDrawn(const Image& picture, const char* name)
    {
        Button* button = GetEngine().GetModule<UiSystem>()->FindButton(name);
        ASSERT_NE(button, nullptr) << name << " is not up";
        const auto corners = RectNode::Of(button->GetObject()).GetWorldCorners();
        const Canvas& canvas = *button->GetObject().GetComponentInParent<Canvas>()->GetRootCanvas();
        const Vec2 lowLeft = canvas.WorldToScreen(corners[0]);
        const Vec2 highRight = canvas.WorldToScreen(corners[2]);
        const int x = static_cast<int>(lowLeft.x + (highRight.x - lowLeft.x) * 0.06f);
        // Screen positions count from the bottom, the picture's rows from the top.
        const int y = picture.height - 1 - static_cast<int>((lowLeft.y + highRight.y) * 0.5f);
        ASSERT_TRUE(x >= 0 && x < picture.width && y >= 0 && y < picture.height)
            << name << " is off the picture";
        const Color4 expected = button->GetObject().GetComponent<UiImage>()->GetDrawColor();
        const Color4 drawn = picture.GetPixel(x, y);
        EXPECT_NEAR(drawn.r, expected.r, 0.1f) << name;
        EXPECT_NEAR(drawn.g, expected.g, 0.1f) << name;
        EXPECT_NEAR(drawn.b, expected.b, 0.1f) << name;
    }
};

TEST_P(ResultScreenshotTest, ShowsTheScreenFromTheEndCameraAndIsWritten)
{
    const ResultShot& shot = Shot();
    Preset("Level", shot.savedLevel);
    if (shot.isBeatingAKeptBest)
    {
        RunRecord earlier;
        earlier.stage = shot.savedLevel;
        earlier.isGoal = true;
        earlier.raceTime = 21.5f;
        FileReplayStore(m_folder.Path())
            .Write(BestRuns::FileName(shot.savedLevel, BestRuns::EnSlot::Clear), ReplayFile::Write(earlier));
    }
    Begin(Language(), true);
    Renderer* renderer = m_session->GetRenderer();
    if (renderer == nullptr || !renderer->IsDrawing())
    {
        GTEST_SKIP() << "no GL context";
    }
    ASSERT_TRUE(Run(shot.run));
    if (shot.run == EnRun::EveryCoin)
    {
        ASSERT_EQ(Player()->GetScore(), Player()->GetScoreMax());
    }
    ASSERT_TRUE(Settle());
    const ResultSceneCtrl::Settings& settings = Result()->GetSettings();
    EXPECT_EQ(IsShown(settings.m_ScreenSuccess), shot.isGoal);
    EXPECT_EQ(IsShown(settings.m_ScreenFailed), !shot.isGoal);
    if (shot.dialog != nullptr)
    {
        ASSERT_TRUE(IsDialogShown(shot.dialog)) << shot.dialog;
    }
    if (shot.isOpeningLootBox)
    {
        ASSERT_TRUE(Tap("RewardButton"));
        LootBoxCtrl& lootBox = *GetEngine().GetScenes().FindObjectOfType<LootBoxCtrl>();
        ASSERT_TRUE(FramesUntil([&] { return lootBox.GetPhase() == LootBoxCtrl::EnPhase::ItemMenu; }));
        Frames(30);
        EXPECT_NE(GetEngine().GetScenes().FindObject("RewardMenu"), nullptr);
    }
    const VirtualCamera* live = GetEngine().GetModule<CameraBrain>()->GetLiveCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetObject().GetName(), shot.camera);

    Image picture;
    ASSERT_TRUE(m_session->Capture(picture));
    if (shot.button != nullptr)
    {
        ExpectButtonDrawn(picture, shot.button);
    }
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.SavePng(
        (folder / ("result_" + std::string(shot.name) + "_" + Language() + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Shots, ResultScreenshotTest,
                         ::testing::Combine(::testing::ValuesIn(c_Shots), ::testing::Values("en", "ja")),
                         [](const ::testing::TestParamInfo<ResultScreenshotTest::ParamType>& info)
                         {
                             std::string name = std::get<0>(info.param).name;
                             std::erase(name, '_');
                             return name + "_" + std::get<1>(info.param);
                         });

} // namespace
} // namespace fr::test
