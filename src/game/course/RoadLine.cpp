/*
 * Returns the shared points, or a static empty list so that the reference stays valid.
 */
#include "game/course/RoadLine.h"

namespace fr
{

const std::vector<Vec3>& RoadLine::GetPoints() const
{
    static const std::vector<Vec3> c_None;
    return m_Points ? *m_Points : c_None;
}

} // namespace fr
