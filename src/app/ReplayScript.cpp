/*
 * Turns the finger samples of a recorded run, one per physics step, into script text. FromRun
 * first refuses a step length out of range, then writes two menu clicks, lines only where the
 * finger changes, and a closing quit. GoTime anchors step 0, and the recorder shares the line
 * writers.
 */
#include "app/ReplayScript.h"

#include "app/CommandLine.h"
#include "engine/core/StringFormat.h"

namespace fr::ReplayScript
{

double GoTime(float fixedDelta)
{
    return c_GoClickTime + 2.0 * static_cast<double>(fixedDelta);
}

std::string PointerLine(double time, const char* action, Vec2 position)
{
    return Format("{0:F4} {1} {2:g9} {3:g9}\n", time, action, position.x, position.y);
}

std::string ReleaseLine(double time)
{
    return Format("{0:F4} release\n", time);
}

Result<std::string> FromRun(const RunRecord& run)
{
    // The script plays at --fixed-dt of the run's step, which takes only these.
    if (!(run.fixedDelta >= c_MinFixedDelta && run.fixedDelta <= c_MaxFixedDelta))
    {
        // The range test is negated as a whole, so a NaN step fails here too.
        return Fail(Format("its physics step of {0:g6} s is not one --fixed-dt plays ({1:g6} to {2:g6} s)",
                           run.fixedDelta, c_MinFixedDelta, c_MaxFixedDelta));
    }
    std::string script =
        Format("# The best run of stage {0} with vehicle {1}: {2} in {3:F3} s, {4} of {5} coins.\n"
               "# Play it with --fixed-dt {6:g6} --stage {7} and vehicle {8} chosen, on a "
               "{9:g6}x{10:g6} screen\n"
               "# (a drag steers by its share of the screen's width).\n"
               "{11:F2} click StartButton\n{12:F2} click GameStartButton\n",
               run.stage, run.vehicleNo, run.isGoal ? "goal" : "fell", run.raceTime, run.coins, run.coinsMax,
               run.fixedDelta, run.stage, run.vehicleNo, run.screenSize.x, run.screenSize.y, c_StartClickTime,
               c_GoClickTime);
    const double go = GoTime(run.fixedDelta);
    FingerSample last;
    double time = go;
    // With a 0.02 s step, GO lands at 0.44; a finger held on steps 5 to 7 and up on step 8 gives a
    // press at 0.54 and a release at 0.60.
    for (std::size_t step = 0; step < run.fingers.size(); ++step)
    {
        const FingerSample& finger = run.fingers[step];
        // The actions a step sees are fed just before the frame that runs it.
        time = go + static_cast<double>(step) * run.fixedDelta;
        if (finger.isHeld && !last.isHeld)
        {
            script += PointerLine(time, "press", finger.position);
        }
        else if (finger.isHeld && finger.position != last.position)
        {
            script += PointerLine(time, "move", finger.position);
        }
        else if (!finger.isHeld && last.isHeld)
        {
            script += ReleaseLine(time);
        }
        last = finger;
    }
    // A finger still down on the last sample is let go one step later, ahead of the quit.
    if (last.isHeld)
    {
        script += ReleaseLine(time + run.fixedDelta);
    }
    // Without samples, time is still GO's, so the quit comes 3 s after it.
    return script + Format("{0:F4} quit\n", time + 3.0);
}

} // namespace fr::ReplayScript
