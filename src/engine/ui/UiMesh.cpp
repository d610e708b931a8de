#include "engine/ui/UiMesh.h"

namespace fr
{

void UiMesh::AddQuad(Vec2 minimum, Vec2 maximum, Vec2 texelMin, Vec2 texelMax, const Color4& color)
{
    if (vertices.empty())
    {
        boundsMin = minimum;
        boundsMax = maximum;
    }
    else
    {
        boundsMin = glm::min(boundsMin, minimum);
        boundsMax = glm::max(boundsMax, maximum);
    }
    // Texel rows run downwards, positions upwards: the quad's bottom shows the region's last row.
    vertices.push_back({{minimum.x, minimum.y}, {texelMin.x, texelMax.y}, color});
    vertices.push_back({{minimum.x, maximum.y}, {texelMin.x, texelMin.y}, color});
    vertices.push_back({{maximum.x, maximum.y}, {texelMax.x, texelMin.y}, color});
    vertices.push_back({{maximum.x, minimum.y}, {texelMax.x, texelMax.y}, color});
}

} // namespace fr
