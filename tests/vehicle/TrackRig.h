#pragma once

#include "content/course/CourseKit.h"
#include "content/vehicle/VehicleObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fr
{

class CourseGenerator;
class RigidBody;

// The real car, with the shipped vehicle records, on a course of real track pieces built from a
// part list: a headless engine with physics, the course kit and the ground far below.
class TrackRig
{
public:
    static constexpr Vec2 c_Screen{540.0f, 960.0f};
    static constexpr float c_Step = 0.02f;

    // The car starts on the first piece, startX across from its centre.
    TrackRig(int vehicleNo, const std::vector<std::string>& parts, float startX = 0.0f);
    ~TrackRig();

    Engine engine;
    Input& input;
    PhysicsWorld& physics;
    std::unique_ptr<CourseKit> kit;
    CourseGenerator* generator = nullptr;
    VehicleObject vehicle;

    PlayerCtrl& Player() const { return *vehicle.playerCtrl; }
    RigidBody& Body() const;
    Vec3 Position() const;
    Vec3 Up() const;
    // The built piece at index, in driving order.
    SceneObject& Piece(int index) const;
    // The course's centre line in the world, entry to goal, and the bot's racing line.
    std::vector<Vec3> CentreLine() const;
    std::vector<Vec3> RacingLine() const;

    void Step(int count = 1) { engine.RunFrames(count, c_Step); }
    // Clicks start and runs through the launch push, so the car is under control.
    void StartAndLaunch();
    // Leaves the body to the physics alone: a started run whose car is not driven.
    void LetGo();
    // Holds the finger at full lock: +1 full left, -1 full right, 0 straight.
    void Hold(float steer);
    void Release();
    // A wide flat slab whose top is the first piece's road, for manoeuvres off the course's line.
    void AddFlatGround();

private:
    bool m_isPressed = false;
};

} // namespace fr
