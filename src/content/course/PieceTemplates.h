#pragma once

#include "content/course/TrackPieceShape.h"

#include <memory>

namespace fr
{

class Material;
class SceneObject;

// The materials a piece template draws with; the guide material is the one shared course-wide.
struct PieceMaterials
{
    std::shared_ptr<Material> road;
    std::shared_ptr<Material> guide;
    std::shared_ptr<Material> wall;
    std::shared_ptr<Material> decor;
};

namespace PieceTemplates
{

// Makes root a piece's template: its road line, markers "PrevPos" and "NextPos", the road with its collider,
// the guides, walls tagged "Wall", the goal's volume tagged "Goal" and coin positions tagged
// "CollectablesPos". The shape's meshes move into the template; its centre line stays.
void Build(SceneObject& root, TrackPieceShape& shape, const PieceMaterials& materials);

} // namespace PieceTemplates

} // namespace fr
