#pragma once

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fr
{

class Engine;

// Owns the loaded scenes, the template store and every object's lifecycle: creation,
// activation, deferred destruction, copying templates, scene loading and the queries that
// find objects and components.
class SceneManager
{
public:
    using SceneBuilder = std::function<void(Scene&)>;
    enum class EnLoadMode
    {
        Single,   // unloads every other scene first; objects kept across loads stay
        Additive, // on top of what is loaded
    };

    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    Engine& GetEngine() const { return m_engine; }

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads at the end of the current frame, after destruction.
    void LoadScene(std::string name, EnLoadMode mode = EnLoadMode::Single);
    void UnloadScene(std::string name);
    // Loads at once; returns null (and logs) for a scene nobody registered.
    Scene* LoadSceneNow(std::string_view name, EnLoadMode mode = EnLoadMode::Single);
    void UnloadSceneNow(std::string_view name);
    Scene* GetScene(std::string_view name) const;
    bool IsSceneLoaded(std::string_view name) const { return GetScene(name) != nullptr; }
    int GetLoadedSceneCount() const { return static_cast<int>(m_scenes.size()); }
    Scene& GetLoadedScene(int index) const { return *m_scenes[static_cast<std::size_t>(index)]; }
    // The scene new root objects go to: the last one loaded in single mode.
    Scene& GetActiveScene();
    // An empty live scene, for tests and tools.
    Scene& CreateScene(std::string name);

    // Where templates live: never live, copied into scenes by Instantiate.
    Scene& Templates() { return *m_templates; }
    // A root object in the active scene, created at once.
    SceneObject& CreateObject(std::string name);
    // A template made when it is first needed: an empty root in the template store now, given
    // its tree and components by build before its first copy (or PrepareTemplate), so that a
    // session pays only for the templates it uses.
    SceneObject& CreateTemplate(std::string name, std::function<void(SceneObject&)> build);
    // The same for a part of a template: build gives object (in the template store) what it
    // holds just before the first copy of a tree that contains it.
    void BuildOnFirstCopy(SceneObject& object, std::function<void(SceneObject&)> build);
    // Builds source now if it waits for its first copy; other objects are left alone.
    void PrepareTemplate(const SceneObject& source);
    // Copies source and its tree with their settings and local placement, under parent or as a
    // root of the active scene, then creates the copy's components.
    SceneObject& Instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& source, Vec3 position, const Quat& rotation,
                             SceneObject* parent = nullptr);

    // Marks for destruction at the end of the frame; until then the object works as before.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(SceneObject& object);

    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Calls hook on every created, enabled component of an active object whose class overrides
    // that hook, in creation order.
    template <class F>
    void ForEachActive(Component::EnHook which, F&& hook);
    // Components created but not yet started get OnStart when they are active.
    void RunPendingStarts();
    void DispatchTriggerEnter(SceneObject& target, SceneObject& other);
    void DispatchCollisionBegin(SceneObject& target, const Collision& collision);
    RoutineScheduler& GetRoutines() { return m_routines; }
    // Destruction, then scene loads and unloads; called by the engine at the end of a frame.
    void EndFrame();
    int GetComponentCount() const { return m_componentCount; }

private:
    friend class SceneObject;
    friend class Component;

    struct SceneRequest
    {
        std::string name;
        bool isLoad = true;
        EnLoadMode mode = EnLoadMode::Single;
    };

    // Loaded scenes in load order, then the objects kept across loads.
    std::vector<const Scene*> LiveScenes() const;
    void OnComponentAttached(Component& component);
    void CreateComponent(Component& component);
    void NotifyEnable(Component& component);
    void NotifyDisable(Component& component);
    void OnBecameActive(SceneObject& root);
    void OnBecameInactive(SceneObject& root);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Unregister(Component& component);
    void CopyTree(const SceneObject& source, SceneObject& copy, CloneMap& map,
                  std::vector<SceneObject*>& copies);
    void CreateTree(SceneObject& root);
    void DestroySceneObjects(Scene& scene);
    void ProcessDestruction();
    void CompactRegistry();

    Engine& m_engine;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_templates;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_activeScene = nullptr;
    std::vector<Component*> m_hookLists[static_cast<int>(Component::EnHook::Max)];
    bool m_hasHookHoles = false;
    int m_componentCount = 0;
    std::vector<Component*> m_pendingStart;
    // Set when a pending component may have become startable (created, enabled or activated), so
    // frames in which nothing changed skip the scan of components that are waiting while inactive.
    bool m_isStartScanDue = false;
    std::vector<Ref<SceneObject>> m_pendingObjectDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    std::vector<SceneRequest> m_sceneRequests;
    RoutineScheduler m_routines;
    int m_batchDepth = 0; // while copying or building, creation waits
    struct TemplateBuild
    {
        SceneObject* object = nullptr;
        std::function<void(SceneObject&)> build;
    };
    // Templates of CreateTemplate not built yet.
    std::unordered_map<const SceneObject*, TemplateBuild> m_templateBuilds;
};

template <class F>
void SceneManager::ForEachActive(Component::EnHook which, F&& hook)
{
    // Index loop: hooks may create components (appended) or destroy them (nulled until compaction).
    const std::vector<Component*>& list = m_hookLists[static_cast<int>(which)];
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        Component* component = list[i];
        if (component != nullptr && component->m_isStarted && component->m_isEnabled &&
            component->m_owner->m_isActiveInHierarchy)
        {
            hook(*component);
        }
    }
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const
{
    for (const Scene* scene : LiveScenes())
    {
        for (int i = 0; i < scene->GetRootCount(); ++i)
        {
            if (T* found = scene->GetRoot(i).GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    for (const Scene* scene : LiveScenes())
    {
        for (int i = 0; i < scene->GetRootCount(); ++i)
        {
            for (T* component : scene->GetRoot(i).GetComponentsInChildren<T>(includeInactive))
            {
                found.push_back(component);
            }
        }
    }
    return found;
}

} // namespace fr
