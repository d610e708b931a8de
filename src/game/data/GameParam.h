#pragma once

#include "engine/scene/Ref.h"
#include "game/ads/AdsManager.h"
#include "game/data/LevelSettings.h"
#include "game/data/SaveDataManager.h"
#include "game/replay/BestRuns.h"

#include <memory>

namespace fr
{

class AudioManager;
class Component;
class Engine;
class GameContext;

// The running game's shared state: the level database, the saved progress, the stage being
// played and the pause flag of the title menu. Each session's GameContext owns one, made when
// the game scene controller is created; components reach it through Instance(*this).
class GameParam
{
public:
    // Makes the session's instance unless it exists.
    static void CreateInstance(const Engine& engine);
    // The session's instance, made first when there is none.
    static GameParam& Instance(const Engine& engine);
    static GameParam& Instance(const Component& component);
    static bool HasInstance(const Engine& engine);

    // Made by the session's context, whose services and level database it uses.
    explicit GameParam(GameContext& context);

    bool IsPause() const { return m_isPause; }
    void SetIsPause(bool isPause) { m_isPause = isPause; }
    // The scene's sound manager, registered with the context as it is created; null when the
    // scene has none.
    AudioManager* GetAudioManager() const;
    int GetPlayLevel() const { return m_PlayLevel; }
    void SetPlayLevel(int level) { m_PlayLevel = level; }
    AdsManager& GetAdsManager() { return *m_AdsManager; }
    SaveDataManager& GetSaveDataManager() { return *m_SaveDataManager; }
    SaveData& GetSaveData() { return m_SaveDataManager->GetSaveData(); }
    BestRuns& GetBestRuns() { return *m_BestRuns; }
    const LevelSettings& GetLevelSettings() const { return m_LevelSettings; }

    // A clear of PlayLevel: the next stage becomes reachable (reported once, the first time).
    // Does not save.
    void RecordClear();
    // Next stage after a clear, recorded as above. Does not save.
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
    GameContext& m_Context;
    bool m_isPause = true;
    std::unique_ptr<AdsManager> m_AdsManager;
    std::unique_ptr<SaveDataManager> m_SaveDataManager;
    std::unique_ptr<BestRuns> m_BestRuns;
    const LevelSettings& m_LevelSettings;
    int m_PlayLevel = 1;
};

} // namespace fr
