#include "game/data/GameParam.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/Component.h"
#include "game/data/GameContext.h"

namespace fr
{

void GameParam::CreateInstance(const Engine& engine)
{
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
    const GameContext* context = GameContext::Find(engine);
    return context != nullptr && context->HasGameParam();
}

GameParam::GameParam(GameContext& context) : m_Context(context), m_LevelSettings(context.GetLevelSettings())
{
    const GameServices& services = context.GetServices();
    m_AdsManager = std::make_unique<AdsManager>(context.GetEngine());
    m_SaveDataManager = std::make_unique<SaveDataManager>(*services.preferences, *services.analytics);
    m_BestRuns = std::make_unique<BestRuns>(*services.replays);
    // An owned vehicle this database has no record of would drive with no model and no tuning.
    SaveData& saved = GetSaveData();
    if (!m_LevelSettings.vehicles.empty() && GetVehicleSetting(saved.m_VehicleNo) == nullptr)
    {
        Log::Warning(
            Format("The saved vehicle {0} is not in the level database; the game uses 0", saved.m_VehicleNo));
        saved.m_VehicleNo = 0;
    }
    m_PlayLevel = saved.m_Level;
    const int courseCount = static_cast<int>(m_LevelSettings.courses.size());
    if (courseCount < m_PlayLevel)
    {
        m_PlayLevel = courseCount;
    }
    // Both switches off: the game starts silent, sounds outside the sound manager included.
    const SaveData& save = GetSaveData();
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

void GameParam::RecordClear()
{
    SaveData& save = GetSaveData();
    if (save.m_Level < m_PlayLevel + 1)
    {
        save.m_Level = m_PlayLevel + 1;
        m_Context.GetServices().analytics->LevelComplete(m_PlayLevel);
    }
}

void GameParam::GameLevelUp()
{
    RecordClear();
    ++m_PlayLevel;
    if (static_cast<int>(m_LevelSettings.courses.size()) < m_PlayLevel)
    {
        m_PlayLevel = 1;
    }
}

const LevelSettingsCourses* GameParam::GetCurrentCourseSetting() const
{
    const auto& courses = m_LevelSettings.courses;
    if (courses.empty())
    {
        return nullptr;
    }
    int index = m_PlayLevel - 1;
    if (index < 0 || index >= static_cast<int>(courses.size()))
    {
        index = 0;
    }
    return &courses[static_cast<std::size_t>(index)];
}

const LevelSettingsVehicles* GameParam::GetVehicleSetting(int id) const
{
    const auto& vehicles = m_LevelSettings.vehicles;
    if (id < 0 || id >= static_cast<int>(vehicles.size()))
    {
        return nullptr;
    }
    return &vehicles[static_cast<std::size_t>(id)];
}

const LevelSettingsVehicles* GameParam::GetCurrentVehicleSetting() const
{
    if (const LevelSettingsVehicles* chosen = GetVehicleSetting(m_SaveDataManager->GetSaveData().m_VehicleNo))
    {
        return chosen;
    }
    return GetVehicleSetting(0);
}

bool GameParam::IsPossibleToBuyVehicle() const
{
    const SaveData& save = m_SaveDataManager->GetSaveData();
    const auto& vehicles = m_LevelSettings.vehicles;
    for (int id = 0; id < static_cast<int>(vehicles.size()); ++id)
    {
        if (!save.IsUnlockVehicle(id) && vehicles[static_cast<std::size_t>(id)].price <= save.m_Money)
        {
            return true;
        }
    }
    return false;
}

} // namespace fr
