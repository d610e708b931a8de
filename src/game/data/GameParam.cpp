#include "game/data/GameParam.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameServices.h"
#include "game/data/LevelSettingsLoader.h"

namespace fr
{

std::unique_ptr<GameParam> GameParam::s_Instance;

void GameParam::CreateInstance()
{
    if (!s_Instance)
    {
        s_Instance.reset(new GameParam());
    }
}

GameParam& GameParam::Instance()
{
    CreateInstance();
    return *s_Instance;
}

void GameParam::DestroyInstanceForTests()
{
    s_Instance.reset();
}

GameParam::GameParam()
{
    const GameServices& services = GameServices::Get();
    m_AdsManager = std::make_unique<AdsManager>();
    m_SaveDataManager = std::make_unique<SaveDataManager>(*services.preferences, *services.analytics);
    m_BestRuns = std::make_unique<BestRuns>(*services.replays);
    if (services.levelSettings != nullptr)
    {
        m_LevelSettings = *services.levelSettings;
    }
    else if (!(services.levelSettingsPath.empty()
                   ? LevelSettingsLoader::LoadAsset("Databases/LevelSettings", m_LevelSettings,
                                                    m_LevelSettingsError)
                   : LevelSettingsLoader::LoadFile(services.levelSettingsPath, m_LevelSettings,
                                                   m_LevelSettingsError)))
    {
        Log::Error(m_LevelSettingsError);
    }
    GetAudioManager();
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
    if (!save.m_isUseBgm && !save.m_isUseSfx && Engine::HasCurrent())
    {
        if (AudioSystem* audio = Engine::Current().GetModule<AudioSystem>())
        {
            audio->SetMasterVolume(0.0f);
        }
    }
}

GameParam::~GameParam() = default;

void GameParam::SetAudioManager(AudioManager* audioManager)
{
    m_AudioManager.Reset(audioManager);
}

AudioManager* GameParam::GetAudioManager()
{
    if (!m_AudioManager && Engine::HasCurrent())
    {
        m_AudioManager.Reset(Engine::Current().GetScenes().FindObjectOfType<AudioManager>(true));
    }
    return m_AudioManager.Get();
}

void GameParam::GameLevelUp()
{
    ++m_PlayLevel;
    SaveData& save = GetSaveData();
    if (save.m_Level < m_PlayLevel)
    {
        save.m_Level = m_PlayLevel;
        GameServices::Get().analytics->LevelComplete(m_PlayLevel - 1);
    }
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
