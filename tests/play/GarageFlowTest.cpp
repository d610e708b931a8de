#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/menus/CollectionMenuCtrl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/PlayerModelCtrl.h"
#include "play/GameRun.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

bool IsShown(GameRun& run, const std::string& name)
{
    const SceneObject* object = run.Find(name);
    return object != nullptr && object->IsActiveInHierarchy();
}

int Count(const LogCapture& log, const std::string& text)
{
    const std::vector<std::string> lines = log.Texts();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// From the title into the garage of the whole game and back, as a player's taps do it.
TEST(GarageFlow, GarageOpensFromTheTitleAndReturnBringsTheTitleBackWithItsBadgeAndBanner)
{
    GameRun run;
    run.Frames(6);
    run.Game().GetProgress().Earn(100);
    TitleSceneCtrl& title = run.Title();
    title.Restart();
    ASSERT_TRUE(IsShown(run, "PossibleBuyMark"));

    const LogCapture log;
    ASSERT_TRUE(run.Click("GarageButton"));
    EXPECT_FALSE(IsShown(run, "TitleScreen"));
    ASSERT_NE(title.GetCollectionMenu(), nullptr);
    EXPECT_EQ(Count(log, "Hide Banner(OnClick_GarageButton())"), 1);
    EXPECT_TRUE(IsShown(run, "ButtonVehicle00"));
    EXPECT_TRUE(IsShown(run, "GaragePreviewCar"));

    // Buying the second car spends all the money: the badge goes with it.
    ASSERT_TRUE(run.Click("ButtonVehicle01"));
    ASSERT_TRUE(run.Click("BuyOK"));
    EXPECT_EQ(run.Game().GetProgress().GetSaveData().m_VehicleNo, 1);
    // The car on the course behind the garage is already the new one.
    run.Frames(1);
    EXPECT_EQ(run.Player().GetVehicleNo(), 1);
    EXPECT_EQ(run.Player().GetSettings().m_Speed, run.Game().GetVehicleSetting(1)->speed);
    EXPECT_EQ(run.Find("Player")->GetComponentInChildren<PlayerModelCtrl>()->GetVehicleNo(), 1);

    ASSERT_TRUE(run.Click("ReturnButton"));
    run.Frames(1);
    EXPECT_EQ(title.GetCollectionMenu(), nullptr);
    EXPECT_EQ(run.Find("GarageScreen"), nullptr);
    EXPECT_EQ(run.Find("GaragePreviewCar"), nullptr);
    EXPECT_TRUE(IsShown(run, "TitleScreen"));
    EXPECT_FALSE(IsShown(run, "PossibleBuyMark"));
    EXPECT_EQ(Count(log, "Show Banner(FixedUpdate())"), 1);

    // Every button of the title still leads somewhere: the garage opens again, on the new car.
    ASSERT_TRUE(run.Click("GarageButton"));
    EXPECT_TRUE(IsShown(run, "ButtonVehicle00"));
    auto* ctrl = title.GetCollectionMenu()->GetComponentInChildren<CollectionMenuCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->GetSettings().m_Items[1]->FindChild("Mark_InUse")->IsActiveSelf());
}

} // namespace
} // namespace fr::test
