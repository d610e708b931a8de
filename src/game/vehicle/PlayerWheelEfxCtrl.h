#pragma once

#include "engine/scene/Component.h"

#include <array>

namespace fr
{

class WheelEffects;

// Drives the four wheels' skid effects together: smoke from every wheel but one skid sound at a
// time, marks started and left on the road together, and all marks cleared on restart.
class PlayerWheelEfxCtrl : public Component
{
public:
    static constexpr int c_WheelMax = 4;
    using Wheels = std::array<Ref<WheelEffects>, c_WheelMax>;

    PlayerWheelEfxCtrl() = default;
    explicit PlayerWheelEfxCtrl(const Wheels& wheels) : m_WheelEffects(wheels) {}
    PlayerWheelEfxCtrl(const PlayerWheelEfxCtrl& other)
        : Component(other), m_WheelEffects(other.m_WheelEffects)
    {
    }

    // Setting: the four wheels.
    void SetWheelEffects(const Wheels& wheels) { m_WheelEffects = wheels; }
    const Wheels& GetWheelEffects() const { return m_WheelEffects; }

    void StartEffects();
    void StopEffects();
    void DeleteEffects();

    void OnCloned(const CloneMap& map) override;

private:
    bool IsAnySkidSoundPlaying() const;

    Wheels m_WheelEffects;
};

} // namespace fr
