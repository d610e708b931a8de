/*
 * Keeps the object tree consistent while it grows, is re-parented or is switched on and off. Links
 * and own flags change first, then the derived active flag is recomputed down the tree, and
 * SetActive and SetParent tell the manager last, by comparing the state before and after.
 * Components enter through Attach, which fills in their bookkeeping before the manager hears of
 * them.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace fr
{

SceneObject* CloneMap::Remap(SceneObject* source) const
{
    const auto it = m_objects.find(source);
    // A null source also comes back as null, since Add takes references and so null is never a
    // key.
    return it != m_objects.end() ? it->second : source;
}

SceneObject::SceneObject(SceneManager& manager, std::string name)
    : m_manager(&manager), m_name(std::move(name)), m_node(*this)
{
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::CreateChild(std::string name)
{
    auto child = std::make_unique<SceneObject>(*m_manager, std::move(name));
    SceneObject& created = *child;
    // Parent and scene must be set before the refresh below, which reads the parent's flag: under
    // an active parent the child becomes active at once.
    created.m_parent = this;
    created.m_scene = m_scene;
    m_children.push_back(std::move(child));
    created.RefreshActiveInHierarchy();
    return created;
}

SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    // For "Body/Wheel FL" the head is "Body" and the recursion gets "Wheel FL"; without a slash
    // the head is the whole path. The first child that matches the head decides the result, so a
    // later sibling of the same name is not searched.
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : m_children)
    {
        if (child->m_name == head && !child->m_isDestroyPending)
        {
            return slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component,
                               std::unique_ptr<Component> (*clone)(const Component&), std::uint8_t hooks)
{
    component->m_owner = this;
    component->m_clone = clone;
    component->m_hooks = hooks;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    // Answers cached before this component existed may no longer hold; clearing them first lets
    // whatever the manager runs next find it.
    m_lookups.Clear();
    m_manager->OnComponentAttached(attached);
    return attached;
}

void SceneObject::SetActive(bool isActive)
{
    if (m_isActiveSelf == isActive)
    {
        return;
    }
    // Under an inactive parent the own flag changes but the hierarchy flag stays false, so neither
    // notification is sent.
    const bool wasActive = m_isActiveInHierarchy;
    m_isActiveSelf = isActive;
    RefreshActiveInHierarchy();
    if (wasActive && !m_isActiveInHierarchy)
    {
        m_manager->OnBecameInactive(*this);
    }
    else if (!wasActive && m_isActiveInHierarchy)
    {
        m_manager->OnBecameActive(*this);
    }
}

void SceneObject::RefreshActiveInHierarchy()
{
    const bool isParentActive = m_parent == nullptr || m_parent->m_isActiveInHierarchy;
    const bool wasActive = m_isActiveInHierarchy;
    m_isActiveInHierarchy = m_isActiveSelf && isParentActive;
    if (m_isActiveInHierarchy && !wasActive && m_manager != nullptr)
    {
        m_manager->m_isStartScanDue = true;
    }
    // Parents are settled before children, because each child reads its parent's fresh flag.
    for (const auto& child : m_children)
    {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    m_scene = scene;
    for (const auto& child : m_children)
    {
        child->SetSceneRecursive(scene);
    }
}

// The caller must store the returned pointer, or the object dies with it. A root needs a non-null
// m_scene; m_parent is left as it was.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner()
{
    auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Taking ownership out first means erase removes an empty slot and not the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld)
{
    if (parent == m_parent)
    {
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        if (ancestor == this)
        {
            Log::Error("cannot parent " + m_name + " under its own descendant " + parent->m_name);
            return;
        }
    }
    // World values are read while the old parent is still linked; after the move they would follow
    // the new one.
    const Vec3 worldPosition = m_node.GetPosition();
    const Quat worldRotation = m_node.GetRotation();
    const Vec3 worldScale = m_node.GetLossyScale();
    const bool wasActive = m_isActiveInHierarchy;
    const bool wasLive = m_scene != nullptr && m_scene->IsLive();

    std::unique_ptr<SceneObject> self = DetachFromOwner();
    m_parent = parent;
    if (parent != nullptr)
    {
        parent->m_children.push_back(std::move(self));
        SetSceneRecursive(parent->m_scene);
    }
    else
    {
        // An object that becomes a root stays in the scene it was in.
        m_scene->m_roots.push_back(std::move(self));
    }

    if (keepWorld)
    {
        const Node* parentNode = parent != nullptr ? &parent->m_node : nullptr;
        const Vec3 parentScale = parentNode != nullptr ? parentNode->GetLossyScale() : Vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5; the lower bound
        // keeps a zero parent scale from dividing by zero.
        m_node.m_localScale = worldScale / glm::max(parentScale, Vec3(1e-6f));
        m_node.m_localPosition =
            parentNode != nullptr ? parentNode->InverseTransformPoint(worldPosition) : worldPosition;
        m_node.m_localRotation =
            parentNode != nullptr ? glm::inverse(parentNode->GetRotation()) * worldRotation : worldRotation;
    }
    m_node.m_isWorldDirty = false; // force the walk below to visit every descendant
    m_node.MarkChanged();
    RefreshActiveInHierarchy();

    const bool isLive = m_scene != nullptr && m_scene->IsLive();
    // Being in effect takes both an active hierarchy and a live scene, so moving an active object
    // from the template store into a live scene counts as becoming active, and the reverse as
    // becoming inactive.
    if ((wasActive && wasLive) && !(m_isActiveInHierarchy && isLive))
    {
        m_manager->OnBecameInactive(*this);
    }
    else if (!(wasActive && wasLive) && m_isActiveInHierarchy && isLive)
    {
        m_manager->OnBecameActive(*this);
    }
    Visit(
        [](SceneObject& object)
        {
            for (const auto& component : object.m_components)
            {
                if (component->IsCreated())
                {
                    component->OnHierarchyChanged();
                }
            }
        });
}

} // namespace fr
