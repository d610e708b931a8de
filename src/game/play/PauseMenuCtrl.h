#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace fr
{

class AudioSource;
class GameSceneCtrl;

// The pause of a run. The pause button (also Back) and a window that loses the focus open the
// pause menu; it stops the game clock, so the car, the race time, the coins and the routines that
// wait on game time all hold still, and it turns the music down. Resume, Retry and Title close it.
// A run can be paused from the moment the title closes until it ends.
class PauseMenuCtrl : public Component
{
public:
    // The music's volume while paused, as a share of its volume before.
    static constexpr float c_BgmVolumeRate = 0.3f;

    // Set by the scene.
    struct Settings
    {
        Ref<SceneObject> m_PauseButton;
        Ref<SceneObject> m_PauseMenu;
        Ref<GameSceneCtrl> m_GameSceneCtrl;
        // Its looping sounds (tyres) fall silent while paused.
        Ref<SceneObject> m_Player; // optional
    };

    PauseMenuCtrl() = default;
    explicit PauseMenuCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsPause() const { return m_isPause; }

    void OnClick_PauseButton();
    void OnClick_ResumeButton();
    void OnClick_RetryButton();
    void OnClick_TitleButton();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool IsInRun() const;
    void Pause();
    void Resume();
    void ShowPauseButton();

    Settings m_Settings;
    bool m_isPause = false;
    float m_BgmVolumeBackup = 1.0f;
    std::vector<Ref<AudioSource>> m_SilencedLoops;
};

} // namespace fr
