#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace fr
{

// Draws a mesh at its object's node with a shared material. Renderers with the same mesh and
// material are drawn together in one instanced call; static ones can be merged per material
// (StaticBatcher).
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // The material itself, shared with every renderer that uses it: a change shows on all.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // Static geometry never moves and may be merged with its neighbours.
    bool IsStatic() const { return m_isStatic; }
    void SetIsStatic(bool isStatic) { m_isStatic = isStatic; }

    // The mesh's box in world space; empty without a mesh.
    Bounds GetWorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    std::size_t& EnabledSlot() { return m_enabledSlot; }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_isStatic = false;
    std::size_t m_enabledSlot = EnabledList<MeshRenderer>::NoSlot;
    mutable Bounds m_worldBounds;
    mutable std::uint64_t m_boundsStamp = 0;
    mutable std::uint64_t m_boundsMeshVersion = 0;
    mutable const Mesh* m_boundsMesh = nullptr;
};

} // namespace fr
