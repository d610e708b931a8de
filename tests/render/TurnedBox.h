#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

#include <memory>

namespace fr
{

// A main camera at the origin and, 5 units ahead, a red box turned to show three faces: a small
// picture that every stage of a mesh program shows in.
inline void AddCameraAndTurnedBox(Engine& engine, Material::EnShader shader)
{
    engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
    SceneObject& box = engine.GetScenes().CreateObject("Box");
    box.GetNode().SetPosition({0.0f, 0.0f, 5.0f});
    box.GetNode().SetRotation(EulerToQuat(30.0f, 40.0f, 0.0f));
    box.AddComponent<MeshRenderer>(MeshPrimitives::CreateBox({1.0f, 1.0f, 1.0f}),
                                   std::make_shared<Material>(shader, Color4{0.9f, 0.3f, 0.2f}));
}

} // namespace fr
