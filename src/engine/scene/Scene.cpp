/*
 * Creates the root objects of a scene and finds objects by name. The scene owns its roots, and a
 * search walks their trees in root order, testing an object before its children and returning the
 * first match.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"

namespace fr
{
namespace
{

SceneObject* FindInTree(SceneObject& object, std::string_view name, bool includeInactive)
{
    // An inactive object hides its whole subtree, even children that are active themselves.
    if (!includeInactive && !object.IsActiveSelf())
    {
        return nullptr;
    }
    // An object waiting for destruction is passed over, but its children are still tried.
    if (object.GetName() == name && !object.IsDestroyPending())
    {
        return &object;
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
    {
        if (SceneObject* found = FindInTree(object.GetChild(i), name, includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Scene::Scene(SceneManager& manager, std::string name, EnState state)
    : m_manager(manager), m_name(std::move(name)), m_state(state)
{
}

SceneObject& Scene::CreateObject(std::string name)
{
    auto object = std::make_unique<SceneObject>(m_manager, std::move(name));
    // Taken before the move; the object keeps its address when m_roots grows.
    SceneObject& created = *object;
    created.m_scene = this;
    m_roots.push_back(std::move(object));
    created.RefreshActiveInHierarchy();
    return created;
}

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const
{
    for (const auto& root : m_roots)
    {
        if (SceneObject* found = FindInTree(*root, name, includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace fr
