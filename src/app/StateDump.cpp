/*
 * Reads the live scenes, the saved progress and the renderer into one line of JSON. ToJson looks
 * up the objects it needs, asks CurrentScreen for the screen's name and passes its floating-point
 * values through Number; Write puts the result in a file. Objects that do not exist yet are
 * replaced by fixed values, so the same keys appear at every stage of a run, even during boot.
 */
#include "app/StateDump.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "game/play/PauseMenuCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/PlayerModelCtrl.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace fr
{
namespace
{

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

// Three decimals, so 12.5 becomes 12.500. The first snprintf only measures the text, which sizes
// the string for the second.
std::string Number(double value)
{
    // JSON has no NaN or infinity.
    if (!std::isfinite(value))
    {
        return "null";
    }
    // As long as it needs to be: a car far off has more digits than any fixed buffer expects.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.3f", value)), '\0');
    // The extra byte is for the terminator snprintf writes, which lands on the string's own
    // closing null.
    std::snprintf(text.data(), text.size() + 1, "%.3f", value);
    return text;
}

std::string Triple(Vec3 v)
{
    // A component that is not finite becomes null in its place, so the array keeps three entries.
    return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

std::string Position(const SceneObject* object)
{
    return Triple(object != nullptr ? object->GetNode().GetPosition() : Vec3(0.0f));
}

// The car body's up axis in the world: near [0, 1, 0] while it stands on its wheels.
std::string Up(const SceneObject* object)
{
    return Triple(object != nullptr ? object->GetNode().GetUp() : Vec3(0.0f, 1.0f, 0.0f));
}

// How fast the car moves, metres a second; 0 without one.
double Speed(const SceneObject* object)
{
    // The body is looked for on the object itself, and an object without one counts as standing
    // still.
    const RigidBody* body = object != nullptr ? object->GetComponent<RigidBody>() : nullptr;
    return body != nullptr ? static_cast<double>(Length(body->GetVelocity())) : 0.0;
}

// The best time of the stage played or shown; 0 before its first clear.
double BestTime(const Engine& engine)
{
    // Instance is called only after this check, here and in the functions below, because a dump
    // can be asked for before the game's parameters exist.
    if (!GameParam::HasInstance(engine))
    {
        return 0.0;
    }
    GameParam& game = GameParam::Instance(engine);
    return game.GetBestRuns().BestTime(game.GetPlayLevel()).value_or(0.0f);
}

} // namespace

// The order of the tests decides the answer, since several conditions can hold at once: result
// first, then boot, play, and the title's menus.
std::string StateDump::CurrentScreen(Engine& engine)
{
    SceneManager& scenes = engine.GetScenes();
    // Tested before the pause flag and the title's menus, so a loaded result scene wins whatever
    // they say.
    if (scenes.IsSceneLoaded(GameSceneCtrl::c_ResultSceneName))
    {
        return "result";
    }
    SceneObject* sceneObject = scenes.FindObject(GameSceneCtrl::c_ObjectName, true);
    const GameSceneCtrl* sceneCtrl =
        sceneObject != nullptr ? sceneObject->GetComponent<GameSceneCtrl>() : nullptr;
    // Anything short of a finished boot counts as boot: no controller object, a boot step before
    // End, or no parameters. Past this point GameParam can be used without another check.
    if (sceneCtrl == nullptr || sceneCtrl->GetBootStep() != GameSceneCtrl::EnBootStep::End ||
        !GameParam::HasInstance(engine))
    {
        return "boot";
    }
    // The title and its menus are told apart only while the game's pause flag is set; with it
    // clear, the screen is play even if a title controller is found.
    if (!GameParam::Instance(engine).IsPause())
    {
        return "play";
    }
    // Stage select is asked first and wins if both menus exist; with neither, or without a title
    // controller, the answer falls through to title.
    if (const TitleSceneCtrl* title = scenes.FindObjectOfType<TitleSceneCtrl>(true))
    {
        if (title->GetStageSelectMenu() != nullptr)
        {
            return "stageSelect";
        }
        if (title->GetCollectionMenu() != nullptr)
        {
            return "garage";
        }
    }
    return "title";
}

std::string StateDump::ToJson(Engine& engine)
{
    const SceneObject* playerObject = engine.GetScenes().FindObject(SceneNames::c_Player, true);
    const PlayerCtrl* player = playerObject != nullptr ? playerObject->GetComponent<PlayerCtrl>() : nullptr;
    const PauseMenuCtrl* pause = engine.GetScenes().FindObjectOfType<PauseMenuCtrl>(true);
    // The model is searched for through the player's object, so without a player there is no model
    // either.
    const PlayerModelCtrl* model =
        playerObject != nullptr ? playerObject->GetComponentInChildren<PlayerModelCtrl>(true) : nullptr;
    std::ostringstream json;
    // The screen name goes in unescaped, which works because CurrentScreen returns only plain
    // fixed words. Each later piece starts with its own comma, so this one must stay first.
    json << "{\"screen\": \"" << CurrentScreen(engine) << "\""
         << ", \"paused\": " << Bool(pause != nullptr && pause->IsPause());
    if (GameParam::HasInstance(engine))
    {
        GameParam& game = GameParam::Instance(engine);
        const SaveData& save = game.GetProgress().GetSaveData();
        json << ", \"playLevel\": " << game.GetPlayLevel() << ", \"level\": " << save.m_Level
             << ", \"money\": " << save.m_Money << ", \"vehicleNo\": " << save.m_VehicleNo;
    }
    else
    {
        // Keep these keys in step with the branch above, so that a reader finds them in both
        // cases.
        json << ", \"playLevel\": 0, \"level\": 0, \"money\": 0, \"vehicleNo\": 0";
    }
    // Without a player the run reads as not started: zeros and false. goalTime stays 0 until the
    // goal is reached and then equals raceTime, while vehicleModel uses -1 to mean that no model
    // was found.
    json << ", \"score\": " << (player != nullptr ? player->GetScore() : 0)
         << ", \"scoreMax\": " << (player != nullptr ? player->GetScoreMax() : 0)
         << ", \"isStart\": " << Bool(player != nullptr && player->IsStart())
         << ", \"isGoal\": " << Bool(player != nullptr && player->IsGoal())
         << ", \"isGameOver\": " << Bool(player != nullptr && player->IsGameOver())
         << ", \"raceTime\": " << Number(player != nullptr ? player->GetRaceTime() : 0.0)
         << ", \"goalTime\": " << Number(player != nullptr && player->IsGoal() ? player->GetRaceTime() : 0.0)
         << ", \"bestTime\": " << Number(BestTime(engine))
         << ", \"playerPosition\": " << Position(playerObject) << ", \"playerUp\": " << Up(playerObject)
         << ", \"speed\": " << Number(Speed(playerObject))
         << ", \"vehicleModel\": " << (model != nullptr ? model->GetVehicleNo() : -1)
         << ", \"vehicleSpeed\": " << Number(player != nullptr ? player->GetSettings().m_Speed : 0.0)
         << ", \"frame\": " << engine.GetTime().FrameCount()
         << ", \"time\": " << Number(engine.GetTime().GameTime());
    const Renderer* renderer = engine.GetModule<Renderer>();
    // Without a renderer the default RenderStats supplies the figures below.
    const RenderStats drawn = renderer != nullptr ? renderer->GetStats() : RenderStats{};
    json << ", \"renderScale\": " << Number(drawn.renderScale) << ", \"drawSize\": [" << drawn.drawWidth
         << ", " << drawn.drawHeight << "]}\n";
    return json.str();
}

bool StateDump::Write(Engine& engine, const std::string& path)
{
    if (const Result<void> written = AtomicFile::Write(path, ToJson(engine)); !written)
    {
        Log::Error("state dump " + written.GetError());
        return false;
    }
    return true;
}

} // namespace fr
