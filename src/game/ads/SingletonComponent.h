#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameContext.h"

namespace fr
{

// Base of scene components that exist once in a session. The first one found in the engine's
// scenes becomes the instance, recorded in the session's context, and survives scene loads; any
// other copy removes its object as it is created.
template <class T>
class SingletonComponent : public Component
{
public:
    // The recorded instance, searched for in the loaded scenes when none is recorded; may be null.
    static T* Instance(Engine& engine)
    {
        // A weak reference: it reads null once the instance is gone.
        Ref<Component>& record = GameContext::Of(engine).SingletonRecord(typeid(T));
        if (!record)
        {
            record.Reset(engine.GetScenes().template FindObjectOfType<T>());
        }
        return static_cast<T*>(record.Get());
    }

    // Subclasses call this first, then stop unless IsSingletonInstance().
    void OnCreate() override
    {
        if (this != Instance(GetEngine()))
        {
            GetObject().GetManager().Destroy(GetObject());
            return;
        }
        GetObject().GetManager().DontDestroyOnLoad(GetObject());
    }

protected:
    bool IsSingletonInstance() const { return this == Instance(GetEngine()); }
};

} // namespace fr
