#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// A combo celebration's entrance and exit: it bursts in larger than life, settles, and goes
// after a moment, so that the word does not stay over the road until the next milestone.
class ComboPop : public Component
{
public:
    static constexpr float c_PopSeconds = 0.25f;
    static constexpr float c_ShowSeconds = 1.4f;
    static constexpr float c_PopScale = 1.6f;

    void OnEnable() override;
    void OnUpdate() override;

private:
    float m_age = 0.0f;
};

} // namespace fr
