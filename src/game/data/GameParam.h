#pragma once

#include "engine/scene/Ref.h"
#include "game/data/LevelSettings.h"
#include "game/data/Progress.h"
#include "game/replay/BestRuns.h"

#include <memory>

namespace fr
{

class AudioManager;
class Component;
class Engine;
class GameContext;

// The running game's shared state: the level database, the player's progress (with the stage
// being played) and the pause flag of the title menu. Each session's GameContext owns one, made when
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
    int GetPlayLevel() const { return m_Progress->GetPlayLevel(); }
    // Kept within the first and the last course.
    void SetPlayLevel(int level) { m_Progress->ChooseStage(level); }
    Progress& GetProgress() { return *m_Progress; }
    const Progress& GetProgress() const { return *m_Progress; }
    BestRuns& GetBestRuns() { return *m_BestRuns; }
    const LevelSettings& GetLevelSettings() const { return m_LevelSettings; }

    // Next stage after a clear of PlayLevel, which makes it reachable (Progress::GoToNextStage).
    void GameLevelUp() { m_Progress->GoToNextStage(); }
    // The course of PlayLevel; null only for a database without courses.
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
    std::unique_ptr<Progress> m_Progress;
    std::unique_ptr<BestRuns> m_BestRuns;
    const LevelSettings& m_LevelSettings;
};

} // namespace fr
