/*
 * Fills the vehicle cards, the balance and the purchase dialogs from the saved progress and the
 * level database, and turns taps into choosing, buying or earning. OnClick_ButtonVehicle() picks
 * an owned vehicle at once or opens a dialog, and m_BuyVehicleID carries the vehicle from there to
 * OnCilck_BuyOK(). The parts of a card are found by child name, so a renamed child is no longer
 * updated. Layout takes two steps: the texts are written first and m_isUpdateItemPosition is
 * raised, then the next OnGui() places captions and icons beside them.
 */
#include "game/menus/CollectionMenuCtrl.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameParam.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace fr
{
namespace
{

void SetText(SceneObject& object, const std::string& text)
{
    if (Text* label = object.GetComponent<Text>())
    {
        label->SetText(text);
    }
}

void SetText(const Ref<Text>& label, int value)
{
    if (Text* text = label.Get())
    {
        text->SetText(std::to_string(value));
    }
}

// Active exactly when the rarity matches the star group's number ("Star2", "Canvas_Star2").
void SetupStar(SceneObject& child, std::string_view name, int rarity)
{
    // Children with other names pass through untouched, which lets SetupItemLayout() send its
    // leftovers here. Rarity 2 shows Star2 and hides Star1 and Star3; a rarity outside 1 to 3
    // hides all three.
    for (int stars = 1; stars <= 3; ++stars)
    {
        const std::string number = std::to_string(stars);
        if (name == "Star" + number || name == "Canvas_Star" + number)
        {
            child.SetActive(rarity == stars);
        }
    }
}

// The last direct child of that name.
SceneObject* LastChildNamed(const SceneObject& item, std::string_view name)
{
    // Stays null when no child matches, which PlaceLeftOf() takes as nothing to do.
    SceneObject* found = nullptr;
    for (int i = 0; i < item.GetChildCount(); ++i)
    {
        if (item.GetChild(i).GetName() == name)
        {
            found = &item.GetChild(i);
        }
    }
    return found;
}

void SetActive(const Ref<SceneObject>& object, bool isActive)
{
    if (SceneObject* target = object.Get())
    {
        target->SetActive(isActive);
    }
}

} // namespace

int CollectionMenuCtrl::HandlingRating(float handleSmoothness)
{
    const float rating = std::round(handleSmoothness * c_HandlingRatingPerStep);
    // Written as a negation so that NaN, for which the comparison is false, also ends at 1. A
    // product of 0.4 rounds to 0 and gives 1 too, while 3.4 gives 3.
    if (!(rating >= 1.0f))
    {
        return 1;
    }
    // The limit is applied while the value is still a float, because converting one too large for
    // an int is undefined.
    return static_cast<int>(std::min(rating, static_cast<float>(c_HandlingRatingMax)));
}

void CollectionMenuCtrl::OnCloned(const CloneMap& map)
{
    // Each reference to a scene object has to be listed here; one left out would keep a cloned
    // screen working on the original's object.
    m_Settings.m_EquipItem = map.Remap(m_Settings.m_EquipItem);
    m_Settings.m_MoneyText = map.Remap(m_Settings.m_MoneyText);
    m_Settings.m_MoneyIcon = map.Remap(m_Settings.m_MoneyIcon);
    for (Ref<SceneObject>& item : m_Settings.m_Items)
    {
        item = map.Remap(item);
    }
    m_Settings.m_MsgConfirm = map.Remap(m_Settings.m_MsgConfirm);
    m_Settings.m_ConfirmItem = map.Remap(m_Settings.m_ConfirmItem);
    m_Settings.m_ConfirmMoneyText = map.Remap(m_Settings.m_ConfirmMoneyText);
    m_Settings.m_ConfirmMoneyIcon = map.Remap(m_Settings.m_ConfirmMoneyIcon);
    m_Settings.m_MsgNoMoney = map.Remap(m_Settings.m_MsgNoMoney);
}

void CollectionMenuCtrl::OnStart()
{
    UpdateLayout();
}

void CollectionMenuCtrl::UpdateLayout()
{
    for (std::size_t i = 0; i < m_Settings.m_Items.size(); ++i)
    {
        // A card's place in the list is its vehicle number, so the cards must stand in the order
        // of the database.
        SetupItemLayout(static_cast<int>(i), m_Settings.m_Items[i].Get());
    }
    const SaveData& save = GameParam::Instance(*this).GetProgress().GetSaveData();
    if (SceneObject* equip = m_Settings.m_EquipItem.Get())
    {
        SetupItemLayout(save.m_VehicleNo, equip);
    }
    // Both show the player's money; the confirmation's price is on its item display.
    SetText(m_Settings.m_MoneyText, save.m_Money);
    if (Text* money = m_Settings.m_MoneyText.Get())
    {
        // The screen's own font size is kept on the first layout. Reading it afresh each time
        // would take the already reduced size as full and shrink the text again and again.
        if (m_MoneyFontSize <= 0.0f)
        {
            m_MoneyFontSize = money->GetFontSize();
        }
        const int digits = static_cast<int>(money->GetText().size());
        // Up to c_MoneyDigitsAtFullSize digits keep the full size; twice as many halve it. The
        // lower bound of 1 avoids dividing by zero on an empty text.
        money->SetFontSize(m_MoneyFontSize * std::min(1.0f, static_cast<float>(c_MoneyDigitsAtFullSize) /
                                                                static_cast<float>(std::max(digits, 1))));
    }
    SetText(m_Settings.m_ConfirmMoneyText, save.m_Money);
    // Placing reads the anchors' rectangles, so it is left to the next OnGui() and not done here.
    m_isUpdateItemPosition = true;
}

void CollectionMenuCtrl::SetupItemLayout(int id, SceneObject* item)
{
    GameParam& game = GameParam::Instance(*this);
    const LevelSettingsVehicles* vehicle = game.GetVehicleSetting(id);
    // Without a vehicle record the card keeps whatever it showed before.
    if (vehicle == nullptr || item == nullptr)
    {
        return;
    }
    const SaveData& save = game.GetProgress().GetSaveData();
    const bool isOwned = save.IsUnlockVehicle(id);
    for (int i = 0; i < item->GetChildCount(); ++i)
    {
        SceneObject& child = item->GetChild(i);
        const std::string& name = child.GetName();
        if (name == "Text_Own")
        {
            child.SetActive(isOwned);
        }
        else if (name == "Text_SpeedValue")
        {
            // Truncated toward zero: 12.9 shows 12.
            SetText(child, std::to_string(static_cast<int>(vehicle->speed)));
        }
        else if (name == "Text_HandlingValue")
        {
            SetText(child, std::to_string(HandlingRating(vehicle->handleSmoothness)));
        }
        else if (name == "Image_Dummy")
        {
            UiImage* image = child.GetComponent<UiImage>();
            // The function may be unset, and what it returns must be a reference to a lasting
            // list, as its address is used below. With no function, or a list too short for this
            // id, the image keeps its sprite.
            const std::vector<Sprite>* sprites =
                m_Settings.m_ItemSprites ? &m_Settings.m_ItemSprites() : nullptr;
            if (image != nullptr && sprites != nullptr && id < static_cast<int>(sprites->size()))
            {
                image->SetSprite((*sprites)[static_cast<std::size_t>(id)]);
            }
        }
        else if (name == "Money")
        {
            SetupMoney(child, isOwned, vehicle->price);
        }
        else if (name == "Text_Name")
        {
            if (id < static_cast<int>(m_Settings.m_VehicleNames.size()))
            {
                SetText(child, m_Settings.m_VehicleNames[static_cast<std::size_t>(id)]);
            }
        }
        else if (name == "Mark_InUse")
        {
            child.SetActive(id == save.m_VehicleNo);
        }
        else
        {
            SetupStar(child, name, vehicle->rarity);
        }
    }
}

void CollectionMenuCtrl::SetupMoney(SceneObject& money, bool isOwned, int price)
{
    for (int i = 0; i < money.GetChildCount(); ++i)
    {
        SceneObject& child = money.GetChild(i);
        // The coin is hidden for an owned vehicle but not shown again for another, unlike the
        // price text, which switches both ways. The confirmation card is filled only for vehicles
        // not yet owned, so its coin stays as the screen set it.
        if (child.GetName() == "Image_Coin_dummy" && isOwned)
        {
            child.SetActive(false);
        }
        else if (child.GetName() == "Text_Money")
        {
            child.SetActive(!isOwned);
            if (!isOwned)
            {
                SetText(child, std::to_string(price));
            }
        }
    }
}

void CollectionMenuCtrl::OnGui()
{
    // The flag limits the child searches to one pass after a change. Code that alters a value's
    // text or place must raise it again, or the captions stay where they were.
    if (m_isUpdateItemPosition)
    {
        UpdateItemPositions();
    }
}

void CollectionMenuCtrl::UpdateItemPositions()
{
    for (const Ref<SceneObject>& item : m_Settings.m_Items)
    {
        SetupItemLayoutPosition(item.Get());
    }
    SetupItemLayoutPosition(m_Settings.m_EquipItem.Get());
    SetupItemLayoutPosition(m_Settings.m_ConfirmItem.Get());
    if (SceneObject* icon = m_Settings.m_MoneyIcon.Get(); icon != nullptr && m_Settings.m_MoneyText)
    {
        PlaceLeftOf(*icon, &m_Settings.m_MoneyText->GetObject(), c_MoneyIconGap);
    }
    if (SceneObject* icon = m_Settings.m_ConfirmMoneyIcon.Get();
        icon != nullptr && m_Settings.m_ConfirmMoneyText)
    {
        PlaceLeftOf(*icon, &m_Settings.m_ConfirmMoneyText->GetObject(), c_MoneyIconGap);
    }
    m_isUpdateItemPosition = false;
}

void CollectionMenuCtrl::SetupItemLayoutPosition(SceneObject* item)
{
    if (item == nullptr)
    {
        return;
    }
    // Both values are looked up before the loop, since a caption may stand before or after its
    // value among the children.
    SceneObject* speed = LastChildNamed(*item, "Text_SpeedValue");
    SceneObject* handling = LastChildNamed(*item, "Text_HandlingValue");
    for (int i = 0; i < item->GetChildCount(); ++i)
    {
        SceneObject& child = item->GetChild(i);
        if (child.GetName() == "Text_SpeedEquip")
        {
            PlaceLeftOf(child, speed, c_CaptionGap);
        }
        else if (child.GetName() == "Text_Handling")
        {
            PlaceLeftOf(child, handling, c_CaptionGap);
        }
    }
}

// The object moves to the anchor's x less the anchor's width and the gap, keeping its own y and z.
void CollectionMenuCtrl::PlaceLeftOf(SceneObject& object, SceneObject* anchor, float gap)
{
    RectNode* anchorRect = anchor != nullptr ? anchor->GetComponent<RectNode>() : nullptr;
    if (anchorRect == nullptr)
    {
        return;
    }
    RectNode& rect = RectNode::Of(object);
    const Vec3 own = rect.GetLocalPosition();
    // An anchor at x 200 with width 50 and gap 10 puts the object at 140. Both positions are
    // local, so the two objects need a common parent space to line up.
    const float x = anchorRect->GetLocalPosition().x - (anchorRect->GetSize().x + gap);
    rect.SetLocalPosition({x, own.y, own.z});
}

// Ownership is tested first, so the price of an owned vehicle plays no part. For the others the
// balance decides which dialog opens, and no money moves until OnCilck_BuyOK().
void CollectionMenuCtrl::OnClick_ButtonVehicle(int id)
{
    GameParam& game = GameParam::Instance(*this);
    const SaveData& save = game.GetProgress().GetSaveData();
    if (save.IsUnlockVehicle(id))
    {
        // The vehicle on the course follows the saved number on its next frame.
        game.GetProgress().ChooseVehicle(id);
        UpdateLayout();
        return;
    }
    const LevelSettingsVehicles* vehicle = game.GetVehicleSetting(id);
    if (vehicle == nullptr)
    {
        return;
    }
    // A balance equal to the price is enough: 500 in hand buys a vehicle for 500.
    if (save.m_Money >= vehicle->price)
    {
        m_BuyVehicleID = id;
        if (SceneObject* confirm = m_Settings.m_MsgConfirm.Get())
        {
            confirm->SetActive(true);
            // UpdateLayout() leaves the confirmation card out, so it is filled here for the tapped
            // vehicle, and the position flag is raised separately.
            SetupItemLayout(id, m_Settings.m_ConfirmItem.Get());
            m_isUpdateItemPosition = true;
        }
    }
    else
    {
        SetActive(m_Settings.m_MsgNoMoney, true);
    }
}

void CollectionMenuCtrl::OnCilck_BuyOK()
{
    GameParam& game = GameParam::Instance(*this);
    const LevelSettingsVehicles* vehicle = game.GetVehicleSetting(m_BuyVehicleID);
    // An id outside the ownership table would be ignored by BuyVehicle(), so the purchase and the
    // layout are both skipped. The dialog closes either way.
    if (vehicle != nullptr && m_BuyVehicleID >= 0 && m_BuyVehicleID < SaveData::c_VehicleMax)
    {
        // The money was checked when the dialog opened.
        game.GetProgress().BuyVehicle(m_BuyVehicleID, vehicle->price);
        // The purchase also chooses the vehicle, so the balance, the price, the in-use mark and
        // the equipped card are all out of date.
        UpdateLayout();
    }
    SetActive(m_Settings.m_MsgConfirm, false);
}

void CollectionMenuCtrl::OnClick_BuyCancel()
{
    SetActive(m_Settings.m_MsgConfirm, false);
}

void CollectionMenuCtrl::OnClick_NoMoneyOK()
{
    SetActive(m_Settings.m_MsgNoMoney, false);
}

void CollectionMenuCtrl::OnClick_NoMoneyAds()
{
    GameParam& game = GameParam::Instance(*this);
    // Paid as soon as the video starts, however it ends.
    if (AdsManager::Of(GetEngine()).Show(AdsManager::EnPlacementID::rewardedVideo))
    {
        game.GetProgress().Earn(m_Settings.m_AdsGetMoney);
        UpdateLayout();
    }
    // Closes even when no video started and nothing was earned. The pay does not buy the vehicle;
    // the player taps it again, and the new balance is compared with the price.
    SetActive(m_Settings.m_MsgNoMoney, false);
}

void CollectionMenuCtrl::OnClick_ReturnButton()
{
    // Only the flag is raised; this method does not hide or unload the screen itself.
    m_isEnd = true;
}

} // namespace fr
