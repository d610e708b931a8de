#pragma once

#include "engine/math/Math.h"

namespace fr
{

class Scene;
class SceneObject;

// The ground far below the course: one wide collider tagged "Ground" (touching it ends a run)
// under a night city of glowing towers and street lights, laid out as tiles that share one mesh
// so that the whole city draws in two instanced calls.
namespace GroundCity
{

constexpr float c_TileSize = 600.0f;
constexpr int c_TilesPerSide = 7;

SceneObject& Create(Scene& scene, Vec3 centre);

} // namespace GroundCity

} // namespace fr
