/*
 * Plays a stored input script through a full stage-1 run and compares the race time in the places
 * that tell it: the display's labels, the result screen and the stored best run. The script is fed
 * until the player reaches the goal, and the display's text at that moment is the reference for
 * the later checks.
 */
#include "app/InputScriptPlayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"
#include "game/menus/ResultBestTimeCtrl.h"
#include "game/replay/BestRuns.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fr::test
{
namespace
{

// The labels carry their own punctuation, so "01:", "23." and "45" join to "01:23.45". A label
// that is not found adds "?" and so shows up in a failed comparison.
std::string HudTime(GameRun& run)
{
    std::string time;
    for (const char* name : {"MinText", "SecText", "MilliSecText"})
    {
        const SceneObject* label = run.GetEngine().GetScenes().FindObject(name, true);
        time += label != nullptr ? label->GetComponent<Text>()->GetText() : "?";
    }
    return time;
}

// The README's stage-1 drive, through the real result screen: the display's clock stops at the
// goal and reads what the result shows and the best times keep.
TEST(RaceClockTest, TheDisplayTheResultAndTheBestTimeShowTheSameTime)
{
    GameRun::Options options;
    options.isRealResult = true;
    GameRun run(options);
    std::ifstream file(std::filesystem::path(FR_ASSETS_DIR).parent_path() / "tests" / "app" /
                       "stage1-goal.txt");
    std::ostringstream text;
    text << file.rdbuf();
    Result<InputScript> parsed = InputScript::Parse(text.str());
    ASSERT_TRUE(parsed) << parsed.GetError();
    InputScriptPlayer script(std::move(*parsed));
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            script.RunDue(run.Session());
            return run.Player().IsGoal();
        },
        40.0));
    const std::string atGoal = HudTime(run);
    // Enough frames for a clock still running to show a different time.
    run.Frames(50);
    EXPECT_EQ(HudTime(run), atGoal) << "the clock stopped at the goal";

    const ResultBestTimeCtrl* result = run.GetEngine().GetScenes().FindObjectOfType<ResultBestTimeCtrl>();
    ASSERT_NE(result, nullptr);
    const Text* shown = result->GetSettings().m_TimeTexts.front().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetText().find(atGoal), std::string::npos) << shown->GetText();
    const std::optional<float> best = run.Game().GetBestRuns().BestTime(1);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(ResultBestTimeCtrl::TimeText(*best), atGoal);
    // The text stops at hundredths; comparing the seconds also catches a smaller difference that
    // both texts would hide.
    EXPECT_FLOAT_EQ(*best, run.Player().GetRaceTime());
}

} // namespace
} // namespace fr::test
