/*
 * Starts stage 1 by playing the opening script lines, then hands the wheel to CourseDriver until
 * the car reaches the goal. Joining the opening, the driver's own script and three closing lines
 * gives one file that replays the whole run.
 */
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// Parsed to play the opening and also written at the head of the file, so the recorded clicks are
// the ones that led to this drive.
constexpr const char* c_Opening = "# Stage 1 from a fresh start to the goal, at --fixed-dt 0.02.\n"
                                  "0.20 click StartButton   # the title menu is up from 0.12 s\n"
                                  "0.40 click GameStartButton\n";

// Makes the README's example script: the course driver's drive of stage 1, written down as the
// script lines that replay it. Run with FR_RECORD_SCRIPT=<file> to write it.
TEST(ScriptRecording, RecordsTheDriveOfStageOne)
{
    const char* target = std::getenv("FR_RECORD_SCRIPT");
    if (target == nullptr)
    {
        GTEST_SKIP() << "set FR_RECORD_SCRIPT to a file to record the script";
    }
    GameRun run;
    InputScriptPlayer opening(InputScript::Parse(c_Opening));
    // The small margin absorbs rounding in the summed frame times: at 0.5999999 s the loop stops
    // instead of running one frame too many.
    while (run.GetEngine().GetTime().GameTime() < 0.6 - 1e-6)
    {
        opening.RunDue(run.Session());
        run.Frames();
    }
    ASSERT_TRUE(run.Player().IsStart());
    CourseDriver driver(run);
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            driver.Steer();
            return run.Player().IsGoal() || run.Player().IsGameOver();
        },
        90.0));
    const Vec3 p = run.Player().GetNode().GetPosition();
    ASSERT_TRUE(run.Player().IsGoal()) << "left the road at " << p.x << " " << p.y << " " << p.z
                                       << " t=" << run.GetEngine().GetTime().GameTime();
    char ending[160];
    const double end = run.GetEngine().GetTime().GameTime();
    // A goal at 40.00 s gives release at 40.00, dump at 40.50 and quit at 43.00.
    std::snprintf(ending, sizeof ending,
                  "%.2f release\n%.2f dump goal.json   # the state at the goal\n%.2f quit\n", end, end + 0.5,
                  end + 3.0);
    std::ofstream(target) << c_Opening << driver.GetScript() << ending;
}

} // namespace
} // namespace fr::test
