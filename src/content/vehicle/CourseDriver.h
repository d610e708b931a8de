#pragma once

#include "content/vehicle/PlayerHand.h"
#include "engine/math/Math.h"
#include "game/course/RoadLineFollower.h"
#include "game/data/LevelEnums.h"

#include <vector>

namespace fr
{

class CourseKit;
class Input;
class PlayerCtrl;
class SceneObject;
struct LevelSettingsCourses;

// A bot's finger: keeps the player's vehicle on a course by dragging the primary pointer the way
// a player would. It aims at a point ahead on the course's centre line, as far ahead as the car
// covers in a moment, and asks for the turn that would carry the car through it, measured
// against what this car's full lock turns. For headless runs, recorded proofs, benchmarks and
// screenshots; it only feeds input, so the vehicle drives exactly as for a player.
class CourseDriver
{
public:
    CourseDriver(Input& input, const PlayerCtrl& player, std::vector<Vec3> centreLine);

    // The centre line of a built course in the world, entry to goal: the kit's cross-sections of
    // each piece carried by the piece's placement. course is the generator's container.
    static std::vector<Vec3> CentreLineOf(const CourseKit& kit, const SceneObject& course,
                                          const LevelSettingsCourses& record);
    // The line a driver takes through the course, entry to goal: along each piece's centre, moved
    // across to where its coins lie, which is where a fork's lane and a barrier's gap are (the
    // leftmost coin where several share a distance).
    static std::vector<Vec3> RacingLineOf(const CourseKit& kit, const SceneObject& course,
                                          const LevelSettingsCourses& record);
    // The same through the given built pieces of the given kinds, in driving order.
    static std::vector<Vec3> RacingLineOf(const CourseKit& kit, const std::vector<SceneObject*>& pieces,
                                          const std::vector<EnCourseParts>& kinds);

    // Feeds this frame's pointer; call before each frame once the launch push is over. The first
    // call presses, where the controller will take its drag anchor.
    void Drive();
    // Lifts the finger.
    void Release();
    // Steers this many times harder than needed, to provoke a drift.
    void SetAggression(float aggression) { m_Aggression = aggression; }
    // Only whole pixels, as an input script writes them, so that a recorded drive replays exactly.
    void SetIsWholePixels(bool isWholePixels) { m_isWholePixels = isWholePixels; }
    // Leaves the finger where it is until the wanted place is at least this many pixels away, so
    // that a recorded drive holds few moves.
    void SetLeastMove(float pixels) { m_LeastMove = pixels; }
    // Drives with a player's finger instead of the bot's own (see PlayerHand).
    void SetHand(const PlayerHandSettings& settings);
    // Where the finger was put last (input takes it in at the next frame).
    Vec2 GetPointer() const { return m_Pointer; }
    // How far along the centre line's points the car has come, 0..1.
    float GetProgress() const;

private:
    // -1 full right to +1 full left.
    float SteeringFor(Vec3 position, Vec3 travel, float speed) const;
    Vec2 Pixels(Vec2 position) const;

    Input* m_Input;
    const PlayerCtrl* m_Player;
    RoadLineFollower m_Line;
    bool m_isPressed = false;
    float m_Aggression = 1.0f;
    bool m_isWholePixels = false;
    float m_LeastMove = 0.0f;
    PlayerHand m_Hand;
    Vec2 m_Pointer{0.0f};
};

} // namespace fr
