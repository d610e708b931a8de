/*
 * Runs the music as a three-phase machine and plays sound effects on request. SetBgmState() only
 * stores a wish; OnUpdate() compares it, the saved switch and the current course with what
 * StartMusic() last recorded, and a mismatch leads from Playing through FadeOut to Wait, from
 * where the next track starts. PlaySfx() and StopSfx() act at once on the other two speakers and
 * leave that machine alone.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"

namespace fr
{

EnBgm AudioManager::CurrentCourseBgm(const GameParam& game)
{
    const LevelSettingsCourses* course = game.GetCurrentCourseSetting();
    return course != nullptr ? course->bgm : EnBgm::TokyoNight;
}

void AudioManager::OnCreate()
{
    GameContext& context = GameContext::Of(GetEngine());
    if (context.GetAudioManager() == nullptr)
    {
        context.SetAudioManager(Ref<AudioManager>(this));
    }
}

void AudioManager::OnUpdate()
{
    GameParam& game = GameParam::Instance(*this);
    const bool isUseBgm = game.GetProgress().GetSaveData().m_isUseBgm;
    const EnBgm courseBgm = CurrentCourseBgm(game);
    AudioSource* speaker = m_Settings.m_BgmSpeaker.Get();
    switch (m_BgmPhase)
    {
    case EnBgmPhase::Wait:
        if (m_BgmState != EnBgmState::None && isUseBgm)
        {
            StartMusic(courseBgm);
            m_BgmPhase = EnBgmPhase::Playing;
        }
        break;
    case EnBgmPhase::Playing:
        if (speaker != nullptr)
        {
            // Closes 90% of the gap to the target each frame, so a new volume is reached within a
            // few frames: from 0.2 towards 1.0 it goes to 0.92, then 0.992.
            speaker->SetVolume(Lerp(speaker->GetVolume(), m_BgmVolume, 0.9f));
        }
        if (!IsMusicStillWanted(courseBgm, isUseBgm))
        {
            m_BgmPhase = EnBgmPhase::FadeOut;
            m_FadeoutDeltaTime = 0.0f;
        }
        else if (m_isBgmMissing && m_BgmFilesGeneration != LateFiles::GetGeneration())
        {
            // More files have come; the track may be among them.
            StartMusic(courseBgm);
        }
        break;
    // A fade runs to its end even if the old track is wanted again meanwhile; Wait then starts
    // that track anew.
    case EnBgmPhase::FadeOut:
        m_FadeoutDeltaTime += GetTime().DeltaTime();
        // With m_FadeoutSec at 0 this is false at once, so the division below is never by zero.
        // With 1 second, 0.25 seconds into the fade gives 0.75 of m_BgmVolume.
        if (m_FadeoutDeltaTime < m_Settings.m_FadeoutSec)
        {
            if (speaker != nullptr)
            {
                speaker->SetVolume(m_BgmVolume * (1.0f - m_FadeoutDeltaTime / m_Settings.m_FadeoutSec));
            }
        }
        else
        {
            if (speaker != nullptr)
            {
                speaker->Stop();
            }
            // The next track starts in a later update, once a state is set and the music switch is
            // on; until then the phase stays here in silence.
            m_BgmPhase = EnBgmPhase::Wait;
        }
        break;
    }
}

void AudioManager::StartMusic(EnBgm courseBgm)
{
    AudioSource* speaker = m_Settings.m_BgmSpeaker.Get();
    if (speaker == nullptr)
    {
        return;
    }
    // IsMusicStillWanted() compares later wishes with these two, so they are set even when the
    // clip turns out to be missing.
    m_CurrentBgmState = m_BgmState;
    m_CurrentBgmIndex = courseBgm;
    m_isBgmMissing = false;
    // Noted before the loaders run, so files that arrive during a load still count as a newer
    // generation and cause another try.
    m_BgmFilesGeneration = LateFiles::GetGeneration();
    if (m_BgmState == EnBgmState::Game)
    {
        // A track the scene has no clip for keeps whatever the speaker had.
        const auto index = static_cast<std::size_t>(courseBgm);
        if (index < m_Settings.m_GameBgm.size())
        {
            // A reference into the settings: a loaded clip stays in its slot for the next start,
            // while a null result leaves the slot empty to be asked for again.
            std::shared_ptr<const AudioClip>& clip = m_Settings.m_GameBgm[index];
            if (clip == nullptr && m_Settings.m_LoadGameBgm)
            {
                clip = m_Settings.m_LoadGameBgm(courseBgm);
            }
            speaker->SetClip(clip);
            m_isBgmMissing = clip == nullptr;
        }
    }
    else if (m_BgmState == EnBgmState::Menu)
    {
        std::shared_ptr<const AudioClip>& clip = m_Settings.m_MenuBgm;
        if (clip == nullptr && m_Settings.m_LoadMenuBgm)
        {
            clip = m_Settings.m_LoadMenuBgm();
        }
        speaker->SetClip(clip);
        m_isBgmMissing = clip == nullptr;
    }
    else
    {
        speaker->SetClip(nullptr);
    }
    speaker->SetVolume(m_BgmVolume);
    speaker->Play();
}

bool AudioManager::IsMusicStillWanted(EnBgm courseBgm, bool isUseBgm) const
{
    return m_BgmState == m_CurrentBgmState && courseBgm == m_CurrentBgmIndex && isUseBgm;
}

void AudioManager::PlaySfx(EnSfxType type)
{
    AudioSource* sfx = m_Settings.m_SfxSpeaker.Get();
    AudioSource* car = m_Settings.m_CarSfxSpeaker.Get();
    // Both speakers must exist, although a given effect plays on just one.
    if (sfx == nullptr || car == nullptr ||
        !GameParam::Instance(*this).GetProgress().GetSaveData().m_isUseSfx)
    {
        return;
    }
    AudioSource* speaker = type == EnSfxType::Button ? sfx : car;
    switch (type)
    {
    case EnSfxType::Spin:
        speaker->SetClip(m_Settings.m_SpinSfx);
        // Set explicitly because the engine loop shares this speaker and would leave looping on.
        speaker->SetIsLoop(false);
        break;
    case EnSfxType::Engine:
        speaker->SetClip(m_Settings.m_EngineSfx);
        speaker->SetIsLoop(true);
        break;
    case EnSfxType::Button:
        speaker->SetClip(m_Settings.m_ButtonSfx);
        speaker->SetIsLoop(false);
        break;
    default:
        return;
    }
    speaker->Play();
}

void AudioManager::StopSfx(EnSfxType type)
{
    AudioSource* sfx = m_Settings.m_SfxSpeaker.Get();
    AudioSource* car = m_Settings.m_CarSfxSpeaker.Get();
    if (sfx == nullptr || car == nullptr)
    {
        return;
    }
    switch (type)
    {
    case EnSfxType::Button:
        sfx->Stop();
        break;
    case EnSfxType::Engine:
    case EnSfxType::Spin:
        car->Stop();
        break;
    default:
        break;
    }
}

} // namespace fr
