/*
 * Ties named, tagged objects into an owning tree and gives typed access to their components.
 * AddComponent is where the concrete component type is known, so it records a copy function and a
 * hook mask there and passes both to the untyped Attach. Single lookups go through a per-object
 * cache, while the list queries scan the components. CloneMap serves tree copies: once originals
 * and copies are paired, Remap redirects references from one to the other.
 */
#pragma once

#include "engine/core/TypeLookupCache.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fr
{

class Component;
class Scene;
class SceneManager;

// Pairs each object and component of a copied tree with its copy.
class CloneMap
{
public:
    void Add(const SceneObject& source, SceneObject& copy) { m_objects[&source] = &copy; }
    void Add(const Component& source, Component& copy) { m_components[&source] = &copy; }

    // The copy of an object or component inside the copied tree; anything outside it stays.
    SceneObject* Remap(SceneObject* source) const;
    // Objects and components live in separate maps, so the type picks the map at compile time. For
    // SceneObject the call inside resolves to the non-template overload, which ends the recursion.
    template <class T>
    T* Remap(T* source) const
    {
        if constexpr (std::is_base_of_v<SceneObject, T>)
        {
            return Remap(static_cast<SceneObject*>(source));
        }
        else
        {
            const auto it = m_components.find(source);
            // The downcast holds as long as Add pairs a component with a copy of the same class,
            // which is what CloneAs makes.
            return it != m_components.end() ? static_cast<T*>(it->second) : source;
        }
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& source) const
    {
        return Ref<T>(Remap(source.Get()));
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> m_objects;
    std::unordered_map<const Component*, Component*> m_components;
};

// An entity of the scene graph: a name, a tag, an active flag, a node and components.
// Objects own their children; scenes own their root objects.
class SceneObject
{
public:
    // Keeps a pointer to the manager, which must outlive the object. A new object has no scene or
    // parent and counts as inactive in the hierarchy until RefreshActiveInHierarchy has run.
    SceneObject(SceneManager& manager, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool IsActiveSelf() const { return m_isActiveSelf; }
    bool IsActiveInHierarchy() const { return m_isActiveInHierarchy; }
    void SetActive(bool isActive);
    // Destroy() was called; the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return m_isDestroyPending; }

    Node& GetNode() { return m_node; }
    const Node& GetNode() const { return m_node; }
    Scene* GetScene() const { return m_scene; }
    SceneManager& GetManager() const { return *m_manager; }

    SceneObject* GetParent() const { return m_parent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // The index is not checked; it must be from 0 to GetChildCount() - 1.
    SceneObject& GetChild(int index) const { return *m_children[static_cast<std::size_t>(index)]; }
    SceneObject& CreateChild(std::string name);
    // A direct child by name, or a path "Body/Wheel FL"; inactive children count.
    SceneObject* FindChild(std::string_view path) const;
    // With keepWorld the local placement is recomputed so the object stays where it is; without it
    // the local values are kept and now apply relative to the new parent.
    void SetParent(SceneObject* parent, bool keepWorld = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // On this object or its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

    // Shared ownership lets a holder keep the token after the object itself is gone.
    const std::shared_ptr<LifeToken>& GetLifeToken() const { return m_life; }

    // Calls visit(object) for this object and every descendant, depth first.
    template <class F>
    void Visit(F&& visit, bool includeInactive = true);

private:
    friend class SceneManager;
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component,
                      std::unique_ptr<Component> (*clone)(const Component&), std::uint8_t hooks);
    template <class T>
    static constexpr std::uint8_t HooksOf();
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& source);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> DetachFromOwner();

    SceneManager* m_manager;
    std::string m_name;
    std::string m_tag = "Untagged";
    Node m_node;
    Scene* m_scene = nullptr;
    // Does not own; null for a root, whose owner is the scene in m_scene.
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    // Members die in reverse order of declaration, so an object's components are destroyed before
    // its children and its node.
    std::vector<std::unique_ptr<Component>> m_components;
    // GetComponent's answers; cleared when a component is added, marked for destruction or removed.
    TypeLookupCache m_lookups;
    std::shared_ptr<LifeToken> m_life = std::make_shared<LifeToken>();
    bool m_isActiveSelf = true;
    // Cached result of the own flag and the parent's hierarchy flag. It starts false so that the
    // first refresh of an active object is seen as a change and requests a start scan.
    bool m_isActiveInHierarchy = false;
    bool m_isDestroyPending = false;
};

// The cast relies on source being exactly a T, which holds because AddComponent builds a T and
// stores this instance with it. A type that cannot be copied yields null, so callers must handle
// that.
template <class T>
std::unique_ptr<Component> SceneObject::CloneAs(const Component& source)
{
    if constexpr (std::is_copy_constructible_v<T>)
    {
        return std::make_unique<T>(static_cast<const T&>(source));
    }
    else
    {
        return nullptr;
    }
}

// A class overrides a hook when the name found from it is not Component's own; a hook that
// cannot be looked at from here counts as overridden.
template <class T>
constexpr std::uint8_t SceneObject::HooksOf()
{
    // One bit per hook: 1 for OnUpdate, 2 for OnFixedUpdate, 4 for OnGui. The type of &T::OnUpdate
    // names the class that declares the function found, so an inherited override in a class
    // between Component and T counts as well. A class overriding OnUpdate and OnGui gets 1 | 4 =
    // 5.
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnUpdate; })
    {
        hooks |= std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()> ? 0 : 1;
    }
    else
    {
        hooks |= 1;
    }
    if constexpr (requires { &T::OnFixedUpdate; })
    {
        hooks |= std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()> ? 0 : 2;
    }
    else
    {
        hooks |= 2;
    }
    if constexpr (requires { &T::OnGui; })
    {
        hooks |= std::is_same_v<decltype(&T::OnGui), void (Component::*)()> ? 0 : 4;
    }
    else
    {
        hooks |= 4;
    }
    return hooks;
}

// The object owns the component; the returned reference is valid until the component is destroyed.
template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(Attach(std::move(component), &CloneAs<T>, HooksOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const
{
    return m_lookups.Get<T>(
        [this]() -> T*
        {
            for (const auto& component : m_components)
            {
                // The dynamic cast lets T be a base class or an interface; among several matches
                // the one attached first wins.
                if (auto* typed = dynamic_cast<T*>(component.get());
                    typed != nullptr && !component->m_isDestroyPending)
                {
                    return typed;
                }
            }
            return nullptr;
        });
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : m_components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get());
            typed != nullptr && !component->m_isDestroyPending)
        {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_isActiveInHierarchy)
    {
        return nullptr;
    }
    if (T* own = GetComponent<T>())
    {
        return own;
    }
    for (const auto& child : m_children)
    {
        // The parent is known to be active here, so the child's own flag is enough to decide
        // whether its branch can be skipped.
        if (!includeInactive && !child->m_isActiveSelf)
        {
            continue;
        }
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    // Visit is not const, but the visitor here just reads, so the cast changes nothing in the
    // tree.
    const_cast<SceneObject*>(this)->Visit(
        [&found, includeInactive](SceneObject& object)
        {
            if (includeInactive || object.IsActiveSelf())
            {
                for (T* component : object.GetComponents<T>())
                {
                    found.push_back(component);
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    // Starts with this object and ignores active flags, so a component on an inactive ancestor is
    // found too.
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent)
    {
        if (T* found = object->GetComponent<T>())
        {
            return found;
        }
    }
    return nullptr;
}

template <class F>
void SceneObject::Visit(F&& visit, bool includeInactive)
{
    // An inactive object cuts off its whole branch, including descendants whose own flag is set.
    if (!includeInactive && !m_isActiveSelf)
    {
        return;
    }
    visit(*this);
    // Index loop: a visitor may add children.
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        // The visitor is passed on by reference and not forwarded, so one callable, with its
        // state, serves the whole tree. Growth of the vector moves the owning pointers, not the
        // children being visited.
        m_children[i]->Visit(visit, includeInactive);
    }
}

// Defined here because the body needs the complete SceneObject.
template <class T>
T* Component::GetComponent() const
{
    return m_owner->GetComponent<T>();
}

} // namespace fr
