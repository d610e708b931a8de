#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// A loot-box prize object: grants its reward by itself on its first frame.
class LootBoxItemCtrlBase : public Component
{
public:
    virtual void GainReward() {}

    void OnStart() override { GainReward(); }
};

} // namespace fr
