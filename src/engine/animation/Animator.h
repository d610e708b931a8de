#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fr
{

// What a layer of an Animator is playing.
struct AnimatorStateInfo
{
    std::string_view name;
    std::int32_t shortNameHash = 0;
    // Played time over the clip's length; a looping state counts its loops in the integer part.
    float normalizedTime = 0.0f;
    float length = 0.0f;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Runs an AnimatorController on its object: each frame every layer advances its state by the
// scaled frame time, takes the first transition whose trigger is set or whose exit time has come,
// and poses the object's nodes from the state's clip.
class Animator : public Component
{
public:
    // Play's time argument that keeps a state already playing and starts any other from 0.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_controller; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Switches a layer (or, with layer -1, the first layer that has the state) to a state, at a
    // normalised time; the pose follows at once. An unknown state changes nothing.
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = KeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    // A trigger stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }

    // Advances every layer by delta seconds; the engine calls it each frame.
    void Advance(float delta);

    void OnCreate() override;
    void OnUpdate() override;

private:
    // The nodes a clip's tracks pose, in track order; an entry reads null until found.
    using Targets = std::vector<Ref<SceneObject>>;

    struct LayerState
    {
        int state = -1;
        float time = 0.0f; // seconds played in the state
        // The targets of the clip last sampled on this layer, so a frame looks nothing up.
        const AnimationClip* boundClip = nullptr;
        Targets* boundTargets = nullptr;
    };

    void ResetLayers();
    void Enter(int layer, int state, float time);
    float NormalizedTime(int layer) const;
    bool TakeTransition(int layer);
    void Sample(int layer);
    Targets& BindTargets(LayerState& layer, const AnimationClip& clip);
    SceneObject* ResolveTarget(const AnimationClip::Track& track, Ref<SceneObject>& cached);

    std::shared_ptr<const AnimatorController> m_controller;
    float m_speed = 1.0f;
    std::vector<LayerState> m_layers;
    std::vector<std::int32_t> m_triggers;
    // Node-based, so the layers' bound pointers stay valid as clips are added.
    std::unordered_map<const AnimationClip*, Targets> m_targets;
};

} // namespace fr
