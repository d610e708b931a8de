#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

// The authored state machine an Animator runs: layers of named states, each playing a clip, and
// transitions taken when a trigger is set and/or when the state has played to a given point.
// One controller is shared by every copy of a template, so it is built once and never changed
// by the objects that use it.
class AnimatorController
{
public:
    struct Transition
    {
        int toState = 0;
        std::int32_t triggerHash = 0; // 0: no trigger needed
        bool hasExitTime = false;
        float exitTime = 1.0f; // normalised time of the state at which the transition may run
    };
    struct State
    {
        std::string name;
        std::int32_t nameHash = 0;
        std::shared_ptr<const AnimationClip> clip; // may be empty: the state holds the pose
        float speed = 1.0f;
        std::vector<Transition> transitions;
    };
    struct Layer
    {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;
    };

    // Stable 32-bit hash of a state or parameter name.
    static std::int32_t StringToHash(std::string_view name);

    // Adds a layer and returns its index; layer 0 is the base layer.
    int AddLayer(std::string name);
    // Adds a state to a layer and returns its index; the first state is the default one.
    int AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(int layer, int state);
    // A transition that waits for the trigger.
    void AddTriggerTransition(int layer, int fromState, int toState, std::string_view trigger);
    // A transition taken once the state's normalised time reaches exitTime.
    void AddExitTransition(int layer, int fromState, int toState, float exitTime = 1.0f);

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    const Layer& GetLayer(int layer) const { return m_layers[static_cast<std::size_t>(layer)]; }
    // The state with that name hash on the layer, or -1.
    int FindState(int layer, std::int32_t nameHash) const;

private:
    std::vector<Layer> m_layers;
};

} // namespace fr
