#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// Sits in the boot scene and moves on to the main game scene, asking again each frame until the
// boot scene is gone.
class BootSceneCtrl : public Component
{
public:
    static constexpr const char* c_MainSceneName = "MainGame";

    void OnUpdate() override;
};

} // namespace fr
