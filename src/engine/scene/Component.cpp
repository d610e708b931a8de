/*
 * Answers a component's requests by way of its owner: the node comes from the object itself, the
 * engine and routines from that object's scene manager. Those calls need the owner to be set
 * already. Enabling stores a flag and notifies the manager only for a created component on an
 * active object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace fr
{

Node& Component::GetNode() const
{
    return m_owner->GetNode();
}

Engine& Component::GetEngine() const
{
    return m_owner->GetManager().GetEngine();
}

const Time& Component::GetTime() const
{
    return GetEngine().GetTime();
}

bool Component::IsActiveAndEnabled() const
{
    return m_isCreated && m_isEnabled && m_owner->IsActiveInHierarchy();
}

void Component::SetIsEnabled(bool isEnabled)
{
    if (m_isEnabled == isEnabled)
    {
        return;
    }
    // Stored before the manager is notified, so hooks run from there already read the new value.
    // For an inactive object the flag is all that changes.
    m_isEnabled = isEnabled;
    if (!m_isCreated || !m_owner->IsActiveInHierarchy())
    {
        return;
    }
    SceneManager& manager = m_owner->GetManager();
    manager.m_isStartScanDue = true;
    if (isEnabled)
    {
        manager.NotifyEnable(*this);
    }
    else
    {
        manager.NotifyDisable(*this);
    }
}

std::uint64_t Component::StartRoutine(std::string name, Routine routine)
{
    // Nothing is queued for later: the caller gets 0 and must start the routine again once active.
    if (!m_isCreated || !m_owner->IsActiveInHierarchy())
    {
        Log::Warning("routine " + name + " not started: " + m_owner->GetName() + " is inactive");
        return 0;
    }
    return m_owner->GetManager().GetRoutines().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name)
{
    m_owner->GetManager().GetRoutines().Stop(*this, name);
}

void Component::StopRoutine(std::uint64_t id)
{
    m_owner->GetManager().GetRoutines().Stop(*this, id);
}

void Component::StopAllRoutines()
{
    m_owner->GetManager().GetRoutines().StopAll(*this);
}

int Component::RoutineCount(std::string_view name) const
{
    return m_owner->GetManager().GetRoutines().Count(*this, name);
}

} // namespace fr
