#pragma once

#include "engine/math/Math.h"
#include "game/data/LevelEnums.h"

#include <string>
#include <vector>

namespace fr
{

class CourseGenerator;
class CourseKit;
class SceneObject;

// Checks a built course for what a player should never meet: pieces whose roads run into one
// another (a road may pass over another one only with room for a car between them), road that
// comes too close to the ground, and coin positions off the road.
class CourseChecker
{
public:
    static constexpr float c_Clearance = 5.0f;     // between two roads, one above the other
    static constexpr float c_GroundMargin = 30.0f; // above the ground
    static constexpr float c_JointReach = 8.0f;    // neighbours meet within this of their joint

    CourseChecker(const CourseKit& kit, float groundHeight);

    // One line per problem of the course that generator holds; empty when it is sound.
    std::vector<std::string> Check(const CourseGenerator& generator) const;

    // The kind a built piece was made from, read from its name ("07 M_L90", or the goal's).
    static bool KindOf(const SceneObject& piece, EnCourseParts& kind);

private:
    struct SurfacePoint
    {
        Vec3 position;
        int piece;
    };

    std::vector<SurfacePoint> SurfaceOf(const SceneObject& piece, EnCourseParts kind, int index) const;

    const CourseKit& m_Kit;
    float m_GroundHeight;
};

} // namespace fr
