#pragma once

#include "engine/physics/TriangleMeshData.h"
#include "engine/render/Mesh.h"

namespace fr
{

// The kit sweeps straight into the engine's own types: indexed, vertex-coloured triangles to
// draw, and triangles for a static collider.
using TrackMeshData = Mesh;
using TrackColliderData = TriangleMeshData;

} // namespace fr
