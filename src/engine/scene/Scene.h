#pragma once

#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

class SceneManager;

// A set of root objects loaded together. A scene being built holds its objects without running
// any hook; once live, the objects' components are created. The template store is a scene
// that never goes live: its objects are only copied.
class Scene
{
public:
    enum class EnState
    {
        Building,
        Live,
        Templates,
    };

    Scene(SceneManager& manager, std::string name, EnState state);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_name; }
    EnState GetState() const { return m_state; }
    bool IsLive() const { return m_state == EnState::Live; }

    SceneObject& CreateObject(std::string name);
    int GetRootCount() const { return static_cast<int>(m_roots.size()); }
    SceneObject& GetRoot(int index) const { return *m_roots[static_cast<std::size_t>(index)]; }
    // Depth first over the scene; inactive objects only when asked.
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;

private:
    friend class SceneManager;
    friend class SceneObject;

    SceneManager& m_manager;
    std::string m_name;
    EnState m_state;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

} // namespace fr
