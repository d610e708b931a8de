#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace fr
{

// The sky material turned into a vertex-coloured dome of unit radius around the eye: the
// gradient and the sun's halo at the vertices, the sun's disc and the stars as small faces.
// Per-vertex colour keeps the backdrop nearly free for a software rasteriser, which would
// otherwise shade every uncovered pixel with the whole sky formula.
std::shared_ptr<Mesh> BuildSkyDome(const Material& sky);

// The dome's colour straight along direction (no stars): the gradient and the sun's halo.
Color4 SkyColorAt(const Material& sky, Vec3 direction);

} // namespace fr
