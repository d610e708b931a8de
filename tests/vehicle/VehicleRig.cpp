/*
 * Sets up the real car on a plain test road and gives tests short calls to steer, advance and
 * measure it. The constructor adds the engine modules and game data first, then the road and the
 * overlay, and finally the car, which it lets settle for five steps. Finger calls only queue
 * input, so a step has to follow before the car responds. Readings come either from the physics
 * body or from the player controller, and tests compare the two.
 */
#include "VehicleRig.h"

#include "data/TestContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "game/data/GameParam.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"
#include "game/vehicle/WheelEffects.h"

namespace fr
{

VehicleRig::VehicleRig(const Layout& layout)
    : input(engine.AddModule<Input>()), physics(engine.AddModule<PhysicsWorld>())
{
    if (layout.hasAudio)
    {
        engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Loopback);
    }
    test::AddContext(engine, {}, test::Database());
    GameParam::Instance(engine).SetIsPause(false);
    input.SetDisplaySize(c_Screen);
    engine.GetScenes().CreateScene("Test Road");
    if (layout.hasRoad)
    {
        // The road starts 20 behind the origin whatever its length: a length of 400 is centred at
        // 180 and runs from -20 to 380. Its top is at height 0.
        road = &AddBlock("Road", "Untagged", {0.0f, 0.0f, layout.roadLength * 0.5f - 20.0f},
                         {200.0f, 1.0f, layout.roadLength});
    }
    overlay = &engine.GetScenes().CreateObject("Overlay");
    overlay->AddComponent<Canvas>();
    RectNode::Of(*overlay);

    VehicleObjectBuilder::Options options;
    options.position = layout.start;
    options.rotation = layout.rotation;
    options.overlay = overlay;
    options.records = GameParam::Instance(engine).GetLevelSettings().vehicles;
    vehicle = VehicleObjectBuilder::Build(engine.GetScenes(), options);
    // Attached before the first step, so that the recorder misses no cue. The player gets a
    // pointer to the rig's own member.
    Player().SetFeedback(&feedback);
    // Settle on the road before anything starts.
    Step(5);
}

RigidBody& VehicleRig::Body() const
{
    return *vehicle.player->GetComponent<RigidBody>();
}

WheelEffects& VehicleRig::Wheel(int index) const
{
    // The index has to be below the number of wheel effects, as the access does not check it.
    return *vehicle.player->GetComponent<PlayerWheelEfxCtrl>()
                ->GetWheelEffects()[static_cast<std::size_t>(index)];
}

Vec3 VehicleRig::Position() const
{
    return vehicle.player->GetNode().GetPosition();
}

float VehicleRig::Yaw() const
{
    return QuatToEuler(vehicle.player->GetNode().GetRotation()).y;
}

// Measured on the body, so springs and contacts make it differ slightly from the driven speed.
// Vertical motion is left out.
float VehicleRig::HorizontalSpeed() const
{
    const Vec3 velocity = Body().GetVelocity();
    return Length({velocity.x, 0.0f, velocity.z});
}

// The speed the controller asks for, which tests can compare far more tightly than the body's.
float VehicleRig::DrivenSpeed() const
{
    const Vec3 velocity = Player().GetVelocity();
    return Length({velocity.x, 0.0f, velocity.z});
}

void VehicleRig::Press(float x, float y)
{
    // Remembered so that Release lifts the finger where it last was. Step between a press and a
    // drag, so that the pressed point becomes the anchor.
    m_Pointer = {x, y};
    input.FeedPointerDown(m_Pointer);
}

void VehicleRig::MoveTo(float x, float y)
{
    m_Pointer = {x, y};
    input.FeedPointerMove(m_Pointer);
}

void VehicleRig::Release()
{
    input.FeedPointerUp(m_Pointer);
}

void VehicleRig::StartAndLaunch()
{
    Player().OnClick_GameStartButton();
    // The push lasts 50 steps; in the 51st the controller drives the car.
    Step(51);
}

SceneObject& VehicleRig::AddBlock(const std::string& name, const std::string& tag, Vec3 center, Vec3 size,
                                  bool isTrigger)
{
    SceneObject& block = engine.GetScenes().CreateObject(name);
    block.SetTag(tag);
    // The given centre is that of the top face, so the node sits half a height lower: a block 4
    // high given at height 3 reaches from -1 to 3.
    block.GetNode().SetPosition(center - Vec3(0.0f, size.y * 0.5f, 0.0f));
    auto& collider = block.AddComponent<BoxCollider>(size);
    collider.SetIsTrigger(isTrigger);
    // The test road is glass-smooth so that the car's motion is the controller's alone.
    collider.SetMaterial({0.0f, 0.0f});
    return block;
}

SceneObject& VehicleRig::AddTurnedBlock(const std::string& name, const std::string& tag, Vec3 middle,
                                        Vec3 size, Vec3 euler)
{
    // Here the point is the block's true middle. Adding half the height cancels what AddBlock
    // subtracts, so the turn below pivots about that middle.
    SceneObject& block = AddBlock(name, tag, middle + Vec3(0.0f, size.y * 0.5f, 0.0f), size);
    block.GetNode().SetEulerAngles(euler);
    return block;
}

int VehicleRig::DetachedTrailCount() const
{
    const SceneObject* holder = WheelEffects::GetSkidTrailsDetachedParent();
    // Without a holder no trail has been detached, which counts as zero.
    return holder != nullptr ? holder->GetChildCount() : 0;
}

} // namespace fr
