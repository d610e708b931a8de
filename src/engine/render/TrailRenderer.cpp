#include "engine/render/TrailRenderer.h"

namespace fr
{

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other), m_width(other.m_width), m_color(other.m_color),
      m_minVertexDistance(other.m_minVertexDistance), m_material(other.m_material),
      m_isEmitting(other.m_isEmitting)
{
}

TrailRenderer::~TrailRenderer()
{
    EnabledList<TrailRenderer>::Remove(m_enabledSlot);
}

void TrailRenderer::OnEnable()
{
    // The first point waits for the first frame: a fresh copy is usually moved into place
    // right after it is made, and a point at the template's spot would streak across the course.
    EnabledList<TrailRenderer>::Add(*this, m_enabledSlot);
}

void TrailRenderer::OnDisable()
{
    EnabledList<TrailRenderer>::Remove(m_enabledSlot);
}

void TrailRenderer::Sample()
{
    if (!m_isEmitting)
    {
        return;
    }
    const Node& node = GetNode();
    const Vec3 position = node.GetPosition();
    Vec3 up = node.GetUp();
    if (m_points.empty())
    {
        m_points.push_back({position, node.GetRight(), up});
        return;
    }
    const Vec3 step = position - m_points.back().position;
    if (glm::length(step) < m_minVertexDistance)
    {
        return;
    }
    Vec3 side = glm::cross(up, step);
    if (glm::length(side) < 1e-6f)
    {
        // Moving straight along the node's up: fall back to the world's up for the strip's plane.
        up = Axis::Up;
        side = glm::cross(up, step);
        if (glm::length(side) < 1e-6f)
        {
            return;
        }
    }
    side = Normalized(side);
    if (m_points.size() == 1)
    {
        m_points.back().side = side;
    }
    m_points.push_back({position, side, up});
}

} // namespace fr
