// autopilot: the course bot plays one stage with one car through the real game, headless at a
// fixed 50 frames a second, by the same pointer input a finger gives, and writes what it did as an
// input script. Replaying that script with the game on a copy of the prepared data folder plays
// the same drive:
//
//   autopilot --stage 8 --vehicle 12 --data-dir /tmp/run --script /tmp/run/drive.txt
//   fingertip-rally --headless --fixed-dt 0.02 --stage 8 --data-dir /tmp/run
//                   --input-script /tmp/run/drive.txt --dump-state /tmp/run/end.json
//
// --least-move PX keeps the finger still until the bot wants it at least PX pixels away (fewer
// lines in the script), --aggression A steers A times harder than the bot's aim asks; the stage
// designer tries several of both in its search for a stage's proof.
//
// A player's finger instead of the bot's: --reaction S answers what the car did S seconds ago,
// --update-rate HZ revises where the finger goes only so many times a second, --noise PX misses by
// that spread of pixels, --finger-speed PXS travels at most so fast, --look-ahead F looks F times
// as far ahead as the bot, and --seed N draws the misses. --hands-off never touches the screen.
// The stage designer's measure drives every stage so with each of its player profiles.
//
// The data folder is prepared with the car chosen (and owned) and left as it was then; the drive
// itself runs on a copy. The script ends by dumping the state as the run ended to goal.json, in
// the folder the game runs in. The exit status is 0 at the goal, 1 for a failed or unfinished run, and
// 2 for a bad command line.

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "content/course/CourseKit.h"
#include "content/vehicle/CourseDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/vehicle/PlayerCtrl.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

namespace fr
{
namespace
{

constexpr float c_Delta = 0.02f;
// Longer than any starter stage takes.
constexpr double c_TimeLimit = 150.0;
// The title menu is up within a quarter second of the start.
constexpr const char* c_Opening = "0.20 click StartButton\n0.40 click GameStartButton\n";
constexpr double c_DriveFrom = 0.6;

struct Options
{
    int stage = 1;
    int vehicle = 0;
    float leastMove = 0.0f;
    float aggression = 1.0f;
    PlayerHandSettings hand;
    bool isHandsOff = false;
    std::filesystem::path dataDirectory;
    std::filesystem::path script;
    // The data folder was prepared by an earlier run; only drive.
    bool isPrepared = false;
};

template <typename Number>
bool ParseNumber(const std::string& text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> Parse(int argc, char** argv)
{
    Options options;
    for (; argc > 1; --argc)
    {
        const std::string flag = argv[argc - 1];
        if (flag == "--prepared")
        {
            options.isPrepared = true;
        }
        else if (flag == "--hands-off")
        {
            options.isHandsOff = true;
        }
        else
        {
            break;
        }
    }
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if ((name == "--stage" && ParseNumber(value, options.stage)) ||
            (name == "--vehicle" && ParseNumber(value, options.vehicle)) ||
            (name == "--least-move" && ParseNumber(value, options.leastMove)) ||
            (name == "--aggression" && ParseNumber(value, options.aggression)) ||
            (name == "--reaction" && ParseNumber(value, options.hand.reactionDelay)) ||
            (name == "--update-rate" && ParseNumber(value, options.hand.updateRate)) ||
            (name == "--noise" && ParseNumber(value, options.hand.noise)) ||
            (name == "--finger-speed" && ParseNumber(value, options.hand.fingerSpeed)) ||
            (name == "--look-ahead" && ParseNumber(value, options.hand.lookAhead)) ||
            (name == "--seed" && ParseNumber(value, options.hand.seed)))
        {
            continue;
        }
        if (name == "--data-dir")
        {
            options.dataDirectory = value;
        }
        else if (name == "--script")
        {
            options.script = value;
        }
        else
        {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.dataDirectory.empty() || options.script.empty() || options.vehicle < 0 ||
        options.leastMove < 0.0f || options.aggression <= 0.0f || options.hand.reactionDelay < 0.0f ||
        options.hand.updateRate < 0.0f || options.hand.noise < 0.0f || options.hand.fingerSpeed < 0.0f ||
        options.hand.lookAhead <= 0.0f)
    {
        return std::nullopt;
    }
    return options;
}

GameSessionSettings SessionSettings(const Options& options, const std::filesystem::path& folder)
{
    GameSessionSettings settings;
    settings.isHeadless = true;
    settings.isDrawing = false;
    settings.fixedDelta = c_Delta;
    settings.dataDirectory = folder;
    settings.stage = options.stage;
    settings.language = "en";
    return settings;
}

// A fresh data folder whose saved car is the chosen one.
bool Prepare(const Options& options)
{
    std::filesystem::remove_all(options.dataDirectory);
    GameSession session(SessionSettings(options, options.dataDirectory));
    if (!session.GetError().empty())
    {
        std::cerr << "autopilot: " << session.GetError() << "\n";
        return false;
    }
    session.Start();
    session.Frames(2);
    if (options.vehicle >= SaveData::c_VehicleMax)
    {
        std::cerr << "autopilot: there is no vehicle " << options.vehicle << "\n";
        return false;
    }
    Progress& progress = GameParam::Instance(session.GetEngine()).GetProgress();
    progress.UnlockVehicle(options.vehicle);
    progress.ChooseVehicle(options.vehicle);
    return true;
}

std::string Line(double time, const char* action, Vec2 position)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %s %.0f %.0f\n", time, action, position.x, position.y);
    return text;
}

// The name of the built piece whose racing line passes nearest to a point.
std::string PieceNear(const CourseKit& kit, const SceneObject& course, const LevelSettingsCourses& record,
                      Vec3 point)
{
    std::string name;
    float best = std::numeric_limits<float>::max();
    const auto& parts = record.GetParts();
    for (int i = 0; i < course.GetChildCount() && i < static_cast<int>(parts.size()); ++i)
    {
        SceneObject& piece = course.GetChild(i);
        for (const Vec3& p : CourseDriver::RacingLineOf(kit, {&piece}, {parts[static_cast<std::size_t>(i)]}))
        {
            if (Length(p - point) < best)
            {
                best = Length(p - point);
                name = piece.GetName();
            }
        }
    }
    return name;
}

// Drives on a copy of the prepared folder; true at the goal.
bool Drive(const Options& options, std::string& script)
{
    const std::filesystem::path copy = options.dataDirectory.string() + ".drive";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(options.dataDirectory, copy, std::filesystem::copy_options::recursive);
    GameSession session(SessionSettings(options, copy));
    session.Start();
    InputScriptPlayer opening(*InputScript::Parse(c_Opening));
    Engine& engine = session.GetEngine();
    while (engine.GetTime().GameTime() < c_DriveFrom - 1e-6)
    {
        opening.RunDue(session);
        session.Frames(1);
    }
    SceneManager& scenes = engine.GetScenes();
    SceneObject* playerObject = scenes.FindObject("Player", true);
    const PlayerCtrl* player = playerObject != nullptr ? playerObject->GetComponent<PlayerCtrl>() : nullptr;
    const CourseGenerator* generator = scenes.FindObjectOfType<CourseGenerator>();
    const LevelSettingsCourses* course = GameParam::Instance(session.GetEngine()).GetCurrentCourseSetting();
    if (player == nullptr || !player->IsStart() || generator == nullptr || course == nullptr ||
        session.GetCourseKit() == nullptr)
    {
        std::cerr << "autopilot: the run did not start\n";
        return false;
    }
    script = "# The course bot's drive of stage " + std::to_string(options.stage) + " with vehicle " +
             std::to_string(options.vehicle) + ", at --fixed-dt 0.02.\n" + c_Opening;
    CourseDriver driver(
        session.GetInput(), *player,
        CourseDriver::RacingLineOf(*session.GetCourseKit(), *generator->GetCourse(), *course));
    driver.SetIsWholePixels(true);
    driver.SetLeastMove(options.leastMove);
    driver.SetAggression(options.aggression);
    driver.SetHand(options.hand);
    bool wasPressed = false;
    Vec3 lastOnRoad = player->GetNode().GetPosition();
    Vec2 last{-1.0f};
    while (!player->IsGoal() && !player->IsGameOver() && engine.GetTime().GameTime() < c_TimeLimit)
    {
        if (engine.GetTime().FrameCount() % 25 == 0)
        {
            // Where the car was a moment ago, on the road still when it falls.
            lastOnRoad = player->GetNode().GetPosition();
        }
        const double now = engine.GetTime().GameTime();
        if (options.isHandsOff)
        {
            session.Frames(1);
            continue;
        }
        driver.Drive();
        const Vec2 pointer = driver.GetPointer();
        if (!wasPressed)
        {
            script += Line(now, "press", pointer);
            wasPressed = true;
        }
        else if (pointer != last)
        {
            script += Line(now, "move", pointer);
        }
        last = pointer;
        session.Frames(1);
    }
    const double end = engine.GetTime().GameTime();
    std::fprintf(stderr, "autopilot: %s at %.1f s on %s\n",
                 player->IsGoal() ? "goal" : (player->IsGameOver() ? "failed" : "out of time"), end,
                 PieceNear(*session.GetCourseKit(), *generator->GetCourse(), *course, lastOnRoad).c_str());
    char ending[128];
    std::snprintf(ending, sizeof ending,
                  "%.2f release\n%.2f dump goal.json   # the state as the run ended\n%.2f quit\n", end, end,
                  end + 3.0);
    script += ending;
    return player->IsGoal();
}

} // namespace
} // namespace fr

int main(int argc, char** argv)
{
    const std::optional<fr::Options> options = fr::Parse(argc, argv);
    if (!options)
    {
        std::cerr << "usage: autopilot --stage N --vehicle V --data-dir DIR --script FILE [--least-move PX] "
                     "[--aggression A] [--reaction S] [--update-rate HZ] [--noise PX] [--finger-speed PXS] "
                     "[--look-ahead F] [--seed N] [--hands-off] [--prepared]\n";
        return 2;
    }
    if (!options->isPrepared && !fr::Prepare(*options))
    {
        return 1;
    }
    std::string script;
    const bool isGoal = fr::Drive(*options, script);
    std::ofstream(options->script) << script;
    return isGoal ? 0 : 1;
}
