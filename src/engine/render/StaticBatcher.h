#pragma once

#include <cstdint>

namespace fr
{

class SceneObject;

// Merges static geometry so that a whole course draws in a handful of calls: the static mesh
// renderers under a root that share a material become one mesh per material and per block of
// space (blocks keep frustum culling useful). The merged meshes go on new children of the root,
// named "Combined <material>", drawing with the same shared material, so a change of that
// material's colour still shows everywhere; the original renderers are disabled.
namespace StaticBatcher
{

struct Options
{
    // Edge of the blocks of space that are merged separately, in metres.
    float blockSize = 120.0f;
    // A merged mesh is split before it grows past this many vertices.
    std::uint32_t maxVertices = 1u << 20;
};

// Returns how many renderers were merged.
int Combine(SceneObject& root, const Options& options = {});

} // namespace StaticBatcher

} // namespace fr
