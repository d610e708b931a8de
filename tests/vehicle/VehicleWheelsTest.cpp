#include "content/vehicle/PlayerModelTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/data/GameParam.h"
#include "game/vehicle/PlayerModelCtrl.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"
#include "game/vehicle/VehicleWheelsCtrl.h"
#include "game/vehicle/WheelEffects.h"
#include "vehicle/TrackRig.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

const VehicleWheelsCtrl& ShownWheels(const TrackRig& rig)
{
    const PlayerModelCtrl* models = rig.vehicle.player->GetComponentInChildren<PlayerModelCtrl>();
    return *models->GetVehicle()->GetComponent<VehicleWheelsCtrl>();
}

// The player's four wheels, which carry the car on their springs and lay smoke and marks, stand
// on the shown model's corner wheels, with their radius: a kart's, a hatchback's and a bus's.
TEST(VehicleWheelsTest, ThePlayersWheelsStandUnderTheModelsCornerWheels)
{
    for (const int car : {12, 0, 6})
    {
        SCOPED_TRACE(car);
        TrackRig rig(car, {"ST", "ST", "Goal"});
        // On the road after GO: parked, the car is held where it was placed.
        rig.StartAndLaunch();
        const VehicleWheelsCtrl& model = ShownWheels(rig);
        const auto& effects = rig.vehicle.player->GetComponent<PlayerWheelEfxCtrl>()->GetWheelEffects();
        for (std::size_t i = 0; i < effects.size(); ++i)
        {
            const auto& wheel =
                model.GetSettings().wheels[static_cast<std::size_t>(model.GetSettings().corners[i])];
            const Vec3 tyre = wheel.object->GetNode().GetPosition();
            const Node& node = effects[i]->GetNode();
            const float radius = effects[i]->GetComponent<WheelCollider>()->GetRadius();
            EXPECT_NEAR(node.GetPosition().x, tyre.x, 1e-3f) << i;
            EXPECT_NEAR(node.GetPosition().z, tyre.z, 1e-3f) << i;
            // The contact point, where smoke starts and marks are laid: just above the road.
            const Vec3 contact = node.GetPosition() - node.GetUp() * radius;
            EXPECT_NEAR(contact.y, VehicleWheelsCtrl::c_MarkLift, 0.03f) << i;
            EXPECT_TRUE(effects[i]->GetComponent<WheelCollider>()->IsGrounded()) << i;
        }
        // Front left is left and in front.
        EXPECT_LT(effects[0]->GetNode().GetLocalPosition().x, 0.0f);
        EXPECT_GT(effects[0]->GetNode().GetLocalPosition().z, effects[2]->GetNode().GetLocalPosition().z);
    }
}

// A car chosen in the garage while the title is up swaps the model under the waiting car: its
// colliders, mass and wheels replace the old ones, and the car stays standing where it was.
TEST(VehicleWheelsTest, AnotherCarChosenWhilePausedBringsItsOwnShapeAndWheels)
{
    TrackRig rig(0, {"ST", "ST", "Goal"});
    const Vec3 standing = rig.Position();
    GameParam::Instance(rig.engine).SetIsPause(true);
    GameParam::Instance(rig.engine).GetProgress().ChooseVehicle(6);
    rig.Step(60);
    const PlayerModelTemplates::CollisionShape bus = PlayerModelTemplates::ShapeOf(6);
    EXPECT_FLOAT_EQ(rig.Body().GetMass(), bus.mass);
    EXPECT_EQ(rig.vehicle.player->GetComponentsInChildren<BoxCollider>().size(), 2u)
        << "the hatchback's are gone";
    EXPECT_NEAR(Length(rig.Position() - standing), 0.0f, 0.05f);
    EXPECT_LT(glm::degrees(std::acos(std::min(rig.Up().y, 1.0f))), 1.0f);
    const VehicleWheelsCtrl& model = ShownWheels(rig);
    const auto& effects = rig.vehicle.player->GetComponent<PlayerWheelEfxCtrl>()->GetWheelEffects();
    const auto& frontLeft =
        model.GetSettings().wheels[static_cast<std::size_t>(model.GetSettings().corners[0])];
    EXPECT_NEAR(effects[0]->GetNode().GetPosition().z, frontLeft.object->GetNode().GetPosition().z, 1e-3f);
}

// Every wheel rolls by the road it covers; only the front pair turns with the steering.
TEST(VehicleWheelsTest, WheelsRollWithTheRoadAndTheFrontPairSteers)
{
    TrackRig rig(0, {"H_ST", "H_ST", "Goal"});
    rig.AddFlatGround();
    rig.StartAndLaunch();
    rig.Hold(1.0f);
    rig.Step(20);
    const VehicleWheelsCtrl& model = ShownWheels(rig);
    const std::vector<float> before = model.GetSpins();
    const float speed = glm::dot(rig.Body().GetVelocity(), rig.vehicle.player->GetNode().GetForward());
    rig.Step();
    const float scale = model.GetNode().GetLossyScale().y;
    ASSERT_EQ(model.GetSettings().wheels.size(), 4u);
    for (std::size_t i = 0; i < model.GetSettings().wheels.size(); ++i)
    {
        const auto& wheel = model.GetSettings().wheels[i];
        const float rolled = glm::degrees(speed * TrackRig::c_Step / (wheel.radius * scale));
        EXPECT_NEAR(std::remainder(model.GetSpins()[i] - before[i] - rolled, 360.0f), 0.0f, 0.5f) << i;
        // The axle, which the roll leaves alone, shows the steering. Full left: the front wheels
        // point left of the body (a negative yaw).
        const Vec3 axle = wheel.object->GetNode().GetLocalRotation() * Vec3(1.0f, 0.0f, 0.0f);
        const float yaw = glm::degrees(std::atan2(-axle.z, axle.x));
        const float expected = wheel.isFront ? -VehicleWheelsCtrl::c_SteerLock : 0.0f;
        EXPECT_NEAR(yaw, expected, 0.5f) << i;
    }
}

} // namespace
} // namespace fr
