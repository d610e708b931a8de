#pragma once

#include "engine/scene/Ref.h"
#include "game/ads/AdsManager.h"
#include "game/data/LevelSettings.h"
#include "game/data/SaveDataManager.h"
#include "game/replay/BestRuns.h"

#include <memory>
#include <string>

namespace fr
{

class AudioManager;

// The running game's shared state: the level database, the saved progress, the stage being
// played and the pause flag of the title menu. Created once by the game scene controller and
// reached everywhere through Instance().
class GameParam
{
public:
    // Makes the instance unless one exists.
    static void CreateInstance();
    // The instance, made first when there is none.
    static GameParam& Instance();
    static bool HasInstance() { return s_Instance != nullptr; }
    // Drops the instance so that a test can start from a fresh process state.
    static void DestroyInstanceForTests();

    bool IsPause() const { return m_isPause; }
    void SetIsPause(bool isPause) { m_isPause = isPause; }
    // The scene's sound manager, found at construction (and again while there is none, so that
    // a scene loaded later still gets one); null when the scene has none.
    AudioManager* GetAudioManager();
    void SetAudioManager(AudioManager* audioManager);
    int GetPlayLevel() const { return m_PlayLevel; }
    void SetPlayLevel(int level) { m_PlayLevel = level; }
    AdsManager& GetAdsManager() { return *m_AdsManager; }
    SaveDataManager& GetSaveDataManager() { return *m_SaveDataManager; }
    SaveData& GetSaveData() { return m_SaveDataManager->GetSaveData(); }
    BestRuns& GetBestRuns() { return *m_BestRuns; }
    const LevelSettings& GetLevelSettings() const { return m_LevelSettings; }
    // Empty when the level database could not be loaded.
    const std::string& GetLevelSettingsError() const { return m_LevelSettingsError; }

    // Next stage after a clear; records a new highest stage and reports it. Does not save.
    void GameLevelUp();
    // The course of PlayLevel: stages below 1 and past the end play the first course.
    const LevelSettingsCourses* GetCurrentCourseSetting() const;
    // The saved vehicle's record, or the first one when the number is out of range.
    const LevelSettingsVehicles* GetCurrentVehicleSetting() const;
    const LevelSettingsVehicles* GetVehicleSetting(int id) const;
    // Whether some locked vehicle's price is within the saved money.
    bool IsPossibleToBuyVehicle() const;

    GameParam(const GameParam&) = delete;
    GameParam& operator=(const GameParam&) = delete;
    ~GameParam();

private:
    GameParam();

    static std::unique_ptr<GameParam> s_Instance;

    bool m_isPause = true;
    std::unique_ptr<AdsManager> m_AdsManager;
    std::unique_ptr<SaveDataManager> m_SaveDataManager;
    std::unique_ptr<BestRuns> m_BestRuns;
    LevelSettings m_LevelSettings;
    std::string m_LevelSettingsError;
    Ref<AudioManager> m_AudioManager;
    int m_PlayLevel = 1;
};

} // namespace fr
