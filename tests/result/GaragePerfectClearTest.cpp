#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "result/GameLoopFixture.h"

namespace fr::test
{
namespace
{

// A three-star car bought in the garage is the one the perfect clear is recorded with.
TEST_F(GameLoopFixture, APerfectClearIsRecordedWithTheRarityOfTheCarBoughtInTheGarage)
{
    Preset("Money", 5000);
    Begin();
    ASSERT_TRUE(Tap("GarageButton"));
    // Out of sight below the first rows: its own click, as a drag and a tap would give.
    Button* supercar = GetEngine().GetModule<UiSystem>()->FindButton("ButtonVehicle18");
    ASSERT_NE(supercar, nullptr);
    supercar->Click();
    ASSERT_TRUE(Tap("BuyOK"));
    ASSERT_TRUE(Tap("ReturnButton"));
    Frames(2);
    ASSERT_EQ(Player()->GetVehicleNo(), 18);
    ASSERT_EQ(GameParam::Instance(GetEngine()).GetVehicleSetting(18)->rarity, 3);

    ASSERT_TRUE(Run(EnRun::EveryCoin));
    ResultSceneCtrl* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Save().GetPerfectClear(1), 3);
    EXPECT_TRUE(FramesUntil([&] { return IsShown(result->GetSettings().m_PerfectStar1); }, 500));
    EXPECT_FALSE(IsShown(result->GetSettings().m_PerfectStar3));
}

} // namespace
} // namespace fr::test
