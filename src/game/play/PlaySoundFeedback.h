#pragma once

#include "game/vehicle/PlayerFeedback.h"

namespace fr
{

// The vehicle's cues as the play scene answers them: the sound manager's music and effects,
// and the phone's vibration pulse.
class PlaySoundFeedback final : public PlayerFeedback
{
public:
    void SetGameMusic() override;
    void PlaySpinSound() override;
    void PlayEngineSound() override;
    void Vibrate() override;

    // One for every vehicle: it holds nothing.
    static PlaySoundFeedback& Shared();
};

} // namespace fr
