/*
 * Sets up the session's shared state from its GameContext and answers lookups in the level
 * database. CreateInstance and Instance go through the engine's context, which makes the object on
 * first use, while HasInstance only looks. Courses and vehicles are returned as pointers into the
 * context's database, so they must not be kept beyond the session.
 */
#include "game/data/GameParam.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "game/data/GameContext.h"

namespace fr
{

void GameParam::CreateInstance(const Engine& engine)
{
    // The returned reference is dropped; asking for it is what makes the instance.
    GameContext::Of(engine).GetGameParam();
}

GameParam& GameParam::Instance(const Engine& engine)
{
    return GameContext::Of(engine).GetGameParam();
}

GameParam& GameParam::Instance(const Component& component)
{
    return Instance(component.GetEngine());
}

bool GameParam::HasInstance(const Engine& engine)
{
    // Uses Find because Of stops the program when the engine has no context.
    const GameContext* context = GameContext::Find(engine);
    return context != nullptr && context->HasGameParam();
}

GameParam::GameParam(GameContext& context) : m_Context(context), m_LevelSettings(context.GetLevelSettings())
{
    const GameServices& services = context.GetServices();
    // Made in the body, not the initialiser list: m_LevelSettings is declared after m_Progress and
    // would not be bound yet.
    m_Progress = std::make_unique<Progress>(*services.preferences, *services.analytics, m_LevelSettings);
    m_BestRuns = std::make_unique<BestRuns>(*services.replays);
    // Both switches off: the game starts silent, sounds outside the sound manager included.
    const SaveData& save = m_Progress->GetSaveData();
    if (!save.m_isUseBgm && !save.m_isUseSfx)
    {
        if (AudioSystem* audio = context.GetEngine().GetModule<AudioSystem>())
        {
            audio->SetMasterVolume(0.0f);
        }
    }
}

GameParam::~GameParam() = default;

AudioManager* GameParam::GetAudioManager() const
{
    return m_Context.GetAudioManager();
}

const LevelSettingsCourses* GameParam::GetCurrentCourseSetting() const
{
    const auto& courses = m_LevelSettings.courses;
    if (courses.empty())
    {
        return nullptr;
    }
    // Play levels count from 1, so level 3 reads index 2. There is no range check here: Progress
    // has to keep the level within the courses.
    return &courses[static_cast<std::size_t>(m_Progress->GetPlayLevel() - 1)];
}

const LevelSettingsVehicles* GameParam::GetVehicleSetting(int id) const
{
    const auto& vehicles = m_LevelSettings.vehicles;
    // Vehicle ids count from 0 and are the index itself, unlike play levels.
    if (id < 0 || id >= static_cast<int>(vehicles.size()))
    {
        return nullptr;
    }
    return &vehicles[static_cast<std::size_t>(id)];
}

const LevelSettingsVehicles* GameParam::GetCurrentVehicleSetting() const
{
    if (const LevelSettingsVehicles* chosen = GetVehicleSetting(m_Progress->GetSaveData().m_VehicleNo))
    {
        return chosen;
    }
    // Still null when the database has no vehicles.
    return GetVehicleSetting(0);
}

bool GameParam::IsPossibleToBuyVehicle() const
{
    const SaveData& save = m_Progress->GetSaveData();
    const auto& vehicles = m_LevelSettings.vehicles;
    for (int id = 0; id < static_cast<int>(vehicles.size()); ++id)
    {
        // A price equal to the money counts: 500 buys a vehicle priced 500.
        if (!save.IsUnlockVehicle(id) && vehicles[static_cast<std::size_t>(id)].price <= save.m_Money)
        {
            return true;
        }
    }
    return false;
}

} // namespace fr
