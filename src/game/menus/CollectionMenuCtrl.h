#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/menus/TitleSubMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace fr
{

class Text;

// The garage: one display per vehicle, the display of the vehicle in use, the player's money, a
// buy confirmation and a not-enough-money notice whose rewarded video pays a fixed sum. Owned
// vehicles are chosen with a tap, locked ones bought; every change is saved at once. A copy made
// by the title, which destroys it once it reports its end.
//
// An item display is a node whose direct children are recognised by name (others are left alone):
// "Text_Own", "Text_SpeedValue", "Text_HandlingValue", "Star1".."Star3" and "Canvas_Star1"..
// "Canvas_Star3", "Image_Dummy", "Money" (with "Image_Coin_dummy" and "Text_Money"), the captions
// "Text_SpeedEquip" and "Text_Handling", and two of this garage's own: "Text_Name" (the vehicle's
// name) and "Mark_InUse" (shown on the vehicle in use).
class CollectionMenuCtrl : public TitleSubMenu
{
public:
    // Gaps in UI units between a caption or coin icon and the number right of it.
    static constexpr float c_CaptionGap = 10.0f;
    static constexpr float c_MoneyIconGap = 20.0f;
    // The top bar's balance keeps its width past this many digits: each digit is drawn smaller.
    static constexpr int c_MoneyDigitsAtFullSize = 5;
    // Handling is shown as a rating of 1 to 10: every car's steering step is well below 1.
    static constexpr int c_HandlingRatingMax = 10;
    static constexpr float c_HandlingRatingPerStep = 30.0f;

    // Set by the scene. Those marked optional may be missing.
    struct Settings
    {
        // Money paid for a rewarded video started from the not-enough-money notice.
        int m_AdsGetMoney = 0;
        Ref<SceneObject> m_EquipItem;
        Ref<Text> m_MoneyText;                 // optional
        Ref<SceneObject> m_MoneyIcon;          // optional; kept left of m_MoneyText
        std::vector<Ref<SceneObject>> m_Items; // entry i shows vehicle i
        // Optional. The cars' pictures, entry i vehicle i's, asked for when the garage first shows
        // them: a run that never opens the garage never reads them.
        std::function<const std::vector<Sprite>&()> m_ItemSprites;
        Ref<SceneObject> m_MsgConfirm; // optional
        Ref<SceneObject> m_ConfirmItem;
        Ref<Text> m_ConfirmMoneyText;        // optional
        Ref<SceneObject> m_ConfirmMoneyIcon; // optional
        Ref<SceneObject> m_MsgNoMoney;       // optional
        // Entry i names vehicle i on "Text_Name"; optional.
        std::vector<std::string> m_VehicleNames;
    };

    CollectionMenuCtrl() = default;
    explicit CollectionMenuCtrl(Settings settings) : m_Settings(std::move(settings)) {}
    CollectionMenuCtrl(const CollectionMenuCtrl& other) : TitleSubMenu(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsEnd() const override { return m_isEnd; }
    int GetBuyVehicleID() const { return m_BuyVehicleID; }
    bool IsUpdateItemPosition() const { return m_isUpdateItemPosition; }

    // 1 (a slow, heavy wheel) to 10 (the quickest) from the largest steering change per step.
    static int HandlingRating(float handleSmoothness);

    void UpdateLayout();
    void SetupItemLayout(int id, SceneObject* item);
    void SetupItemLayoutPosition(SceneObject* item);

    void OnClick_ButtonVehicle(int id);
    void OnCilck_BuyOK();
    void OnClick_BuyCancel();
    void OnClick_NoMoneyOK();
    void OnClick_NoMoneyAds();
    void OnClick_ReturnButton();

    void OnStart() override;
    void OnGui() override;
    void OnCloned(const CloneMap& map) override;

private:
    void UpdateItemPositions();
    static void SetupMoney(SceneObject& money, bool isOwned, int price);
    static void PlaceLeftOf(SceneObject& object, SceneObject* anchor, float gap);

    // The balance's authored size, before long balances shrink it.
    float m_MoneyFontSize = 0.0f;
    Settings m_Settings;
    bool m_isEnd = false;
    int m_BuyVehicleID = 0;
    bool m_isUpdateItemPosition = false;
};

} // namespace fr
