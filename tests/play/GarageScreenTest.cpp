#include "content/ui/garage/GarageScreen.h"

#include "ads/AdsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Ads.h"
#include "game/menus/CollectionMenuCtrl.h"
#include "platform/ads/standin/StandInAdPlatform.h"
#include "play/PlayFixture.h"

#include <cmath>
#include <limits>

namespace fr::test
{
namespace
{

// The shipped garage screen over four vehicle records (numbers 4 to 23 have none), on a phone
// screen, with the stand-in ad networks as the option says.
class GarageScreenTest : public PlayFixture
{
protected:
    // The figures are picked for the tests: 12.9 shows how a fraction is cut, 0.34 and 0.1 give
    // handling ratings of 10 and 3, and the rarities 1, 2 and 3 all occur. Changing a price or a
    // step here changes the numbers expected below.
    static constexpr const char* c_Database = R"({
      "vehicles": [
        {"id": 0, "rarity": 1, "price": 0, "speed": 30.0, "handleSmoothness": 0.15, "turningSpeed": 26.0, "turningRot": 3.0},
        {"id": 1, "rarity": 2, "price": 100, "speed": 12.9, "handleSmoothness": 0.2, "turningSpeed": 26.0, "turningRot": 3.0},
        {"id": 2, "rarity": 3, "price": 500, "speed": 45.0, "handleSmoothness": 0.34, "turningSpeed": 26.0, "turningRot": 3.0},
        {"id": 3, "rarity": 1, "price": 800, "speed": 30.0, "handleSmoothness": 0.1, "turningSpeed": 26.0, "turningRot": 3.0}
      ],
      "courses": [{"level": 1, "parts": ["ST", "Goal"]}]
    })";

    void Open(const std::string& adsOption = "", int money = 0)
    {
        // A fresh game each time: the shared state, the saved money and the engine.
        garage = nullptr;
        // The old engine goes before the database and the store are set up again, so nothing of
        // the previous game is still running on them. Pointers into its scenes, such as garage and
        // ctrl, are invalid from here until they are set anew below.
        m_engine.reset();
        UseDatabase(c_Database);
        // The money has to be in the store before the GameParam instance is created, as the tests
        // expect to find it in the save data once the garage is open.
        store.Preset("Money", money);
        m_engine = std::make_unique<Engine>();
        Engine& engine = *m_engine;
        AddContext(engine);
        engine.AddModule<Input>().SetDisplaySize({540.0f, 960.0f});
        engine.AddModule<UiSystem>();
        // The option is appended to the admob entry. Open("fill=0") gives
        // "applovin:off;platformads:off;admob:length=1,fill=0"; an empty option adds no comma.
        engine.AddModule<StandInAdPlatform>(fr::testing::QuickStandIns(
            "applovin:off;platformads:off;admob:length=1" + (adsOption.empty() ? "" : "," + adsOption)));
        SceneManager& scenes = engine.GetScenes();
        // The ads object, the camera and the game state are made before the garage, so that they
        // exist when its components come to life.
        scenes.CreateObject(Ads::c_ObjectName).AddComponent<Ads>();
        scenes.CreateObject("Main Camera").AddComponent<Camera>();
        GameParam::CreateInstance(engine);
        garage = &scenes.Instantiate(GarageScreen::Create(scenes));
        ctrl = garage->GetComponentInChildren<CollectionMenuCtrl>();
        ASSERT_NE(ctrl, nullptr);
        // Time for the ad networks to load.
        engine.RunFrames(5, 0.02f);
    }

    const SaveData& Save() { return GameParam::Instance(*m_engine).GetProgress().GetSaveData(); }
    // Saves the record unchanged, so the store holds every key before the test's tap.
    void SaveEveryKey() { GameParam::Instance(*m_engine).GetProgress().ChooseVehicle(Save().m_VehicleNo); }
    SceneObject& Item(int id) const { return *ctrl->GetSettings().m_Items[static_cast<std::size_t>(id)]; }
    static std::string TextOf(const SceneObject& item, const std::string& child)
    {
        const SceneObject* object = item.FindChild(child);
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    static bool IsShown(const SceneObject& item, const std::string& child)
    {
        const SceneObject* object = item.FindChild(child);
        return object != nullptr && object->IsActiveSelf();
    }
    bool Click(const std::string& name)
    {
        for (Button* button : m_engine->GetScenes().FindObjectsOfType<Button>())
        {
            if (button->GetObject().GetName() == name && button->IsActiveAndEnabled())
            {
                button->Click();
                m_engine->RunFrames(1, 0.02f);
                return true;
            }
        }
        ADD_FAILURE() << "no active button " << name;
        return false;
    }
    bool IsConfirmOpen() const { return ctrl->GetSettings().m_MsgConfirm->IsActiveSelf(); }
    bool IsNoMoneyOpen() const { return ctrl->GetSettings().m_MsgNoMoney->IsActiveSelf(); }

    void TearDown() override
    {
        // The engine was given the fixture's context in Open(), so it is destroyed before the base
        // fixture is taken down.
        m_engine.reset();
        PlayFixture::TearDown();
    }

    std::unique_ptr<Engine> m_engine;
    SceneObject* garage = nullptr;
    CollectionMenuCtrl* ctrl = nullptr;
};

// The price of car 1 is 100. With 100 the comparison must let the purchase through to the
// confirmation, with 99 it must not. In both cases, opening and closing the message leaves money,
// ownership, selection and the number of saves as they were.
TEST_F(GarageScreenTest, MoneyEqualToThePriceOpensTheConfirmationAndOneLessTheNotice)
{
    struct Case
    {
        int money;
        bool isConfirm;
    };
    for (const Case c : {Case{100, true}, Case{99, false}})
    {
        Open("", c.money);
        // Counted after Open(), so that saves made while the game starts do not matter.
        const int saves = store.SaveCount();
        ASSERT_TRUE(Click("ButtonVehicle01"));
        EXPECT_EQ(IsConfirmOpen(), c.isConfirm) << c.money;
        EXPECT_EQ(IsNoMoneyOpen(), !c.isConfirm) << c.money;
        EXPECT_EQ(store.SaveCount(), saves) << c.money;
        EXPECT_FALSE(Save().IsUnlockVehicle(1));
        if (c.isConfirm)
        {
            // The car offered with its price, and the player's money rather than the price.
            EXPECT_EQ(ctrl->GetBuyVehicleID(), 1);
            const SceneObject& offered = *ctrl->GetSettings().m_ConfirmItem;
            EXPECT_EQ(TextOf(offered, "Money/Text_Money"), "100");
            EXPECT_EQ(TextOf(offered, "Text_Name"), "Sedan");
            EXPECT_EQ(ctrl->GetSettings().m_ConfirmMoneyText->GetText(), "100");
            ASSERT_TRUE(Click("BuyCancel"));
            EXPECT_FALSE(IsConfirmOpen());
        }
        else
        {
            ASSERT_TRUE(Click("NoMoneyOK"));
            EXPECT_FALSE(IsNoMoneyOpen());
        }
        EXPECT_EQ(Save().m_Money, c.money);
        EXPECT_EQ(Save().m_VehicleNo, 0);
    }
}

TEST_F(GarageScreenTest, OkTakesThePriceUnlocksSelectsAndSavesAtOnce)
{
    Open("", 150);
    ASSERT_TRUE(Click("ButtonVehicle01"));
    // Taken with the confirmation already open, so the one further save belongs to OK alone. That
    // single save has to carry the money (150 - 100 = 50), the unlocked car and the new selection
    // together.
    const int saves = store.SaveCount();
    ASSERT_TRUE(Click("BuyOK"));
    EXPECT_FALSE(IsConfirmOpen());
    EXPECT_EQ(store.SaveCount(), saves + 1);
    EXPECT_EQ(store.GetInt("Money", -1), 50);
    EXPECT_EQ(store.GetInt("UnlockVehicle01", -1), 1);
    EXPECT_EQ(store.GetInt("VehicleNo", -1), 1);
    // The displays follow: car 1 owned and in use, the money shown everywhere.
    EXPECT_TRUE(IsShown(Item(1), "Text_Own"));
    EXPECT_FALSE(IsShown(Item(1), "Money/Text_Money"));
    EXPECT_FALSE(IsShown(Item(1), "Money/Image_Coin_dummy"));
    EXPECT_TRUE(IsShown(Item(1), "Mark_InUse"));
    EXPECT_FALSE(IsShown(Item(0), "Mark_InUse"));
    EXPECT_EQ(TextOf(*ctrl->GetSettings().m_EquipItem, "Text_Name"), "Sedan");
    EXPECT_EQ(ctrl->GetSettings().m_MoneyText->GetText(), "50");
    EXPECT_EQ(ctrl->GetSettings().m_ConfirmMoneyText->GetText(), "50");

    // Choosing the first car again needs no money and opens nothing.
    ASSERT_TRUE(Click("ButtonVehicle00"));
    // Car 0 is owned already, so the tap goes straight to selecting it: the number returns to 0
    // and the money stays at 50.
    EXPECT_EQ(store.GetInt("VehicleNo", -1), 0);
    EXPECT_EQ(store.GetInt("Money", -1), 50);
    EXPECT_FALSE(IsConfirmOpen());
    EXPECT_FALSE(IsNoMoneyOpen());
}

TEST_F(GarageScreenTest, TappingTheCarInUseSavesAgainAndChangesNothingElse)
{
    Open("", 120);
    SaveEveryKey();
    const std::map<std::string, int> before = store.Values();
    const int saves = store.SaveCount();
    ASSERT_TRUE(Click("ButtonVehicle00"));
    EXPECT_EQ(store.SaveCount(), saves + 1);
    EXPECT_EQ(store.Values(), before);
    EXPECT_FALSE(IsConfirmOpen());
    EXPECT_FALSE(IsNoMoneyOpen());
}

TEST_F(GarageScreenTest, DisplaysShowOwnershipPriceRarityAndFigures)
{
    Open();
    // Owned: "OWNED", neither price nor coin. Locked: the price with its coin.
    EXPECT_TRUE(IsShown(Item(0), "Text_Own"));
    EXPECT_FALSE(IsShown(Item(0), "Money/Text_Money"));
    EXPECT_FALSE(IsShown(Item(0), "Money/Image_Coin_dummy"));
    EXPECT_TRUE(IsShown(Item(0), "Mark_InUse"));
    EXPECT_FALSE(IsShown(Item(2), "Text_Own"));
    EXPECT_TRUE(IsShown(Item(2), "Money/Text_Money"));
    EXPECT_TRUE(IsShown(Item(2), "Money/Image_Coin_dummy"));
    EXPECT_EQ(TextOf(Item(2), "Money/Text_Money"), "500");
    EXPECT_FALSE(IsShown(Item(2), "Mark_InUse"));
    // Truncated toward zero.
    EXPECT_EQ(TextOf(Item(1), "Text_SpeedValue"), "12");
    // The handling rating of the steering step: 0.34 is the top of the scale, 0.1 rounds to 3.
    EXPECT_EQ(TextOf(Item(2), "Text_HandlingValue"), "10");
    EXPECT_EQ(TextOf(Item(3), "Text_HandlingValue"), "3");
    // The picture drawn from the model, where the build made one.
    const UiImage* picture = Item(2).FindChild("Image_Dummy")->GetComponent<UiImage>();
    // Compared with the controller's own list, so the check does not depend on whether the build
    // made a picture.
    EXPECT_EQ(picture->GetSprite().texture, ctrl->GetSettings().m_ItemSprites()[2].texture);

    // Rarity 2: only the Star2 children, whatever else the display holds.
    SceneObject& item = garage->CreateChild("Extra");
    for (const char* name :
         {"Star1", "Star2", "Star3", "Canvas_Star1", "Canvas_Star2", "Canvas_Star3", "Other"})
    {
        // Star2 starts hidden and everything else visible, so most children begin in the wrong
        // state and the call has to switch them. "Other" begins visible and must be left that way.
        item.CreateChild(name).SetActive(std::string(name) != "Star2");
    }
    // Vehicle 1 is the record with rarity 2. The layout is applied to any object passed in, here
    // one that is not among the garage's items.
    ctrl->SetupItemLayout(1, &item);
    for (const char* name :
         {"Star1", "Star2", "Star3", "Canvas_Star1", "Canvas_Star2", "Canvas_Star3", "Other"})
    {
        const std::string child = name;
        EXPECT_EQ(item.FindChild(child)->IsActiveSelf(), child.ends_with("Star2") || child == "Other")
            << child;
    }
}

TEST_F(GarageScreenTest, CaptionsAndCoinsKeepTheirGapLeftOfTheNumbers)
{
    Open("", 123456);
    m_engine->RunFrames(1, 0.02f);
    // The number's local x is its right edge, so the left edge is x minus the width: at x = 200
    // and 60 wide it is 140. A caption has to sit one gap left of that, however many digits there
    // are.
    const auto leftEdge = [](SceneObject& object)
    {
        RectNode& rect = RectNode::Of(object);
        return rect.GetLocalPosition().x - rect.GetSize().x;
    };
    SceneObject& item = Item(1);
    EXPECT_NEAR(RectNode::Of(*item.FindChild("Text_SpeedEquip")).GetLocalPosition().x,
                leftEdge(*item.FindChild("Text_SpeedValue")) - CollectionMenuCtrl::c_CaptionGap, 0.01f);
    EXPECT_NEAR(RectNode::Of(*item.FindChild("Text_Handling")).GetLocalPosition().x,
                leftEdge(*item.FindChild("Text_HandlingValue")) - CollectionMenuCtrl::c_CaptionGap, 0.01f);
    SceneObject& money = ctrl->GetSettings().m_MoneyText->GetObject();
    // Makes sure that the six digits really were measured as a wide text before the icon's
    // distance from them is checked.
    EXPECT_GT(RectNode::Of(money).GetSize().x, 100.0f);
    EXPECT_NEAR(RectNode::Of(*ctrl->GetSettings().m_MoneyIcon).GetLocalPosition().x,
                leftEdge(money) - CollectionMenuCtrl::c_MoneyIconGap, 0.01f);
    // No repositioning may still be pending once the gaps are right.
    EXPECT_FALSE(ctrl->IsUpdateItemPosition());
}

// The reward is tied to the start of the video: finished or skipped, it turns 10 into 210. With
// fill=0 no video comes, so money and save count stay put.
TEST_F(GarageScreenTest, TheVideoPaysOnceItStartsHoweverItEnds)
{
    struct Case
    {
        const char* ads;
        int paid;
    };
    for (const Case c : {Case{"player=finish", 200}, Case{"player=skip", 200}, Case{"fill=0", 0}})
    {
        Open(c.ads, 10);
        ASSERT_TRUE(Click("ButtonVehicle01"));
        ASSERT_TRUE(IsNoMoneyOpen());
        const int saves = store.SaveCount();
        ASSERT_TRUE(Click("NoMoneyAds"));
        EXPECT_FALSE(IsNoMoneyOpen()) << c.ads;
        EXPECT_EQ(Save().m_Money, 10 + c.paid) << c.ads;
        EXPECT_EQ(store.GetInt("Money", -1), c.paid > 0 ? 10 + c.paid : 10) << c.ads;
        EXPECT_EQ(store.SaveCount(), saves + (c.paid > 0 ? 1 : 0)) << c.ads;
        EXPECT_EQ(ctrl->GetSettings().m_MoneyText->GetText(), std::to_string(10 + c.paid)) << c.ads;
        // However the video goes, the player is back in the garage.
        m_engine->RunFrames(100, 0.02f);
        EXPECT_EQ(Save().m_Money, 10 + c.paid) << c.ads;
    }
}

TEST_F(GarageScreenTest, AnIdWithoutARecordDoesNothing)
{
    Open("", 100000);
    SaveEveryKey();
    const std::map<std::string, int> before = store.Values();
    const int saves = store.SaveCount();
    for (int id : {5, 23, 24, -1, std::numeric_limits<int>::max()})
    {
        ctrl->OnClick_ButtonVehicle(id);
    }
    ASSERT_TRUE(Click("ButtonVehicle07"));
    EXPECT_FALSE(IsConfirmOpen());
    EXPECT_FALSE(IsNoMoneyOpen());
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(store.Values(), before);
    // Its display is left as built.
    EXPECT_EQ(TextOf(Item(7), "Text_SpeedValue"), "0");
}

// The expected ratings agree with step / 0.34 * 10, rounded and held between 1 and 10: 0.07 gives
// 2.06 and shows 2, 0.2 gives 5.88 and shows 6. Steps beyond either end stop at the end, and a NaN
// shows 1.
TEST(GarageHandling, RatingRunsFromOneToTenAcrossTheSteeringSteps)
{
    struct Case
    {
        float step;
        int rating;
    };
    // The steps the garage's cars have (0.1 shows 3, 0.34 shows 10) are checked on its screen above;
    // these are the rest of the scale and its ends.
    for (const Case c : {Case{0.0f, 1}, Case{0.07f, 2}, Case{0.2f, 6}, Case{0.9f, 10}, Case{-1.0f, 1},
                         Case{std::nanf(""), 1}})
    {
        EXPECT_EQ(CollectionMenuCtrl::HandlingRating(c.step), c.rating) << c.step;
    }
}

} // namespace
} // namespace fr::test
