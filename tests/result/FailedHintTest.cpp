#include "result/GameLoopFixture.h"

namespace fr::test
{
namespace
{

struct HintCase
{
    float progress;
    const char* hint;
};

// The hint under a fall says how far the run got; "So close!" is kept for a fall near the goal.
class FailedHintTest : public GameLoopFixture, public ::testing::WithParamInterface<HintCase>
{
protected:
    // Drives stage 1 until the bot has come that far along the course, then the car meets the
    // ground; returns the hint's text once the result shows.
    std::string FallAt(float progress)
    {
        EXPECT_TRUE(Tap("StartButton"));
        EXPECT_TRUE(Tap("GameStartButton"));
        PlayerCtrl& player = *Player();
        const SceneObject& course = *GetEngine().GetScenes().FindObjectOfType<CourseGenerator>()->GetCourse();
        m_driver.emplace(m_session->GetInput(), player,
                         CourseDriver::CentreLineOf(
                             *m_kit, course, *GameParam::Instance(GetEngine()).GetCurrentCourseSetting()));
        EXPECT_TRUE(FramesUntil(
            [&]
            {
                m_driver->Drive();
                return player.GetCourseProgress() >= progress || player.IsGoal();
            }));
        EXPECT_FALSE(player.IsGoal());
        SceneManager& scenes = GetEngine().GetScenes();
        Collision collision;
        collision.other = scenes.FindObjectsWithTag(SceneTags::c_Ground).front();
        scenes.DispatchCollisionBegin(player.GetObject(), collision);
        EXPECT_TRUE(FramesUntil([&] { return Result() != nullptr; }));
        m_driver->Release();
        Frames(2);
        const std::vector<Ref<Text>>& parts = Result()->GetSettings().m_FailedHintTexts;
        return parts.empty() ? "no hint" : parts.front()->GetText();
    }
};

TEST_P(FailedHintTest, SaysHowFarTheRunGotOrThatItWasClose)
{
    const HintCase c = GetParam();
    Begin();
    const std::string hint = FallAt(c.progress);
    EXPECT_NE(hint.find(c.hint), std::string::npos) << hint;
    if (c.progress < ResultSceneCtrl::c_NearGoalProgress)
    {
        const int percent = std::stoi(hint);
        EXPECT_GE(percent, 30);
        EXPECT_LE(percent, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, FailedHintTest,
                         ::testing::Values(HintCase{0.3f, "% of the way. Try again!"},
                                           HintCase{0.9f, "So close! Try again."}));

} // namespace
} // namespace fr::test
