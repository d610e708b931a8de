#pragma once

#include "engine/render/RenderFrame.h"

namespace fr
{

class Engine;

// Fills a frame's draws from the enabled renderers of one engine, on the CPU. The frame's view
// and lighting must be set first.
namespace FrameBuilder
{

// Mesh renderers inside the view, those sharing a mesh and material as one instanced draw,
// nearest first; alpha-blended ones one by one, farthest first. Additive ones wholly past where
// the fog has faded them out are left out, as they would add nothing.
void AddMeshes(Engine& engine, RenderFrame& frame);
// Every trail as a flat strip, one draw per material.
void AddTrails(Engine& engine, RenderFrame& frame);
// Every particle as a camera-facing quad, one draw per material and blend.
void AddParticles(Engine& engine, RenderFrame& frame);

} // namespace FrameBuilder

} // namespace fr
