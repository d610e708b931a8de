/*
 * Caches the widget's mesh and its RectNode, and registers the widget with that node while it is
 * enabled. GetMesh compares the state of the last build with the current one and calls BuildMesh
 * only on a difference.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"

namespace fr
{

// The mesh, its build state and the node pointer are left at their defaults, so a copy finds its
// own object's node and builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : Component(other), m_color(other.m_color), m_stateTint(other.m_stateTint),
      m_isRaycastTarget(other.m_isRaycastTarget)
{
}

Color4 Graphic::GetDrawColor() const
{
    return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
            m_color.a * m_stateTint.a};
}

RectNode& Graphic::GetRectNode()
{
    if (m_rect == nullptr)
    {
        m_rect = &RectNode::Of(GetObject());
    }
    return *m_rect;
}

void Graphic::OnCreate()
{
    GetRectNode();
}

void Graphic::OnEnable()
{
    GetRectNode().Register(this);
}

void Graphic::OnDisable()
{
    if (GetRectNode().GetGraphic() == this)
    {
        GetRectNode().Register(static_cast<Graphic*>(nullptr));
    }
}

const UiMesh& Graphic::GetMesh(float pixelScale)
{
    const Vec2 size = GetRectNode().GetSize();
    // A new pixel scale alone does not rebuild a mesh that is independent of it.
    const bool isScaleChanged = IsPixelScaleDependent() && pixelScale != m_builtScale;
    if (m_isMeshDirty || size != m_builtSize || isScaleChanged || IsMeshOutdated())
    {
        m_mesh.Clear();
        BuildMesh(m_mesh, GetRectNode().GetRect(), pixelScale);
        m_isMeshDirty = false;
        m_builtSize = size;
        m_builtScale = pixelScale;
    }
    return m_mesh;
}

} // namespace fr
