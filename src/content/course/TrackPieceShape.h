#pragma once

#include "content/course/TrackMeshData.h"
#include "content/course/TrackSample.h"
#include "game/data/LevelEnums.h"

#include <string>
#include <vector>

namespace fr
{

// A coin position of a piece, in the piece's own space, turned with the road.
struct TrackCoinSpot
{
    Vec3 position{0.0f};
    float yaw = 0.0f;
};

// A solid block standing on a piece (the barriers of a wall piece, the goal's gate and its end).
struct TrackBlock
{
    Vec3 centre{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 halfSize{0.5f};
};

// Everything the kit makes of one track piece, in the piece's own space: the centre line with
// its cross-sections, the swept meshes and colliders, its coin spots and its exit. The entry is
// always the origin, facing +z; the exit is level and faces `exitYaw`.
struct TrackPieceShape
{
    EnCourseParts kind = EnCourseParts::Goal;
    std::vector<TrackSample> samples;
    TrackMeshData road;
    TrackMeshData guides;
    TrackMeshData walls; // side walls and barriers, tagged "Wall" on the piece
    TrackMeshData decor; // drawn only (the goal's banner)
    TrackColliderData roadCollider;
    TrackColliderData wallCollider;
    std::vector<TrackCoinSpot> coins;
    std::vector<TrackBlock> barriers;
    Vec3 exitPosition{0.0f};
    float exitYaw = 0.0f;
    bool hasGoalVolume = false;
    TrackBlock goalVolume;

    // Whether a point lies over the road (or the air of a jump) within reach of a car: inside the
    // road's edges, outside a fork's island, and from just above the surface to `maxHeight`.
    bool IsOnRoad(Vec3 point, float maxHeight = 8.0f) const;
    // The lowest point of the road surface's edges.
    float LowestSurface() const;
};

} // namespace fr
