#include "game/play/PlaySoundFeedback.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SmartPhoneVibration.h"
#include "game/data/GameParam.h"

namespace fr
{

void PlaySoundFeedback::SetGameMusic()
{
    if (AudioManager* audio = GameParam::Instance().GetAudioManager())
    {
        audio->SetBgmState(AudioManager::EnBgmState::Game);
    }
}

void PlaySoundFeedback::PlaySpinSound()
{
    if (AudioManager* audio = GameParam::Instance().GetAudioManager())
    {
        audio->PlaySfx(AudioManager::EnSfxType::Spin);
    }
}

void PlaySoundFeedback::PlayEngineSound()
{
    if (AudioManager* audio = GameParam::Instance().GetAudioManager())
    {
        audio->PlaySfx(AudioManager::EnSfxType::Engine);
    }
}

void PlaySoundFeedback::Vibrate()
{
    SmartPhoneVibration::Vibration();
}

PlaySoundFeedback& PlaySoundFeedback::Shared()
{
    static PlaySoundFeedback feedback;
    return feedback;
}

} // namespace fr
