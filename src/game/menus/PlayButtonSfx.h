#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// The click sound of a button; the scene binds Play to the button's click.
class PlayButtonSfx : public Component
{
public:
    void Play();
};

} // namespace fr
