#pragma once

#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace fr
{

// Lays a flat strip on the ground behind its node as the node moves: skid marks. Points are
// kept in world space and never fade, so a trail whose node stops moving (for example after
// it is moved under a holder that stays put) keeps what it drew until it is destroyed.
class TrailRenderer : public Component
{
public:
    struct Point
    {
        Vec3 position{0.0f};
        // Unit vector across the strip, in the ground plane.
        Vec3 side{1.0f, 0.0f, 0.0f};
        // The ground's normal under the point: the node's up.
        Vec3 up{0.0f, 1.0f, 0.0f};
    };

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);
    ~TrailRenderer() override;

    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    Color4 GetColor() const { return m_color; }
    void SetColor(const Color4& color) { m_color = color; }
    // A new point is laid once the node has moved this far from the last one.
    float GetMinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    // Null draws plain alpha-blended strips; a material tints with "_Color" and "_MainTex".
    const std::shared_ptr<Material>& GetSharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    bool IsEmitting() const { return m_isEmitting; }
    void SetIsEmitting(bool isEmitting) { m_isEmitting = isEmitting; }

    const std::vector<Point>& GetPoints() const { return m_points; }
    void Clear() { m_points.clear(); }
    // Looks at the node's placement now and lays a point if it moved far enough.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { Sample(); }
    std::size_t& EnabledSlot() { return m_enabledSlot; }

private:
    float m_width = 0.25f;
    Color4 m_color{0.05f, 0.05f, 0.05f, 0.7f};
    float m_minVertexDistance = 0.1f;
    std::shared_ptr<Material> m_material;
    bool m_isEmitting = true;
    std::vector<Point> m_points;
    std::size_t m_enabledSlot = EnabledList<TrailRenderer>::NoSlot;
};

} // namespace fr
