/*
 * Rebuilds a recorded run as input-script text. FromRun writes a header and the two menu clicks,
 * walks the finger samples, one for each physics step, and adds a line only where the finger
 * changed, then finishes with a quit.
 */
#include "app/ReplayScript.h"

#include <cstdio>

namespace fr::ReplayScript
{

double GoTime(float fixedDelta)
{
    // With a delta of 0.02 s the first step falls at 0.40 + 2 * 0.02 = 0.44 s.
    return c_GoClickTime + 2.0 * static_cast<double>(fixedDelta);
}

std::string PointerLine(double time, const char* action, Vec2 position)
{
    char line[96];
    // Four decimals round a time by at most 0.00005 s, which stays within the player's
    // c_TimeTolerance of 0.0001.
    std::snprintf(line, sizeof line, "%.4f %s %.9g %.9g\n", time, action, static_cast<double>(position.x),
                  static_cast<double>(position.y));
    return line;
}

std::string ReleaseLine(double time)
{
    char line[48];
    std::snprintf(line, sizeof line, "%.4f release\n", time);
    return line;
}

std::string FromRun(const RunRecord& run)
{
    char header[512];
    std::snprintf(header, sizeof header,
                  "# The best run of stage %d with vehicle %d: %s in %.3f s, %d of %d coins.\n"
                  "# Play it with --fixed-dt %g --stage %d and vehicle %d chosen, on a %gx%g screen\n"
                  "# (a drag steers by its share of the screen's width).\n"
                  "%.2f click StartButton\n%.2f click GameStartButton\n",
                  run.stage, run.vehicleNo, run.isGoal ? "goal" : "fell", static_cast<double>(run.raceTime),
                  run.coins, run.coinsMax, static_cast<double>(run.fixedDelta), run.stage, run.vehicleNo,
                  static_cast<double>(run.screenSize.x), static_cast<double>(run.screenSize.y),
                  c_StartClickTime, c_GoClickTime);
    std::string script = header;
    const double go = GoTime(run.fixedDelta);
    FingerSample last;
    double time = go;
    for (std::size_t step = 0; step < run.fingers.size(); ++step)
    {
        // The time is worked out from the step number, not summed up, so rounding does not pile
        // up: step 100 at 0.02 s is 0.44 + 2.00 = 2.44 s.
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
    if (last.isHeld)
    {
        // One step after the last sample, so that the last step still sees the finger down.
        script += ReleaseLine(time + run.fixedDelta);
    }
    char ending[64];
    // Counted from the last sample, or from GO when the run has none.
    std::snprintf(ending, sizeof ending, "%.4f quit\n", time + 3.0);
    return script + ending;
}

} // namespace fr::ReplayScript
