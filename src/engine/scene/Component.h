#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fr
{

class CloneMap;
class Engine;
class Node;
class SceneObject;
class Time;
struct Collision;

// A behaviour attached to a scene object. The engine calls the hooks below only while the
// object is active in the hierarchy (and, but for creation and destruction, the component is
// enabled). Order for one component:
//   OnCreate -> OnEnable -> OnStart (before its first OnFixedUpdate or OnUpdate) ->
//   { OnFixedUpdate, OnCollisionBegin, OnTriggerEnter }* per physics step, OnUpdate, OnGui per frame
//   -> OnDisable -> OnDestroy.
// A component added to an object inside a scene that is being built, or to an inactive object,
// is created when its scene goes live or its object becomes active.
// Copyable components are copied with their object (templates); a component that holds
// pointers into its own object tree fixes them in OnCloned.
class Component
{
public:
    // The per-frame hooks, each dispatched only to components whose class overrides it.
    enum class EnHook
    {
        Update,
        FixedUpdate,
        Gui,
        Max,
    };

    Component() = default;
    // Copies the settings of a component, never its engine state.
    Component(const Component& other) : m_isEnabled(other.m_isEnabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnGui() {}
    virtual void OnCollisionBegin(const Collision&) {}
    virtual void OnTriggerEnter(SceneObject&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object or one of its ancestors got a new parent.
    virtual void OnHierarchyChanged() {}
    // Called on a copy after its whole object tree was copied.
    virtual void OnCloned(const CloneMap&) {}

    SceneObject& GetObject() const { return *m_owner; }
    Node& GetNode() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool isEnabled);
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return m_isCreated; }
    bool IsStarted() const { return m_isStarted; }

    template <class T>
    T* GetComponent() const;

    // Runs routine now until it first waits; the engine resumes it later. Several routines may
    // share a name. Returns an id for StopRoutine, or 0 when the object is inactive.
    std::uint64_t StartRoutine(std::string name, Routine routine);
    // Stops every running instance of the named routine.
    void StopRoutine(std::string_view name);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();
    int RoutineCount(std::string_view name) const;

    const std::shared_ptr<LifeToken>& GetLifeToken() const { return m_life; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* m_owner = nullptr;
    CloneFunction m_clone = nullptr;
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
    std::size_t m_hookIndex[static_cast<int>(EnHook::Max)] = {};
    std::uint8_t m_hooks = 0; // bit per EnHook the class overrides
    bool m_isEnabled = true;
    bool m_isCreated = false;
    bool m_isEnableNotified = false; // OnEnable ran and OnDisable has not
    bool m_isStarted = false;
    bool m_isDestroyPending = false;
};

} // namespace fr

// Components and objects need each other; SceneObject.h also defines Component::GetComponent.
#include "engine/scene/SceneObject.h"
