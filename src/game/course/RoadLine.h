#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace fr
{

// The line a car takes along one track piece, entry to exit, in the piece's own space: along the
// road's middle, moved across to a fork's lane or the open side of a barrier. Set on a piece's
// template and shared by its copies; the course generator joins the pieces' lines into the
// course's.
class RoadLine : public Component
{
public:
    RoadLine() = default;
    explicit RoadLine(std::shared_ptr<const std::vector<Vec3>> points) : m_Points(std::move(points)) {}
    RoadLine(const RoadLine& other) = default;

    const std::vector<Vec3>& GetPoints() const;

private:
    std::shared_ptr<const std::vector<Vec3>> m_Points;
};

} // namespace fr
