#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/ui/UiMesh.h"

namespace fr
{

// Appends widget meshes to a draw list, merging consecutive meshes that share a texture, a mask
// kind and a clip into one draw command.
class UiDrawBuilder
{
public:
    explicit UiDrawBuilder(DrawList2D& list) : m_list(list) {}

    // screenFromLocal maps the mesh's units to pixels; color multiplies every vertex; a null clip
    // draws unclipped.
    void AddMesh(const UiMesh& mesh, const Mat4& screenFromLocal, const Color4& color, const Rect2* clip);

private:
    DrawList2D& m_list;
};

} // namespace fr
