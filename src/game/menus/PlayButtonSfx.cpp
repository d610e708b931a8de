/*
 * Plays the shared button sound through the game's audio manager, or nothing when there is none.
 */
#include "game/menus/PlayButtonSfx.h"

#include "game/audio/AudioManager.h"
#include "game/data/GameParam.h"

namespace fr
{

void PlayButtonSfx::Play()
{
    if (AudioManager* audio = GameParam::Instance(*this).GetAudioManager())
    {
        audio->PlaySfx(AudioManager::EnSfxType::Button);
    }
}

} // namespace fr
