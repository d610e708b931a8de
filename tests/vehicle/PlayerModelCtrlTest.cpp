/*
 * Chooses another vehicle in the saved progress and checks that a single engine frame carries the
 * choice through, even while the game is paused: the model under the player is replaced, and the
 * controller takes over the same record's settings. A number without a template must leave the
 * current model and its number in place. A separate test builds the meshes straight from the model
 * table, without a rig, and checks their validity, footing and proportions.
 */
#include "game/vehicle/PlayerModelCtrl.h"

#include "VehicleRig.h"
#include "content/vehicle/VehicleModels.h"
#include "game/data/GameParam.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(PlayerModelCtrlTest, SwapsInTheFrameTheSavedNumberChangesAndKeepsTheOldOneWithoutATemplate)
{
    VehicleRig rig;
    PlayerModelCtrl& models = *rig.vehicle.player->GetComponentInChildren<PlayerModelCtrl>();
    SceneObject* first = models.GetVehicle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Vehicle " + std::string(VehicleModels::Name(0)));

    // Chosen in the garage behind the paused title.
    GameParam::Instance(rig.engine).SetIsPause(true);
    GameParam::Instance(rig.engine).GetProgress().ChooseVehicle(5);
    rig.engine.Frame(0.02f);
    SceneObject* fifth = models.GetVehicle();
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(models.GetVehicleNo(), 5);
    EXPECT_EQ(fifth->GetName(), "Vehicle " + std::string(VehicleModels::Name(5)));
    const LevelSettingsVehicles& record = GameParam::Instance(rig.engine).GetLevelSettings().vehicles[5];
    const Node& node = fifth->GetNode();
    EXPECT_EQ(node.GetLocalPosition(), Vec3(record.posX, record.posY, record.posZ));
    EXPECT_EQ(node.GetLocalScale(), Vec3(record.scaleX, record.scaleY, record.scaleZ));
    EXPECT_EQ(rig.Player().GetVehicleNo(), 5) << "the controller picked up the record too";
    EXPECT_FLOAT_EQ(rig.Player().GetSettings().m_Speed, record.speed);
    EXPECT_FLOAT_EQ(rig.Player().GetSettings().m_TurningRotBody, record.turningRotBody);
    // The children are counted one frame after the swap, so a model removed only at the end of its
    // last frame also passes.
    rig.engine.Frame(0.02f);
    EXPECT_EQ(rig.vehicle.player->FindChild("Model")->GetChildCount(), 1) << "the old copy is gone";

    // The saved number is now 30 while the shown one stays 5, so the two can differ; the same
    // object, not an equal copy, must remain.
    GameParam::Instance(rig.engine).GetProgress().ChooseVehicle(30);
    rig.engine.Frame(0.02f);
    EXPECT_EQ(models.GetVehicle(), fifth);
    EXPECT_EQ(models.GetVehicleNo(), 5);
}

TEST(VehicleModelsTest, EveryModelIsAWholeMeshStandingOnTheGround)
{
    for (int i = 0; i < VehicleModels::c_ModelMax; ++i)
    {
        const auto mesh = VehicleModels::BuildMesh(i, VehicleModels::DefaultRarity(i));
        SCOPED_TRACE(std::string(VehicleModels::Name(i)));
        EXPECT_EQ(mesh->Validate(), "");
        const Bounds& bounds = mesh->GetBounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 1e-3f) << "tyres on the road";
        EXPECT_NEAR(bounds.GetCenter().x, 0.0f, 0.05f);
        EXPECT_GT(bounds.max.z - bounds.min.z, bounds.max.x - bounds.min.x) << "longer than wide";
    }
    // A number without a model gives a mesh with no vertices, not null: the result is dereferenced
    // without a check.
    EXPECT_EQ(VehicleModels::BuildMesh(24, 1)->GetVertexCount(), 0);
}

} // namespace
} // namespace fr
