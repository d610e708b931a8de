/*
 * Forwards the vehicle's cues to the sound manager and the vibrator; a sound cue does nothing when
 * the game parameter has no sound manager.
 */
#include "game/play/PlaySoundFeedback.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SmartPhoneVibration.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"

namespace fr
{

void PlaySoundFeedback::SetGameMusic()
{
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->SetBgmState(AudioManager::EnBgmState::Game);
    }
}

void PlaySoundFeedback::PlaySpinSound()
{
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->PlaySfx(AudioManager::EnSfxType::Spin);
    }
}

void PlaySoundFeedback::PlayEngineSound()
{
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->PlaySfx(AudioManager::EnSfxType::Engine);
    }
}

void PlaySoundFeedback::Vibrate()
{
    // This cue takes its device from the context's services, which must hold a vibrator by the
    // time the vehicle sends it.
    SmartPhoneVibration::Vibration(*GameContext::Of(GetEngine()).GetServices().vibrator);
}

} // namespace fr
