/*
 * Loads and unloads scenes, copies objects, and drives components from creation to destruction. A
 * component is created once its object is active in a live scene and no batch is open;
 * m_batchDepth holds creation back while a tree is built or copied. Creation puts it in the hook
 * lists and in m_pendingStart, from which RunPendingStarts later calls OnStart. Destroy and the
 * queued scene requests only take effect in EndFrame, which runs destruction first, then the
 * requests, then closes the gaps left in the lists.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace fr
{

// Both scenes stay out of m_scenes, so loading and unloading by name does not reach them. The
// Templates state is what keeps components attached there from being created.
SceneManager::SceneManager(Engine& engine)
    : m_engine(engine), m_templates(std::make_unique<Scene>(*this, "Templates", Scene::EnState::Templates)),
      m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", Scene::EnState::Live))
{
}

SceneManager::~SceneManager()
{
    // Components get their disable and destroy hooks while the engine still stands.
    while (!m_scenes.empty())
    {
        DestroySceneObjects(*m_scenes.back());
        m_scenes.pop_back();
    }
    DestroySceneObjects(*m_persistent);
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const
{
    return m_builders.find(name) != m_builders.end();
}

void SceneManager::LoadScene(std::string name, EnLoadMode mode)
{
    // Only queued: EndFrame does the load, so the objects of the current scene outlive the hook
    // that asks for another one.
    m_sceneRequests.push_back({std::move(name), true, mode});
}

void SceneManager::UnloadScene(std::string name)
{
    m_sceneRequests.push_back({std::move(name), false, EnLoadMode::Single});
}

Scene* SceneManager::LoadSceneNow(std::string_view name, EnLoadMode mode)
{
    const auto builder = m_builders.find(name);
    // Checked before anything is torn down, so an unknown name leaves the loaded scenes as they
    // were.
    if (builder == m_builders.end())
    {
        Log::Error("no scene named " + std::string(name) + " to load");
        return nullptr;
    }
    if (mode == EnLoadMode::Single)
    {
        while (!m_scenes.empty())
        {
            DestroySceneObjects(*m_scenes.back());
            m_scenes.pop_back();
        }
        m_activeScene = nullptr;
    }
    auto scene = std::make_unique<Scene>(*this, std::string(name), Scene::EnState::Building);
    Scene& loaded = *scene;
    m_scenes.push_back(std::move(scene));
    // An additive load leaves the active scene alone unless there is none.
    if (mode == EnLoadMode::Single || m_activeScene == nullptr)
    {
        m_activeScene = &loaded;
    }
    // While the builder runs, components attached to objects of other scenes are held back too,
    // not just those of the scene being built.
    ++m_batchDepth;
    builder->second(loaded);
    --m_batchDepth;
    // Must come before the loop, since CreateTree ignores a scene that is not live.
    loaded.m_state = Scene::EnState::Live;
    // The size is read again each time because creation hooks may add roots. A component already
    // created by then is not created twice, as OnBecameActive checks m_isCreated.
    for (std::size_t i = 0; i < loaded.m_roots.size(); ++i)
    {
        CreateTree(*loaded.m_roots[i]);
    }
    return &loaded;
}

void SceneManager::UnloadSceneNow(std::string_view name)
{
    const auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                                 [name](const auto& s) { return s->GetName() == name; });
    if (it == m_scenes.end())
    {
        Log::Warning("no loaded scene named " + std::string(name) + " to unload");
        return;
    }
    Scene* scene = it->get();
    DestroySceneObjects(*scene);
    // Destroy hooks may add scenes and so invalidate the first iterator; the scene is looked up
    // again by address.
    const auto again =
        std::find_if(m_scenes.begin(), m_scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    m_scenes.erase(again);
    if (m_activeScene == scene)
    {
        m_activeScene = m_scenes.empty() ? nullptr : m_scenes.front().get();
    }
}

Scene* SceneManager::GetScene(std::string_view name) const
{
    for (const auto& scene : m_scenes)
    {
        if (scene->GetName() == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::GetActiveScene()
{
    if (m_activeScene == nullptr)
    {
        // CreateScene makes the new scene active itself when there is none; the assignment here
        // gives the same result.
        m_activeScene = &CreateScene("Untitled");
    }
    return *m_activeScene;
}

Scene& SceneManager::CreateScene(std::string name)
{
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name), Scene::EnState::Live));
    if (m_activeScene == nullptr)
    {
        m_activeScene = m_scenes.back().get();
    }
    return *m_scenes.back();
}

SceneObject& SceneManager::CreateObject(std::string name)
{
    return GetActiveScene().CreateObject(std::move(name));
}

// Copies one object and then its children, parents first. Each source and copy pair goes into map,
// objects and components alike, so that OnCloned can later be given the complete mapping. Anything
// already waiting for destruction is left out.
void SceneManager::CopyTree(const SceneObject& source, SceneObject& copy, CloneMap& map,
                            std::vector<SceneObject*>& copies)
{
    map.Add(source, copy);
    copies.push_back(&copy);
    copy.m_tag = source.m_tag;
    copy.m_node.SetLocalPlacement(source.m_node.GetLocalPosition(), source.m_node.GetLocalRotation());
    copy.m_node.SetLocalScale(source.m_node.GetLocalScale());
    for (const auto& component : source.m_components)
    {
        if (component->m_isDestroyPending)
        {
            continue;
        }
        std::unique_ptr<Component> cloned =
            component->m_clone != nullptr ? component->m_clone(*component) : nullptr;
        // A component without a clone function, or whose clone function returns null, is logged
        // and dropped; the rest of the tree is still copied.
        if (!cloned)
        {
            Log::Error("a component of " + source.m_name + " cannot be copied");
            continue;
        }
        map.Add(*component, *cloned);
        copy.Attach(std::move(cloned), component->m_clone, component->m_hooks);
    }
    for (const auto& child : source.m_children)
    {
        if (child->m_isDestroyPending)
        {
            continue;
        }
        // A child may have a build of its own waiting. It must run before the child is copied, or
        // the copy would miss what the build adds.
        PrepareTemplate(*child);
        SceneObject& childCopy = copy.CreateChild(child->m_name);
        childCopy.m_isActiveSelf = child->m_isActiveSelf;
        CopyTree(*child, childCopy, map, copies);
    }
}

// Returns the template still unbuilt; build runs when the object is first copied, so a template
// that is not used costs little.
SceneObject& SceneManager::CreateTemplate(std::string name, std::function<void(SceneObject&)> build)
{
    SceneObject& object = m_templates->CreateObject(std::move(name));
    BuildOnFirstCopy(object, std::move(build));
    return object;
}

void SceneManager::BuildOnFirstCopy(SceneObject& object, std::function<void(SceneObject&)> build)
{
    m_templateBuilds[&object] = {&object, std::move(build)};
}

void SceneManager::PrepareTemplate(const SceneObject& source)
{
    if (m_templateBuilds.empty())
    {
        return;
    }
    const auto pending = m_templateBuilds.find(&source);
    if (pending == m_templateBuilds.end())
    {
        return;
    }
    // The entry is taken out before the build runs. The build therefore runs once, even if it
    // copies its own object, and it may register further builds without disturbing this one.
    TemplateBuild waiting = std::move(pending->second);
    m_templateBuilds.erase(pending);
    waiting.build(*waiting.object);
}

// Copies the whole tree first, then calls OnCloned on the copied components, and only then lets
// creation begin. OnCreate thus sees a complete copy. Inside an outer batch the final CreateTree
// does nothing, and creation is left to whoever opened that batch.
SceneObject& SceneManager::Instantiate(const SceneObject& source, SceneObject* parent)
{
    PrepareTemplate(source);
    ++m_batchDepth;
    SceneObject& copy = parent != nullptr ? parent->CreateChild(source.m_name) : CreateObject(source.m_name);
    copy.m_isActiveSelf = source.m_isActiveSelf;
    CloneMap map;
    std::vector<SceneObject*> copies;
    // The active state in the hierarchy is refreshed once for the finished tree, after the
    // children have received their own flags.
    CopyTree(source, copy, map, copies);
    copy.RefreshActiveInHierarchy();
    for (SceneObject* object : copies)
    {
        for (const auto& component : object->m_components)
        {
            component->OnCloned(map);
        }
    }
    --m_batchDepth;
    CreateTree(copy);
    return copy;
}

SceneObject& SceneManager::Instantiate(const SceneObject& source, Vec3 position, const Quat& rotation,
                                       SceneObject* parent)
{
    // The extra depth makes the CreateTree of the inner call return early, so OnCreate already
    // finds the object at its final placement.
    ++m_batchDepth;
    SceneObject& copy = Instantiate(source, parent);
    --m_batchDepth;
    copy.GetNode().SetPlacement(position, rotation);
    CreateTree(copy);
    return copy;
}

void SceneManager::CreateTree(SceneObject& root)
{
    // m_batchDepth is a counter, not a flag: with an Instantiate inside a scene builder it goes 1,
    // 2, 1, 0, and only at 0 may components be created.
    if (m_batchDepth > 0 || root.m_scene == nullptr || !root.m_scene->IsLive())
    {
        return;
    }
    OnBecameActive(root);
}

void SceneManager::OnComponentAttached(Component& component)
{
    SceneObject& owner = *component.m_owner;
    // A component that fails this test is not lost: it stays uncreated until OnBecameActive next
    // visits its object.
    if (m_batchDepth == 0 && owner.m_scene != nullptr && owner.m_scene->IsLive() &&
        owner.m_isActiveInHierarchy)
    {
        CreateComponent(component);
    }
}

void SceneManager::CreateComponent(Component& component)
{
    // Set before any hook runs, so a hook that makes OnBecameActive visit this object again cannot
    // create the component twice.
    component.m_isCreated = true;
    ++m_componentCount;
    for (int hook = 0; hook < static_cast<int>(Component::EnHook::Max); ++hook)
    {
        // Bit n of m_hooks stands for hook list n, so a mask of 5 joins lists 0 and 2. The stored
        // index lets Unregister empty the slot without a search.
        if ((component.m_hooks & (1u << hook)) != 0)
        {
            component.m_hookIndex[hook] = m_hookLists[hook].size();
            m_hookLists[hook].push_back(&component);
        }
    }
    m_pendingStart.push_back(&component);
    m_isStartScanDue = true;
    component.OnCreate();
    // Tested after OnCreate because that hook may disable the component, deactivate its object or
    // destroy it.
    if (component.m_isEnabled && component.m_owner->m_isActiveInHierarchy && !component.m_isDestroyPending)
    {
        NotifyEnable(component);
    }
}

void SceneManager::NotifyEnable(Component& component)
{
    if (component.m_isEnableNotified)
    {
        return;
    }
    // Set before the hook so that a nested call returns early. Together with NotifyDisable this
    // keeps OnEnable and OnDisable strictly alternating, starting with OnEnable.
    component.m_isEnableNotified = true;
    component.OnEnable();
}

void SceneManager::NotifyDisable(Component& component)
{
    if (!component.m_isEnableNotified)
    {
        return;
    }
    component.m_isEnableNotified = false;
    component.OnDisable();
}

void SceneManager::OnBecameActive(SceneObject& root)
{
    if (root.m_scene == nullptr || !root.m_scene->IsLive())
    {
        return;
    }
    root.Visit(
        [this](SceneObject& object)
        {
            if (!object.m_isActiveInHierarchy)
            {
                return;
            }
            // Index loop: a hook may add components to its own object.
            for (std::size_t i = 0; i < object.m_components.size(); ++i)
            {
                Component& component = *object.m_components[i];
                // Tested again for each component, since the hook of an earlier one may have
                // deactivated the object or destroyed a later one.
                if (!object.m_isActiveInHierarchy || component.m_isDestroyPending)
                {
                    continue;
                }
                // CreateComponent calls NotifyEnable itself, so a new component needs no second
                // step; one created earlier only gets OnEnable back.
                if (!component.m_isCreated)
                {
                    CreateComponent(component);
                }
                else if (component.m_isEnabled)
                {
                    NotifyEnable(component);
                }
            }
        },
        false);
}

void SceneManager::OnBecameInactive(SceneObject& root)
{
    root.Visit(
        [this](SceneObject& object)
        {
            for (std::size_t i = 0; i < object.m_components.size(); ++i)
            {
                Component& component = *object.m_components[i];
                // Routines end here for good: activating the object again does not bring them
                // back.
                m_routines.StopAll(component);
                NotifyDisable(component);
            }
        });
}

// Marks the whole tree at once, which hides it from searches, but queues only its root. Destroying
// a child after its parent is then a no-op. If the child was queued first, both are in the list
// and each is destroyed in turn.
void SceneManager::Destroy(SceneObject& object)
{
    if (object.m_isDestroyPending)
    {
        return;
    }
    object.Visit([](SceneObject& o) { o.m_isDestroyPending = true; });
    m_pendingObjectDestroys.emplace_back(&object);
}

void SceneManager::Destroy(Component& component)
{
    if (component.m_isDestroyPending)
    {
        return;
    }
    component.m_isDestroyPending = true;
    component.m_owner->m_lookups.Clear();
    m_pendingComponentDestroys.emplace_back(&component);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object)
{
    if (object.m_parent != nullptr)
    {
        Log::Warning("only root objects can be kept across scene loads: " + object.m_name);
        return;
    }
    if (object.m_scene == m_persistent.get())
    {
        return;
    }
    // Ownership passes from the old scene to the persistent one, which a Single load does not
    // clear. The object keeps its address and its components get no hooks from this function.
    std::unique_ptr<SceneObject> self = object.DetachFromOwner();
    m_persistent->m_roots.push_back(std::move(self));
    object.SetSceneRecursive(m_persistent.get());
}

void SceneManager::Unregister(Component& component)
{
    m_routines.StopAll(component);
    if (component.m_isCreated)
    {
        --m_componentCount;
        for (int hook = 0; hook < static_cast<int>(Component::EnHook::Max); ++hook)
        {
            if ((component.m_hooks & (1u << hook)) != 0)
            {
                // The slot is emptied rather than erased, so the indices stored in other
                // components stay right until CompactRegistry runs.
                m_hookLists[hook][component.m_hookIndex[hook]] = nullptr;
                m_hasHookHoles = true;
            }
        }
        // A started component has already left m_pendingStart, so the linear search is needed only
        // for one still waiting.
        if (!component.m_isStarted)
        {
            std::replace(m_pendingStart.begin(), m_pendingStart.end(), &component,
                         static_cast<Component*>(nullptr));
        }
    }
}

void SceneManager::DestroyNow(Component& component)
{
    NotifyDisable(component);
    // A component that was never created gets no OnDestroy, just as it got no OnCreate.
    if (component.m_isCreated)
    {
        component.OnDestroy();
    }
    Unregister(component);
    SceneObject& owner = *component.m_owner;
    auto& list = owner.m_components;
    // Searched for only now, because the hooks above may have added components and moved the list.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end())
    {
        list.erase(it);
        owner.m_lookups.Clear();
    }
}

void SceneManager::DestroyNow(SceneObject& object)
{
    m_templateBuilds.erase(&object);
    // Two passes: components across the whole tree get OnDisable before the first OnDestroy is
    // called. No object is freed until both passes are over, so the hooks can still reach their
    // parents and children.
    object.Visit(
        [this](SceneObject& o)
        {
            o.m_isDestroyPending = true;
            for (std::size_t i = 0; i < o.m_components.size(); ++i)
            {
                NotifyDisable(*o.m_components[i]);
            }
        });
    object.Visit(
        [this](SceneObject& o)
        {
            for (std::size_t i = 0; i < o.m_components.size(); ++i)
            {
                Component& component = *o.m_components[i];
                if (component.m_isCreated)
                {
                    component.OnDestroy();
                }
                Unregister(component);
            }
        });
    // Detaching hands over ownership and takes the object out of its parent or scene;
    // DestroySceneObjects relies on that to make its loop end.
    std::unique_ptr<SceneObject> doomed = object.DetachFromOwner();
    doomed.reset();
}

void SceneManager::DestroySceneObjects(Scene& scene)
{
    // Tested afresh each time, so roots that destroy hooks add to this scene are destroyed as
    // well.
    while (!scene.m_roots.empty())
    {
        DestroyNow(*scene.m_roots.back());
    }
}

void SceneManager::ProcessDestruction()
{
    // Destroy hooks may destroy more; keep going until nothing is left, within reason.
    for (int round = 0;
         round < 16 && (!m_pendingObjectDestroys.empty() || !m_pendingComponentDestroys.empty()); ++round)
    {
        // The list is moved out first because hooks may queue more while it is walked. Objects
        // queued by component hooks are still handled in this round, components queued by object
        // hooks in the next; whatever is left after 16 rounds stays queued for the next call.
        auto components = std::move(m_pendingComponentDestroys);
        m_pendingComponentDestroys.clear();
        for (const Ref<Component>& component : components)
        {
            // The Ref reads null if another hook has already removed the component. One whose
            // owner is going too is left to the owner's DestroyNow.
            if (Component* alive = component.Get(); alive != nullptr && !alive->m_owner->m_isDestroyPending)
            {
                DestroyNow(*alive);
            }
        }
        auto objects = std::move(m_pendingObjectDestroys);
        m_pendingObjectDestroys.clear();
        for (const Ref<SceneObject>& object : objects)
        {
            if (SceneObject* alive = object.Get())
            {
                DestroyNow(*alive);
            }
        }
    }
}

void SceneManager::CompactRegistry()
{
    if (m_hasHookHoles)
    {
        for (int hook = 0; hook < static_cast<int>(Component::EnHook::Max); ++hook)
        {
            std::vector<Component*>& list = m_hookLists[hook];
            // Erasing shifts later entries, so every index is written again: from A, null, C the
            // list becomes A, C and the index of C goes from 2 to 1.
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i)
            {
                list[i]->m_hookIndex[hook] = i;
            }
        }
        m_hasHookHoles = false;
    }
    std::erase(m_pendingStart, nullptr);
}

void SceneManager::EndFrame()
{
    ProcessDestruction();
    // Requests run in the order they were made. Those added by hooks during a load land in the
    // emptied list and wait for the next EndFrame.
    auto requests = std::move(m_sceneRequests);
    m_sceneRequests.clear();
    for (const SceneRequest& request : requests)
    {
        if (request.isLoad)
        {
            LoadSceneNow(request.name, request.mode);
        }
        else
        {
            UnloadSceneNow(request.name);
        }
    }
    CompactRegistry();
}

void SceneManager::RunPendingStarts()
{
    if (!m_isStartScanDue)
    {
        return;
    }
    // Starts below may enable others: those set the flag again for the next call.
    m_isStartScanDue = false;
    // The size is read on each turn, so a component created by an OnStart below is appended and
    // can start in this same call.
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i)
    {
        Component* component = m_pendingStart[i];
        // Disabled or inactive components keep their place in the list and are tried again in a
        // later scan.
        if (component == nullptr || component->m_isStarted || !component->m_isEnabled ||
            !component->m_owner->m_isActiveInHierarchy)
        {
            continue;
        }
        // Both are updated before the hook: OnStart may destroy its own component, and after the
        // call the pointer is not used again.
        component->m_isStarted = true;
        m_pendingStart[i] = nullptr;
        component->OnStart();
    }
    std::erase(m_pendingStart, nullptr);
}

// Lists the loaded scenes in order and the persistent scene last, so FindObject prefers a loaded
// scene when names repeat. Templates are left out, but a scene whose builder is still running is
// included.
std::vector<const Scene*> SceneManager::LiveScenes() const
{
    std::vector<const Scene*> scenes;
    for (const auto& scene : m_scenes)
    {
        scenes.push_back(scene.get());
    }
    scenes.push_back(m_persistent.get());
    return scenes;
}

SceneObject* SceneManager::FindObject(std::string_view name, bool includeInactive) const
{
    for (const Scene* scene : LiveScenes())
    {
        if (SceneObject* found = scene->FindObject(name, includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> SceneManager::FindObjectsWithTag(std::string_view tag) const
{
    std::vector<SceneObject*> found;
    auto collect = [&found, tag](const Scene& scene)
    {
        for (int i = 0; i < scene.GetRootCount(); ++i)
        {
            scene.GetRoot(i).Visit(
                [&found, tag](SceneObject& object)
                {
                    // Objects stay in the tree until EndFrame after a Destroy, so the pending ones
                    // must be filtered out here.
                    if (object.CompareTag(tag) && !object.IsDestroyPending())
                    {
                        found.push_back(&object);
                    }
                },
                false);
        }
    };
    for (const Scene* scene : LiveScenes())
    {
        collect(*scene);
    }
    return found;
}

void SceneManager::DispatchTriggerEnter(SceneObject& target, SceneObject& other)
{
    if (!target.m_isActiveInHierarchy)
    {
        return;
    }
    // An index loop with the size read each time, since a hook may attach components to the target
    // and move the list.
    for (std::size_t i = 0; i < target.m_components.size(); ++i)
    {
        Component& component = *target.m_components[i];
        if (component.m_isCreated && component.m_isEnabled)
        {
            component.OnTriggerEnter(other);
        }
    }
}

// Follows the same rules as DispatchTriggerEnter: only the target's components are told, so the
// other object of the pair needs a call of its own.
void SceneManager::DispatchCollisionBegin(SceneObject& target, const Collision& collision)
{
    if (!target.m_isActiveInHierarchy)
    {
        return;
    }
    for (std::size_t i = 0; i < target.m_components.size(); ++i)
    {
        Component& component = *target.m_components[i];
        if (component.m_isCreated && component.m_isEnabled)
        {
            component.OnCollisionBegin(collision);
        }
    }
}

} // namespace fr
