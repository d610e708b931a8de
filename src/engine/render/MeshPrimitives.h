#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace fr
{

// Simple indexed shapes for content built in code, centred on the origin unless told.
namespace MeshPrimitives
{

std::shared_ptr<Mesh> CreateBox(Vec3 size, const Color4& color = {});
// Flat on the ground, facing up.
std::shared_ptr<Mesh> CreatePlane(float width, float depth, const Color4& color = {});
// Upright, facing -Z (toward a camera that looks along +Z); uvs span 0..1.
std::shared_ptr<Mesh> CreateQuad(float width, float height, const Color4& color = {});
std::shared_ptr<Mesh> CreateSphere(float radius, int segments, int rings, const Color4& color = {});
// Round about the Y axis with caps; segments around.
std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments, const Color4& color = {});

// Adds one four-cornered face; the corners go round the edge in either direction and the
// winding is chosen so that the face looks along normal.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, const Color4& color);
// Adds one triangle that looks along the side its normal points to.
void AddTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, const Color4& color);

} // namespace MeshPrimitives

} // namespace fr
