#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace fr
{

// Base of scene components that exist once. The first one found in the loaded scenes becomes the
// instance and survives scene loads; any other copy removes its object as it is created.
template <class T>
class SingletonComponent : public Component
{
public:
    // The recorded instance, searched for in the loaded scenes when none is recorded; may be null.
    static T* Instance()
    {
        if (!s_instance && Engine::HasCurrent())
        {
            s_instance.Reset(Engine::Current().GetScenes().template FindObjectOfType<T>());
        }
        return s_instance.Get();
    }

    // Subclasses call this first, then stop unless IsSingletonInstance().
    void OnCreate() override
    {
        if (this != Instance())
        {
            GetObject().GetManager().Destroy(GetObject());
            return;
        }
        GetObject().GetManager().DontDestroyOnLoad(GetObject());
    }

protected:
    bool IsSingletonInstance() const { return this == s_instance.Get(); }

private:
    // A weak reference: it reads null once the instance is gone, engine and all.
    static inline Ref<T> s_instance;
};

} // namespace fr
