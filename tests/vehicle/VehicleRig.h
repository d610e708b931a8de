#pragma once

#include "content/vehicle/VehicleObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicle/PlayerFeedback.h"

#include <string>
#include <vector>

namespace fr
{

class RigidBody;
class WheelEffects;

// Counts the cues the vehicle asks for.
struct RecordingFeedback : PlayerFeedback
{
    std::vector<std::string> cues;
    void SetGameMusic() override { cues.push_back("music"); }
    void PlaySpinSound() override { cues.push_back("spin"); }
    void PlayEngineSound() override { cues.push_back("engine"); }
    void Vibrate() override { cues.push_back("vibrate"); }
};

// A headless engine with physics, a long flat test road along +Z whose top is at y = 0, an
// in-play overlay, and the real vehicle standing at the start, unpaused.
class VehicleRig
{
public:
    static constexpr Vec2 c_Screen{540.0f, 960.0f};
    static constexpr float c_FullLock = 0.25f * 540.0f;

    struct Layout
    {
        Vec3 start{0.0f, VehicleObjectBuilder::c_RideHeight, 0.0f};
        Quat rotation = QuatIdentity;
        float roadLength = 4000.0f;
        bool hasRoad = true;
        // Sounds mixed into memory instead of skipped.
        bool hasAudio = false;
    };

    VehicleRig() : VehicleRig(Layout{}) {}
    explicit VehicleRig(const Layout& layout);

    Engine engine;
    Input& input;
    PhysicsWorld& physics;
    RecordingFeedback feedback;
    SceneObject* road = nullptr;
    SceneObject* overlay = nullptr;
    VehicleObject vehicle;

    PlayerCtrl& Player() const { return *vehicle.playerCtrl; }
    RigidBody& Body() const;
    WheelEffects& Wheel(int index) const;
    Vec3 Position() const;
    float Yaw() const;
    // Horizontal speed of the body after the last step, and the speed the controller gave it.
    float HorizontalSpeed() const;
    float DrivenSpeed() const;

    void Step(int count = 1) { engine.RunFrames(count, 0.02f); }
    void Press(float x, float y = 300.0f);
    void MoveTo(float x, float y = 300.0f);
    void Release();
    // Clicks start and runs through the launch until the car is under control.
    void StartAndLaunch();
    // A static frictionless box, optionally tagged and as a trigger, with its top face centred at center.
    SceneObject& AddBlock(const std::string& name, const std::string& tag, Vec3 center, Vec3 size,
                          bool isTrigger = false);
    // A static frictionless box placed by its middle and turned by Euler angles.
    SceneObject& AddTurnedBlock(const std::string& name, const std::string& tag, Vec3 middle, Vec3 size,
                                Vec3 euler);
    int DetachedTrailCount() const;

private:
    Vec2 m_Pointer{0.0f};
};

} // namespace fr
