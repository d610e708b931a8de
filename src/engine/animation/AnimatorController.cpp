/*
 * Builds the layered state machine by appending: AddLayer and AddState return the index that later
 * calls use to refer to that layer or state. Names are also kept as hashes, which is how FindState
 * and the triggers match them. The methods that edit an existing layer or state index without a
 * range check, so callers must pass indices they were given.
 */
#include "engine/animation/AnimatorController.h"

namespace fr
{

std::int32_t AnimatorController::StringToHash(std::string_view name)
{
    // FNV-1a: cheap, stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        // Going through uint8_t gives a byte above 127 the same hash whether char is signed or
        // not.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

int AnimatorController::AddLayer(std::string name)
{
    m_layers.push_back({std::move(name), {}, 0});
    return static_cast<int>(m_layers.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed)
{
    auto& states = m_layers[static_cast<std::size_t>(layer)].states;
    // Hashed first, because the next line moves the name away.
    const std::int32_t hash = StringToHash(name);
    states.push_back({std::move(name), hash, std::move(clip), speed, {}});
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state)
{
    m_layers[static_cast<std::size_t>(layer)].defaultState = state;
}

void AnimatorController::AddTriggerTransition(int layer, int fromState, int toState, std::string_view trigger)
{
    // The exit time is switched off, so the trigger alone decides and the 1.0 has no effect.
    m_layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(fromState)]
        .transitions.push_back({toState, StringToHash(trigger), false, 1.0f});
}

void AnimatorController::AddExitTransition(int layer, int fromState, int toState, float exitTime)
{
    m_layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(fromState)]
        .transitions.push_back({toState, 0, true, exitTime});
}

int AnimatorController::FindState(int layer, std::int32_t nameHash) const
{
    if (layer < 0 || layer >= GetLayerCount())
    {
        return -1;
    }
    const auto& states = GetLayer(layer).states;
    // With duplicate names, the state added first wins.
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].nameHash == nameHash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace fr
