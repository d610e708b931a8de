/*
 * Builds the garage's buy confirmation and its not-enough-money notice as children of the garage
 * screen, both inactive at first. Each dialog is a shade with a card on it: the dialog object goes
 * into the controller's settings, so that it can be shown and hidden as a whole, and the contents
 * go on the card. The buttons call handlers of that same controller. CreateNoMoney writes the
 * reward amount into its texts while it builds, so that setting has to be filled in beforehand.
 */
#include "content/ui/garage/GarageDialogs.h"

#include "content/text/GarageTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/garage/GarageItem.h"
#include "content/ui/result/ResultUi.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"
#include "game/menus/CollectionMenuCtrl.h"

namespace fr
{
namespace
{

using namespace ResultUi;

// A closed dialog: a shade over the whole garage that keeps taps off it, and a card.
SceneObject& AddDialog(SceneObject& screen, const char* name, Vec2 cardSize, SceneObject*& card)
{
    SceneObject& dialog = screen.CreateChild(name);
    RectNode::Of(dialog).SetFill();
    dialog.SetActive(false);
    // Added before the card, since later siblings are drawn over earlier ones; the other way round
    // the shade would dim the card too.
    AddShade(dialog, "Shade", c_Dim);
    // The card goes back through the reference because the return value is the dialog around it:
    // callers switch the one and fill the other.
    card = &AddPanel(dialog, "Card", c_Centre, {0.0f, 0.0f}, cardSize, c_Card, 70.0f).GetObject();
    return dialog;
}

// Returns the button so that the caller can go on to mark it, as the dismissing ones are with
// SetIsBackButton. Two buttons 390 wide, placed at -215 and 215, stand 430 apart, which leaves 40
// between them.
Button& AddDialogButton(SceneObject& card, const char* name, Vec2 position, Vec2 size, const Color4& color,
                        const LocalisedText& label, const Color4& textColor, CollectionMenuCtrl& ctrl,
                        void (CollectionMenuCtrl::*handler)())
{
    Button& button = AddButton(card, name, c_Bottom, position, size, color, label, 70.0f, textColor);
    button.GetOnClick().Add(ctrl, handler);
    return button;
}

} // namespace

void GarageDialogs::CreateConfirm(SceneObject& screen, CollectionMenuCtrl& ctrl)
{
    CollectionMenuCtrl::Settings& settings = ctrl.GetSettings();
    SceneObject* card = nullptr;
    settings.m_MsgConfirm = &AddDialog(screen, "MsgConfirm", {940.0f, 1300.0f}, card);
    AddText(*card, "Title", c_Top, {0.0f, -100.0f}, {860.0f, 110.0f}, GarageTexts::c_BuyTitle, 76.0f,
            UiKit::c_Ink, false);

    SceneObject& item = UiKit::CreateRect(*card, "ConfirmItem", c_Top, {0.0f, -510.0f}, {860.0f, 660.0f});
    settings.m_ConfirmItem = &item;
    AddPanel(item, "Backdrop", c_Centre, {0.0f, 0.0f}, {860.0f, 660.0f}, Color4::FromHex(0xe6e9f2), 50.0f);
    // 480 by 320 is 1.6 times the 300 by 200 of the garage pictures, so the car keeps its
    // proportions.
    GarageItem::AddPicture(item, c_Top, {0.0f, -200.0f}, {480.0f, 320.0f});
    GarageItem::AddName(item, c_Top, c_Centre, {0.0f, -400.0f}, {800.0f, 80.0f}, 64.0f, UiKit::c_Ink,
                        Text::EnAlignment::MiddleCenter);
    GarageItem::AddStars(item, {0.0f, 1.0f}, {0.0f, 0.5f}, {50.0f, -500.0f}, 64.0f,
                         Text::EnAlignment::MiddleLeft);
    GarageItem::AddValues(item, 50.0f, -495.0f, -575.0f, 60.0f, UiKit::c_Ink, GarageItem::c_Caption);
    GarageItem::AddPrice(item, {0.0f, 1.0f}, {230.0f, -590.0f}, 64.0f);

    // The player's money under the car, its coin kept to the left of the number.
    AddText(*card, "YourMoney", c_Bottom, {0.0f, 405.0f}, {860.0f, 70.0f}, GarageTexts::c_YourMoney, 48.0f,
            GarageItem::c_Caption, false);
    // The number grows to the left from a fixed right edge; the coin is placed from its left edge.
    Text& money =
        GarageItem::AddText(*card, "ConfirmMoney", c_Bottom, {1.0f, 0.5f}, {120.0f, 318.0f}, {300.0f, 90.0f},
                            "0", 72.0f, UiKit::c_Ink, Text::EnAlignment::MiddleRight, true);
    settings.m_ConfirmMoneyText = money;
    SceneObject& icon = AddCoinIcon(*card, c_Bottom, {-80.0f, 318.0f}, 70.0f);
    // With the pivot on its right edge, the coin's position says where it ends, so its own width
    // plays no part in the gap to the number.
    RectNode::Of(icon).SetPivot({1.0f, 0.5f});
    settings.m_ConfirmMoneyIcon = &icon;

    // The refusing button carries the back mark, not the buying one.
    AddDialogButton(*card, "BuyCancel", {-215.0f, 130.0f}, {390.0f, 150.0f}, c_Grey, GarageTexts::c_BuyCancel,
                    UiKit::c_Ink, ctrl, &CollectionMenuCtrl::OnClick_BuyCancel)
        .SetIsBackButton(true);
    AddDialogButton(*card, "BuyOK", {215.0f, 130.0f}, {390.0f, 150.0f}, UiKit::c_Accent, GarageTexts::c_BuyOK,
                    UiKit::c_White, ctrl, &CollectionMenuCtrl::OnCilck_BuyOK);
}

void GarageDialogs::CreateNoMoney(SceneObject& screen, CollectionMenuCtrl& ctrl)
{
    CollectionMenuCtrl::Settings& settings = ctrl.GetSettings();
    SceneObject* card = nullptr;
    settings.m_MsgNoMoney = &AddDialog(screen, "MsgNoMoney", {920.0f, 880.0f}, card);
    AddText(*card, "Title", c_Top, {0.0f, -110.0f}, {860.0f, 110.0f}, GarageTexts::c_NoMoneyTitle, 76.0f,
            c_Red, false);
    AddCoinIcon(*card, c_Top, {0.0f, -270.0f}, 150.0f);
    const LocalisedText& body = GarageTexts::c_NoMoneyBody;
    // The language and the amount are settled here, once: changing m_AdsGetMoney after this leaves
    // the text as it is.
    AddText(*card, "Body", c_Top, {0.0f, -450.0f}, {860.0f, 170.0f},
            Format(Localised(*card, body), settings.m_AdsGetMoney), LocalisedSize(*card, 58.0f),
            Color4::FromHex(0x4a4f63), false);
    // Built without AddDialogButton, which takes a fixed LocalisedText, because this label needs
    // the amount formatted into it.
    Button& video =
        UiKit::AddButton(*card, "NoMoneyAds", c_Bottom, {-215.0f, 130.0f}, {390.0f, 150.0f}, UiKit::c_Go);
    video.GetOnClick().Add(ctrl, &CollectionMenuCtrl::OnClick_NoMoneyAds);
    UiKit::AddLabel(video.GetObject(), "Label",
                    Format(Localised(*card, GarageTexts::c_NoMoneyAds), settings.m_AdsGetMoney), 70.0f,
                    UiKit::c_White, Text::EnAlignment::MiddleCenter, false);
    AddDialogButton(*card, "NoMoneyOK", {215.0f, 130.0f}, {390.0f, 150.0f}, c_Grey, GarageTexts::c_NoMoneyOK,
                    UiKit::c_Ink, ctrl, &CollectionMenuCtrl::OnClick_NoMoneyOK)
        .SetIsBackButton(true);
}

} // namespace fr
