#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

class CourseKit;
class Input;
class PlayerCtrl;
class SceneObject;
struct LevelSettingsCourses;

// A bot's finger: keeps the player's vehicle on a course by dragging the primary pointer the way
// a player would, toward a point a little ahead on the course's centre line. For headless runs,
// benchmarks and screenshots; it only feeds input, so the vehicle drives exactly as for a player.
class CourseDriver
{
public:
    CourseDriver(Input& input, const PlayerCtrl& player, std::vector<Vec3> centreLine);

    // The centre line of a built course in the world, entry to goal: the kit's cross-sections of
    // each piece carried by the piece's placement. course is the generator's container.
    static std::vector<Vec3> CentreLineOf(const CourseKit& kit, const SceneObject& course,
                                          const LevelSettingsCourses& record);

    // Feeds this frame's pointer; call before each frame once the launch push is over. The first
    // call presses, where the controller will take its drag anchor.
    void Drive();
    // Lifts the finger.
    void Release();
    // Steers this many times harder than needed, to provoke a drift.
    void SetAggression(float aggression) { m_Aggression = aggression; }
    // How far along the centre line the car has come, 0..1.
    float GetProgress() const;

private:
    void FollowNearest(Vec3 position);
    Vec3 PointAhead(float distance) const;

    Input* m_Input;
    const PlayerCtrl* m_Player;
    std::vector<Vec3> m_CentreLine;
    std::size_t m_Nearest = 0;
    bool m_isPressed = false;
    float m_Aggression = 1.0f;
};

} // namespace fr
