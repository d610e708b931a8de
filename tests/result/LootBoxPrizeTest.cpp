/*
 * Checks what opening a loot box prize does to the save data, for money and for cars. A test first
 * sets the balance or garage through Saved(), then Open runs the prize for one frame, and the save
 * in memory and, for a granted prize, the stored value are compared.
 */
#include "game/menus/LootBoxItemCtrlMoney.h"
#include "game/menus/LootBoxItemCtrlVehicle.h"
#include "result/SaveFixture.h"

namespace fr::test
{
namespace
{

class LootBoxPrizeTest : public SaveFixture
{
protected:
    // Copies a prize template into the scene as the loot box does; it grants on its first frame.
    template <class Prize>
    void Open(int value)
    {
        SceneObject& prizeTemplate = engine.GetScenes().Templates().CreateObject("Prize");
        prizeTemplate.AddComponent<Prize>(value);
        engine.GetScenes().Instantiate(prizeTemplate);
        Frames(1);
    }
};

TEST_F(LootBoxPrizeTest, MoneyIsAddedAndSaved)
{
    Saved().Earn(40);
    Open<LootBoxItemCtrlMoney>(500);
    EXPECT_EQ(Save().m_Money, 540);
    EXPECT_EQ(Stored("Money"), 540);
}

TEST_F(LootBoxPrizeTest, MoneyStopsAtTheLargestBalance)
{
    // The plain sum would be 2147484100, which is 453 more than an int can hold.
    Saved().Earn(2147483600);
    Open<LootBoxItemCtrlMoney>(500);
    EXPECT_EQ(Save().m_Money, 2147483647);
    EXPECT_EQ(Stored("Money"), 2147483647);
}

TEST_F(LootBoxPrizeTest, AVehicleBecomesOwnedAndSavedButNotSelected)
{
    Saved().ChooseVehicle(2);
    Open<LootBoxItemCtrlVehicle>(5);
    EXPECT_TRUE(Save().IsUnlockVehicle(5));
    EXPECT_EQ(Stored("UnlockVehicle05"), 1);
    EXPECT_EQ(Save().m_VehicleNo, 2);
}

TEST_F(LootBoxPrizeTest, AVehicleOutsideTheTableOrAlreadyOwnedChangesNothing)
{
    for (int index : {30, 24, -1, 3})
    {
        SCOPED_TRACE(index);
        Saved().UnlockVehicle(3);
        // Taken after car 3 is unlocked, so that unlock is not counted as a change and index 3
        // tests a car already owned.
        const SaveData before = Save();
        Open<LootBoxItemCtrlVehicle>(index);
        EXPECT_EQ(Save().m_isUnlockVehicle, before.m_isUnlockVehicle);
        EXPECT_EQ(Save().m_Money, before.m_Money);
        EXPECT_EQ(Save().m_VehicleNo, before.m_VehicleNo);
    }
}

} // namespace
} // namespace fr::test
