/*
 * Keeps a renderer in the enabled list from OnEnable until OnDisable or destruction, and works out
 * its world bounds on demand, reusing them while the node and mesh are unchanged.
 */
#include "engine/render/MeshRenderer.h"

namespace fr
{

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : m_mesh(std::move(mesh)), m_material(std::move(material))
{
}

// The list slot and the bounds cache keep their defaults, so the copy is not listed until its own
// OnEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), m_mesh(other.m_mesh), m_material(other.m_material), m_isStatic(other.m_isStatic)
{
}

MeshRenderer::~MeshRenderer()
{
    EnabledList<MeshRenderer>::Remove(m_enabledSlot);
}

void MeshRenderer::OnEnable()
{
    EnabledList<MeshRenderer>::Add(*this, m_enabledSlot);
}

void MeshRenderer::OnDisable()
{
    EnabledList<MeshRenderer>::Remove(m_enabledSlot);
}

Bounds MeshRenderer::GetWorldBounds() const
{
    if (!m_mesh)
    {
        return {};
    }
    const Node& node = GetNode();
    // The pointer catches a swapped mesh, the version an edited one.
    if (m_boundsStamp != node.GetChangeStamp() || m_boundsMesh != m_mesh.get() ||
        m_boundsMeshVersion != m_mesh->GetVersion())
    {
        m_worldBounds = m_mesh->GetBounds().Transformed(node.GetLocalToWorld());
        m_boundsStamp = node.GetChangeStamp();
        m_boundsMesh = m_mesh.get();
        m_boundsMeshVersion = m_mesh->GetVersion();
    }
    return m_worldBounds;
}

} // namespace fr
