/*
 * Holds a run still by setting the engine's time scale to 0, and lets it go on by setting it back
 * to 1, with the music, the engine sound and the player's looping sources handled alongside. The
 * buttons and a lost focus all go through Pause and Resume, and m_isPause keeps those two
 * alternating, so the volume backup and the list of stopped loops belong to one pause at a time.
 * IsInRun decides when a pause may begin, and the pause button is shown by the same test.
 */
#include "game/play/PauseMenuCtrl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"
#include "game/play/GameSceneCtrl.h"

namespace fr
{

bool PauseMenuCtrl::IsInRun() const
{
    const GameSceneCtrl* scene = m_Settings.m_GameSceneCtrl.Get();
    GameContext* context = GameContext::Find(GetEngine());
    // The order matters: HasGameParam is asked before GetGameParam. The game parameter's own pause
    // flag is separate from m_isPause, and Pause and Resume leave it alone.
    return scene != nullptr && context != nullptr && context->HasGameParam() &&
           !context->GetGameParam().IsPause() && scene->GetBootStep() == GameSceneCtrl::EnBootStep::End &&
           scene->GetChangeStageStep() == GameSceneCtrl::EnChangeStageStep::End && !scene->IsGoal() &&
           !scene->IsGameOver();
}

void PauseMenuCtrl::OnStart()
{
    if (SceneObject* menu = m_Settings.m_PauseMenu.Get())
    {
        menu->SetActive(false);
    }
    ShowPauseButton();
}

void PauseMenuCtrl::OnUpdate()
{
    if (!m_isPause && IsInRun())
    {
        const Input* input = GetEngine().GetModule<Input>();
        if (input != nullptr && input->IsFocusLost())
        {
            Pause();
        }
    }
    ShowPauseButton();
}

void PauseMenuCtrl::OnDestroy()
{
    // The time scale belongs to the engine and outlasts this component, so without this whatever
    // comes next would start with a stopped clock.
    if (m_isPause)
    {
        GetEngine().GetTime().SetTimeScale(1.0f);
    }
}

void PauseMenuCtrl::ShowPauseButton()
{
    if (SceneObject* button = m_Settings.m_PauseButton.Get())
    {
        button->SetActive(!m_isPause && IsInRun());
    }
}

void PauseMenuCtrl::Pause()
{
    m_isPause = true;
    GetEngine().GetTime().SetTimeScale(0.0f);
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        // Taken before the volume is lowered, since Resume restores exactly this value: 0.5 drops
        // to 0.15 and comes back as 0.5.
        m_BgmVolumeBackup = audio->GetBgmVolume();
        audio->SetBgmVolume(m_BgmVolumeBackup * c_BgmVolumeRate);
        audio->StopSfx(AudioManager::EnSfxType::Engine);
    }
    m_SilencedLoops.clear();
    if (const SceneObject* player = m_Settings.m_Player.Get())
    {
        for (AudioSource* source : player->GetComponentsInChildren<AudioSource>())
        {
            // Sources that are already quiet are left out, otherwise Resume would start loops that
            // were not sounding before the pause.
            if (source->IsLoop() && source->IsPlaying())
            {
                source->Stop();
                m_SilencedLoops.emplace_back(source);
            }
        }
    }
    if (SceneObject* menu = m_Settings.m_PauseMenu.Get())
    {
        menu->SetActive(true);
    }
    ShowPauseButton();
}

void PauseMenuCtrl::Resume()
{
    m_isPause = false;
    GetEngine().GetTime().SetTimeScale(1.0f);
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->SetBgmVolume(m_BgmVolumeBackup);
        audio->PlaySfx(AudioManager::EnSfxType::Engine);
    }
    for (const Ref<AudioSource>& loop : m_SilencedLoops)
    {
        // A source may have gone since it was stopped, so each reference is resolved again.
        if (AudioSource* source = loop.Get())
        {
            source->Play();
        }
    }
    m_SilencedLoops.clear();
    if (SceneObject* menu = m_Settings.m_PauseMenu.Get())
    {
        menu->SetActive(false);
    }
    ShowPauseButton();
}

void PauseMenuCtrl::OnClick_PauseButton()
{
    if (!m_isPause && IsInRun())
    {
        Pause();
    }
}

void PauseMenuCtrl::OnClick_ResumeButton()
{
    if (m_isPause)
    {
        Resume();
    }
}

void PauseMenuCtrl::OnClick_RetryButton()
{
    if (!m_isPause)
    {
        return;
    }
    // Resumed first, so that the new run starts with the clock running and the music at its full
    // volume.
    Resume();
    if (GameSceneCtrl* scene = m_Settings.m_GameSceneCtrl.Get())
    {
        scene->Restart();
    }
}

void PauseMenuCtrl::OnClick_TitleButton()
{
    if (!m_isPause)
    {
        return;
    }
    Resume();
    // Resume has just started the engine sound again, and it must not play on under the title
    // menu.
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->StopSfx(AudioManager::EnSfxType::Engine);
    }
    if (GameSceneCtrl* scene = m_Settings.m_GameSceneCtrl.Get())
    {
        // As leaving a failed run's result for the title: the car is back at the start under it.
        scene->Restart();
        scene->StartTitle();
    }
}

} // namespace fr
