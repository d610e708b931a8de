#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Turns its rectangle steadily, in real time: the loading indicator keeps moving while a video
// loads, whatever the game clock does.
class LoadingSpinner : public Component
{
public:
    static constexpr float c_DegreesPerSecond = 300.0f;

    void OnUpdate() override;
};

} // namespace fr
