#pragma once

#include "engine/scene/Component.h"
#include "game/vehicle/PlayerFeedback.h"

namespace fr
{

// The vehicle's cues as the play scene answers them: the session's sound manager's music and
// effects, and the vibration pulse. It sits on the vehicle's object.
class PlaySoundFeedback final : public Component, public PlayerFeedback
{
public:
    void SetGameMusic() override;
    void PlaySpinSound() override;
    void PlayEngineSound() override;
    void Vibrate() override;
};

} // namespace fr
