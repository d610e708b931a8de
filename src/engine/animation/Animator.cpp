/*
 * Plays a state machine on an object tree by keeping, for each layer, the index of its current
 * state and the seconds played in it. Advance adds the scaled time, lets TakeTransition switch
 * states, then has Sample write the clip's pose through node references cached per clip in
 * m_targets. Play does the same by hand: it finds a state, enters it and samples at once. Triggers
 * sit in one list shared by the layers, and the controller is only read.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace fr
{
namespace
{

// Zero-length chains (a state with an empty clip that leaves at once) end within one frame.
constexpr int MaxTransitionsPerFrame = 8;

float StateLength(const AnimatorController::State& state)
{
    return state.clip ? state.clip->GetLength() : 0.0f;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : m_controller(std::move(controller))
{
    ResetLayers();
}

// The copy takes the controller and speed but starts in the default states with no triggers set.
// It leaves m_targets empty because those references point into the other object's tree.
Animator::Animator(const Animator& other)
    : Component(other), m_controller(other.m_controller), m_speed(other.m_speed)
{
    ResetLayers();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    // The cache is keyed by clip address, and releasing the old controller may free its clips, so
    // a new clip at a reused address could otherwise match a stale entry. ResetLayers must follow,
    // since it drops the layers' pointers into this map.
    m_targets.clear();
    ResetLayers();
    if (IsCreated())
    {
        for (int layer = 0; layer < GetLayerCount(); ++layer)
        {
            Sample(layer);
        }
    }
}

void Animator::ResetLayers()
{
    m_layers.clear();
    m_triggers.clear();
    if (!m_controller)
    {
        return;
    }
    for (int layer = 0; layer < m_controller->GetLayerCount(); ++layer)
    {
        const auto& authored = m_controller->GetLayer(layer);
        // -1 marks a layer without states, which Advance, Sample and the state query skip.
        const int state = authored.states.empty() ? -1 : authored.defaultState;
        m_layers.push_back({state, 0.0f});
    }
}

void Animator::OnCreate()
{
    for (int layer = 0; layer < GetLayerCount(); ++layer)
    {
        Sample(layer);
    }
}

void Animator::OnUpdate()
{
    Advance(GetTime().DeltaTime());
}

void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime)
{
    if (!m_controller)
    {
        return;
    }
    int target = layer;
    int state = -1;
    // The search stops at the first layer that knows the hash and leaves target on it: a state
    // found on layer 1 but not on 0 ends with target 1.
    if (layer < 0)
    {
        for (int i = 0; i < GetLayerCount() && state < 0; ++i)
        {
            state = m_controller->FindState(i, stateHash);
            target = i;
        }
    }
    else if (layer < GetLayerCount())
    {
        state = m_controller->FindState(layer, stateHash);
    }
    if (state < 0)
    {
        return;
    }
    LayerState& current = m_layers[static_cast<std::size_t>(target)];
    // KeepTime is minus infinity, which equals no finite time, so any finite time restarts the
    // state even if it is already playing.
    if (normalizedTime == KeepTime)
    {
        if (current.state != state)
        {
            Enter(target, state, 0.0f);
        }
    }
    else
    {
        const float length =
            StateLength(m_controller->GetLayer(target).states[static_cast<std::size_t>(state)]);
        // Layers count in seconds, so 0.5 of a 2 second clip enters at 1.0; without a clip the
        // length is 0 and the state starts at 0.
        Enter(target, state, normalizedTime * length);
    }
    Sample(target);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Play(AnimatorController::StringToHash(stateName), layer, normalizedTime);
}

void Animator::SetTrigger(std::string_view name)
{
    SetTrigger(AnimatorController::StringToHash(name));
}

void Animator::SetTrigger(std::int32_t hash)
{
    // A trigger is held at most once, so setting it twice before it is used still allows a single
    // transition.
    if (std::find(m_triggers.begin(), m_triggers.end(), hash) == m_triggers.end())
    {
        m_triggers.push_back(hash);
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    std::erase(m_triggers, AnimatorController::StringToHash(name));
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    return std::find(m_triggers.begin(), m_triggers.end(), AnimatorController::StringToHash(name)) !=
           m_triggers.end();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (!m_controller || layer < 0 || layer >= GetLayerCount() ||
        m_layers[static_cast<std::size_t>(layer)].state < 0)
    {
        return {};
    }
    const auto& state =
        m_controller->GetLayer(layer)
            .states[static_cast<std::size_t>(m_layers[static_cast<std::size_t>(layer)].state)];
    return {state.name, state.nameHash, NormalizedTime(layer), StateLength(state)};
}

void Animator::Advance(float delta)
{
    for (int layer = 0; layer < GetLayerCount(); ++layer)
    {
        LayerState& current = m_layers[static_cast<std::size_t>(layer)];
        if (current.state < 0)
        {
            continue;
        }
        const auto& state = m_controller->GetLayer(layer).states[static_cast<std::size_t>(current.state)];
        // The time is left unwrapped so that loops can be counted: 5 seconds into a 2 second clip
        // is a normalised time of 2.5, which also satisfies an exit time of 1. LocalTime does the
        // wrapping when the pose is sampled.
        current.time += delta * m_speed * state.speed;
        for (int taken = 0; taken < MaxTransitionsPerFrame && TakeTransition(layer); ++taken)
        {
        }
        Sample(layer);
    }
}

void Animator::Enter(int layer, int state, float time)
{
    LayerState& current = m_layers[static_cast<std::size_t>(layer)];
    current.state = state;
    current.time = std::max(time, 0.0f);
}

float Animator::NormalizedTime(int layer) const
{
    const LayerState& current = m_layers[static_cast<std::size_t>(layer)];
    const float length =
        StateLength(m_controller->GetLayer(layer).states[static_cast<std::size_t>(current.state)]);
    // A state without length has always played to its end.
    return length > 0.0f ? current.time / length : 1.0f;
}

// Takes the first transition whose conditions all hold, so the order in which they were added is
// their priority. Where both a trigger and an exit time are required, a trigger set early stays
// pending until the time is reached.
bool Animator::TakeTransition(int layer)
{
    const LayerState& current = m_layers[static_cast<std::size_t>(layer)];
    const auto& state = m_controller->GetLayer(layer).states[static_cast<std::size_t>(current.state)];
    const float normalized = NormalizedTime(layer);
    for (const auto& transition : state.transitions)
    {
        const bool isTriggered =
            transition.triggerHash == 0 ||
            std::find(m_triggers.begin(), m_triggers.end(), transition.triggerHash) != m_triggers.end();
        const bool isTimeUp = !transition.hasExitTime || normalized >= transition.exitTime;
        if (!isTriggered || !isTimeUp)
        {
            continue;
        }
        if (transition.triggerHash != 0)
        {
            // The trigger is used up for the layers that follow too, as they read the same list.
            std::erase(m_triggers, transition.triggerHash);
        }
        // The state leaves in its last pose (a pickup that ends hidden stays hidden).
        Sample(layer);
        // Time played past the exit carries into the next state, so a frame's time is not lost.
        const float length = StateLength(state);
        // Must be worked out before Enter overwrites current.time. A 2 second clip with exit time
        // 0.75 leaves at 1.5, so with 1.6 seconds played the next state begins at 0.1.
        const float carried = transition.hasExitTime && length > 0.0f
                                  ? std::max(current.time - transition.exitTime * length, 0.0f)
                                  : 0.0f;
        Enter(layer, transition.toState, carried);
        return true;
    }
    return false;
}

void Animator::Sample(int layer)
{
    LayerState& current = m_layers[static_cast<std::size_t>(layer)];
    if (current.state < 0)
    {
        return;
    }
    const auto& state = m_controller->GetLayer(layer).states[static_cast<std::size_t>(current.state)];
    if (!state.clip)
    {
        return;
    }
    const AnimationClip& clip = *state.clip;
    const float time = clip.LocalTime(current.time);
    Targets& targets = BindTargets(current, clip);
    const auto& tracks = clip.GetTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        if (SceneObject* target = ResolveTarget(tracks[i], targets[i]))
        {
            clip.ApplyTrack(i, *target, time);
        }
    }
}

Animator::Targets& Animator::BindTargets(LayerState& layer, const AnimationClip& clip)
{
    if (layer.boundClip != &clip)
    {
        layer.boundClip = &clip;
        layer.boundTargets = &m_targets[&clip];
    }
    Targets& targets = *layer.boundTargets;
    // One slot per track keeps targets[i] matched to tracks[i]; later calls find the size already
    // right and keep the nodes found.
    targets.resize(clip.GetTracks().size());
    return targets;
}

SceneObject* Animator::ResolveTarget(const AnimationClip::Track& track, Ref<SceneObject>& cached)
{
    if (SceneObject* target = cached.Get())
    {
        return target;
    }
    // A missing node is looked for again next time: it may be created later.
    SceneObject* target = track.path.empty() ? &GetObject() : GetObject().FindChild(track.path);
    cached.Reset(target);
    return target;
}

} // namespace fr
