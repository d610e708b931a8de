#pragma once

#include "engine/math/Math.h"

namespace fr
{

// What the car's steering shows the rest of the game. PlayerCtrl writes it in its physics step;
// the follow camera's rig and the handle bar of the in-play display read it. Nothing is written
// back into the car, and the car writes into neither of them.
struct SteeringState
{
    // The finger's input, -1 (full right) to +1 (full left), as the last steering step took it.
    float m_Input = 0.0f;
    // The smoothed turn rate: how far the car turns and leans into the turn, -1..1, positive left.
    float m_Lean = 0.0f;
    // While a finger steers: where it went down, with X moved along with the drag's anchor
    // (screen pixels), and the bar's value: 0 at full left, 0.5 straight, 1 at full right.
    bool m_isHandleBarShown = false;
    Vec2 m_HandleBarAnchor{0.0f};
    float m_HandleBarValue = 0.5f;
    // Counts the physics steps in which the car steered, so that a reader closes its gap to the
    // targets once a steering step.
    int m_SteerStepCount = 0;
};

} // namespace fr
