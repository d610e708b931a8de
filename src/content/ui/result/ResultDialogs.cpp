/*
 * Builds the review request and the loot box as scene objects, binds their buttons to the menu
 * components and hands the roots to ResultSceneCtrl through its settings; both start switched off.
 * The loot box holds two pages under one canvas, the question and the opening. Its prizes are not
 * part of the scene: they are templates in the scene manager's store, built by the first call and
 * found by name in later ones. The two pools given to LootBoxCtrl point at those templates, so the
 * names used to build and to find them have to agree.
 */
#include "content/ui/result/ResultDialogs.h"

#include "content/text/GarageTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/garage/GaragePictures.h"
#include "content/ui/result/ResultTexts.h"
#include "content/ui/result/ResultUi.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameParam.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/menus/LootBoxItemCtrlMoney.h"
#include "game/menus/LootBoxItemCtrlVehicle.h"
#include "game/menus/RequestReviewMenuControl.h"
#include "game/menus/ResultSceneCtrl.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace fr
{
namespace
{

using namespace ResultUi;

// One row of a prize table. CreateLootBox passes weight and limit on to the controller's pool and
// uses value to build or find the template.
struct Prize
{
    int value; // money, or the vehicle's number
    // Each table adds up to 100 (30 + 25 + 20 + 12 + 8 + 5 for the cars), so a weight reads as a
    // percentage of the full pool. Changing one row shifts the share of the others.
    int weight;
    // How often the prize can be won; 0, as on the money rows, means without limit.
    int limit;
};

// Cars, rarer ones less likely; each can be won once.
constexpr Prize c_VehiclePrizes[] = {{9, 30, 1},  {11, 25, 1}, {13, 20, 1},
                                     {16, 12, 1}, {19, 8, 1},  {22, 5, 1}};
// Money, always available.
constexpr Prize c_MoneyPrizes[] = {{200, 50, 0}, {500, 30, 0}, {1000, 15, 0}, {3000, 5, 0}};

// The key under which the prize holder is both created and looked up in the template store; a
// mismatch would build the prizes again for every result screen.
constexpr const char* c_PrizesName = "ResultPrizes";
constexpr Color4 c_ChestWood = Color4::FromHex(0x9a5324);
constexpr Color4 c_ChestDark = Color4::FromHex(0x6b3512);

// An empty rectangle stretched over its parent, used as a page whose content is switched on and
// off as one.
SceneObject& AddFill(SceneObject& parent, std::string name)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    RectNode::Of(object).SetFill();
    return object;
}

// A treasure chest centred on parent; its lid is the child "Lid".
SceneObject& AddChest(SceneObject& parent, Vec2 position, float scale)
{
    SceneObject& chest = AddGroup(parent, "Chest", c_Centre, position, Vec2(440.0f) * scale);
    // The glow rests at a hundredth of its size, about 8 of 760 units, which is also the first key
    // of its track in CreateOpening. The chest of the ask menu has no Animator, so there it stays
    // that small.
    AddPanel(chest, "Glow", c_Centre, {0.0f, 40.0f * scale}, Vec2(760.0f) * scale, {1.0f, 0.85f, 0.3f, 0.55f},
             380.0f * scale)
        .GetObject()
        .GetNode()
        .SetLocalScale(Vec3(0.01f));
    UiImage& body = AddPanel(chest, "Body", c_Centre, {0.0f, -60.0f * scale}, Vec2(420.0f, 250.0f) * scale,
                             c_ChestWood, 26.0f * scale);
    AddPanel(body.GetObject(), "Band", c_Centre, {0.0f, 0.0f}, Vec2(420.0f, 40.0f) * scale, c_Gold,
             6.0f * scale);
    AddPanel(body.GetObject(), "Lock", c_Centre, {0.0f, 40.0f * scale}, Vec2(80.0f, 100.0f) * scale, c_Gold,
             18.0f * scale);
    // The opening animates this panel by the name "Lid", as it does "Glow", so renaming either
    // here means changing the tracks too. The band is a child of the lid and flies off with it.
    UiImage& lid = AddPanel(chest, "Lid", c_Centre, {0.0f, 120.0f * scale}, Vec2(450.0f, 130.0f) * scale,
                            c_ChestDark, 40.0f * scale);
    AddPanel(lid.GetObject(), "Band", c_Centre, {0.0f, 0.0f}, Vec2(450.0f, 34.0f) * scale, c_Gold,
             6.0f * scale);
    return chest;
}

// The opening on layer 0: the chest shakes, the lid flies up, a glow swells behind it.
std::shared_ptr<AnimatorController> CreateOpening(Vec3 lidPosition)
{
    // The keys below are fixed times, the last at 1.6 s, equal to c_OpeningSeconds. Changing that
    // constant alone would cut the glow short or leave a still tail before the prize.
    auto clip = std::make_shared<AnimationClip>("Open", ResultDialogs::c_OpeningSeconds, false);
    // The empty path is the object carrying the Animator, the chest itself. The swings grow from 7
    // to 10 degrees and are back at zero by 0.7 s, just before the lid lifts at 0.75 s.
    clip->AddTrack("", AnimationClip::EnProperty::LocalEulerAngles,
                   {{0.0f, Vec3(0.0f)},
                    {0.1f, {0.0f, 0.0f, -7.0f}},
                    {0.2f, {0.0f, 0.0f, 7.0f}},
                    {0.3f, {0.0f, 0.0f, -8.0f}},
                    {0.4f, {0.0f, 0.0f, 8.0f}},
                    {0.5f, {0.0f, 0.0f, -10.0f}},
                    {0.6f, {0.0f, 0.0f, 10.0f}},
                    {0.7f, Vec3(0.0f)}});
    // The chest stretches tall and narrow up to 0.7 s, as if under pressure, squashes wide as the
    // lid leaves, and is back in shape at 1.0 s.
    clip->AddTrack("", AnimationClip::EnProperty::LocalScale,
                   {{0.0f, Vec3(1.0f)},
                    {0.7f, Vec3(0.92f, 1.06f, 1.0f)},
                    {0.85f, Vec3(1.08f, 0.94f, 1.0f)},
                    {1.0f, Vec3(1.0f)}});
    // The keys are positions, not offsets, so the lid's resting place must come from the caller or
    // it would jump at the first key. At scale 1.1 it rests at y = 120 * 1.1 = 132 and ends at 132
    // + 230 = 362, 40 units to the right.
    clip->AddTrack("Lid", AnimationClip::EnProperty::LocalPosition,
                   {{0.75f, lidPosition}, {1.05f, lidPosition + Vec3(40.0f, 230.0f, 0.0f)}});
    clip->AddTrack("Lid", AnimationClip::EnProperty::LocalEulerAngles,
                   {{0.75f, Vec3(0.0f)}, {1.05f, {0.0f, 0.0f, -28.0f}}});
    // Stays tiny until the lid is moving, overshoots to 1.3 and settles at 1.1 as the clip ends.
    clip->AddTrack("Glow", AnimationClip::EnProperty::LocalScale,
                   {{0.0f, Vec3(0.01f)}, {0.8f, Vec3(0.01f)}, {1.25f, Vec3(1.3f)}, {1.6f, Vec3(1.1f)}});
    auto controller = std::make_shared<AnimatorController>();
    const int layer = controller->AddLayer("Base Layer");
    controller->AddState(layer, "Open", clip);
    return controller;
}

// The frame shared by both kinds of prize. It returns the full-size root, which gets the prize
// component, and sets card to the panel, where the caller puts the content. The closing hint hangs
// on the root, so it sits at the bottom of the screen and not on the card.
SceneObject& CreatePrizeCard(SceneObject& holder, const std::string& name, SceneObject*& card)
{
    SceneObject& prize = holder.CreateChild(name);
    RectNode::Of(prize).SetFill();
    UiImage& panel = AddPanel(prize, "Card", c_Centre, {0.0f, -250.0f}, {860.0f, 720.0f}, c_Card, 70.0f);
    card = &panel.GetObject();
    AddText(prize, "TapToClose", c_Bottom, {0.0f, 170.0f}, {1000.0f, 100.0f}, ResultTexts::c_TapToClose,
            60.0f, UiKit::c_White);
    return prize;
}

// Template for one amount. The amount is part of the object's name, for example "PrizeMoney200",
// because CreateLootBox finds it again by that name; two rows with the same amount would clash.
SceneObject& CreateMoneyPrize(SceneObject& holder, int money)
{
    SceneObject* card = nullptr;
    SceneObject& prize = CreatePrizeCard(holder, "PrizeMoney" + std::to_string(money), card);
    AddText(*card, "YouGot", c_Top, {0.0f, -100.0f}, {800.0f, 130.0f}, ResultTexts::c_YouGot, 100.0f,
            UiKit::c_Accent, false);
    AddCoinIcon(*card, c_Centre, {0.0f, 40.0f}, 200.0f);
    AddText(*card, "Amount", c_Centre, {0.0f, -190.0f}, {800.0f, 170.0f}, "+" + std::to_string(money), 160.0f,
            UiKit::c_Ink, false);
    // The component gets the same number as the label, so what is shown and what the prize stands
    // for come from one value.
    prize.AddComponent<LootBoxItemCtrlMoney>(money);
    return prize;
}

// Template for one car. Name and stars are fixed when it is built, while the picture waits for the
// first copy. A number without a record or a name still gives a usable card.
SceneObject& CreateVehiclePrize(SceneObject& holder, int vehicleNo)
{
    SceneObject* card = nullptr;
    SceneObject& prize = CreatePrizeCard(holder, "PrizeVehicle" + std::to_string(vehicleNo), card);
    const LevelSettingsVehicles* record =
        GameParam::Instance(holder.GetManager().GetEngine()).GetVehicleSetting(vehicleNo);
    // A car without a record counts as rarity 1, and other values are held to 1..3, so the row
    // below shows at least one star and at most three.
    const int rarity = record != nullptr ? std::clamp(record->rarity, 1, 3) : 1;
    AddText(*card, "NewCar", c_Top, {0.0f, -100.0f}, {800.0f, 130.0f}, ResultTexts::c_NewCar, 100.0f,
            UiKit::c_Accent, false);
    // The car as the garage shows it: its model drawn in its paint, and its name.
    SceneObject& picture = UiKit::CreateRect(*card, "Picture", c_Centre, {0.0f, 75.0f},
                                             Vec2(GaragePictures::c_Width, GaragePictures::c_Height) * 1.8f);
    UiImage& image = picture.AddComponent<UiImage>();
    // The picture is decoration only and must not catch the taps meant for what lies around or
    // behind it.
    image.SetIsRaycastTarget(false);
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // The pictures are read when a prize is first shown, not with every result screen.
    holder.GetManager().BuildOnFirstCopy(
        picture,
        [vehicleNo](SceneObject& shown)
        {
            // This runs after CreateVehiclePrize has returned, which is why vehicleNo is captured
            // by value. The range is checked before the cast, since a negative number would turn
            // into a huge index.
            const std::vector<Sprite>& pictures = GaragePictures::Load();
            if (vehicleNo >= 0 && vehicleNo < static_cast<int>(pictures.size()) &&
                pictures[static_cast<std::size_t>(vehicleNo)].IsValid())
            {
                shown.GetComponent<UiImage>()->SetSprite(pictures[static_cast<std::size_t>(vehicleNo)]);
            }
            else
            {
                // No picture (its file is missing, and logged): the name alone says which car it is.
                shown.SetActive(false);
            }
        });
    // Outside the name table the line is left out rather than reading past its end.
    if (vehicleNo >= 0 && vehicleNo < static_cast<int>(GarageTexts::c_VehicleNames.size()))
    {
        AddText(*card, "CarName", c_Centre, {0.0f, -128.0f}, {800.0f, 80.0f},
                GarageTexts::c_VehicleNames[static_cast<std::size_t>(vehicleNo)], 64.0f, UiKit::c_Ink, false);
    }
    std::string stars;
    for (int i = 0; i < rarity; ++i)
    {
        stars += "★";
    }
    AddText(*card, "Rarity", c_Centre, {0.0f, -203.0f}, {800.0f, 90.0f}, stars, 80.0f, c_Gold, false);
    AddText(*card, "InGarage", c_Bottom, {0.0f, 75.0f}, {800.0f, 90.0f}, ResultTexts::c_InGarage, 56.0f,
            UiKit::c_Ink, false);
    prize.AddComponent<LootBoxItemCtrlVehicle>(vehicleNo);
    return prize;
}

} // namespace

// Only the dialog is switched off; its canvas stays active, so activating the object given to ctrl
// is enough to show it.
void ResultDialogs::CreateReview(Scene& scene, ResultSceneCtrl& ctrl)
{
    SceneObject& canvas = scene.CreateObject("ReviewCanvas");
    UiKit::AddScreenCanvas(canvas, c_ReviewSortOrder);
    SceneObject& dialog = AddFill(canvas, "RequestReview");
    dialog.SetActive(false);
    RequestReviewMenuControl& review = dialog.AddComponent<RequestReviewMenuControl>();
    ctrl.GetSettings().m_RequestPreview = dialog;

    AddShade(dialog, "Shade", c_Dim);
    UiImage& card = AddPanel(dialog, "Card", c_Centre, {0.0f, 0.0f}, {920.0f, 1000.0f}, c_Card, 70.0f);
    SceneObject& root = card.GetObject();
    AddText(root, "Stars", c_Top, {0.0f, -120.0f}, {800.0f, 130.0f}, std::string("★★★★★"), 110.0f, c_Gold,
            false);
    AddText(root, "Title", c_Top, {0.0f, -250.0f}, {860.0f, 110.0f}, ResultTexts::c_ReviewTitle, 80.0f,
            UiKit::c_Ink, false);
    AddText(root, "Body", c_Top, {0.0f, -410.0f}, {860.0f, 180.0f}, ResultTexts::c_ReviewBody, 56.0f,
            Color4::FromHex(0x4a4f63), false);
    AddButton(root, "GotoReview", c_Bottom, {0.0f, 330.0f}, {720.0f, 170.0f}, UiKit::c_Accent,
              ResultTexts::c_GotoReview, 76.0f, UiKit::c_White)
        .GetOnClick()
        .Add(review, &RequestReviewMenuControl::OnClick_GotoReview);
    // Back answers the review request as "Later".
    Button& later = AddButton(root, "Later", c_Bottom, {-185.0f, 130.0f}, {350.0f, 130.0f}, c_Grey,
                              ResultTexts::c_Later, 56.0f, UiKit::c_Ink);
    later.GetOnClick().Add(review, &RequestReviewMenuControl::OnClick_Later);
    later.SetIsBackButton(true);
    AddButton(root, "NoThanks", c_Bottom, {185.0f, 130.0f}, {350.0f, 130.0f}, c_Grey, ResultTexts::c_NoThanks,
              48.0f, UiKit::c_Ink)
        .GetOnClick()
        .Add(review, &RequestReviewMenuControl::OnClick_NoThanks);
}

// The menu root, canvas included, is off until activated. Under it the ask page is on and the
// reward page off, so the menu opens with the question.
void ResultDialogs::CreateLootBox(Scene& scene, SceneManager& scenes, ResultSceneCtrl& ctrl)
{
    SceneObject& menu = scene.CreateObject("LootBox");
    menu.SetActive(false);
    UiKit::AddScreenCanvas(menu, c_LootBoxSortOrder);
    LootBoxCtrl& lootBox = menu.AddComponent<LootBoxCtrl>();
    LootBoxCtrl::Settings& settings = lootBox.GetSettings();
    ctrl.GetSettings().m_LootBox = menu;
    AddShade(menu, "Shade", {0.02f, 0.02f, 0.08f, 0.86f});

    SceneObject& ask = AddFill(menu, "AskMenu");
    settings.m_AskMenu = ask;
    AddText(ask, "Title", c_Top, {0.0f, -430.0f}, {1040.0f, 200.0f}, ResultTexts::c_LootTitle, 118.0f,
            c_Gold);
    AddChest(ask, {0.0f, 140.0f}, 1.0f);
    AddText(ask, "Body", c_Centre, {0.0f, -200.0f}, {1000.0f, 100.0f}, ResultTexts::c_LootBody, 64.0f,
            UiKit::c_White);
    Button& open = AddButton(ask, "RewardButton", c_Bottom, {0.0f, 560.0f}, {760.0f, 200.0f}, UiKit::c_Go,
                             ResultTexts::c_LootOpen, 100.0f, UiKit::c_White);
    // Opening and cancelling are both left to LootBoxCtrl; nothing here switches from one page to
    // the other.
    open.GetOnClick().Add(lootBox, &LootBoxCtrl::OnClick_RewardButton);
    Button& cancel = AddButton(ask, "CancelButton", c_Bottom, {0.0f, 330.0f}, {460.0f, 140.0f}, c_Grey,
                               ResultTexts::c_LootCancel, 60.0f, UiKit::c_Ink);
    cancel.GetOnClick().Add(lootBox, &LootBoxCtrl::OnClick_CancelButton);
    cancel.SetIsBackButton(true);

    SceneObject& reward = AddFill(menu, "RewardMenu");
    reward.SetActive(false);
    settings.m_RewardMenu = reward;
    SceneObject& chest = AddChest(reward, {0.0f, 420.0f}, 1.1f);
    // AddChest always creates a "Lid" child, so the result of FindChild is used unchecked. The
    // position is read from the built chest and therefore already includes its scale of 1.1.
    settings.m_RewardAnim =
        chest.AddComponent<Animator>(CreateOpening(chest.FindChild("Lid")->GetNode().GetLocalPosition()));

    // The prizes refer to neither this scene nor ctrl, so one set can serve every later result
    // screen.
    SceneObject* prizes = scenes.Templates().FindObject(c_PrizesName, true);
    // Decided once for both loops: a fresh holder gets all cars and amounts in this call, so an
    // existing one already has them.
    const bool isNew = prizes == nullptr;
    if (isNew)
    {
        prizes = &scenes.Templates().CreateObject(c_PrizesName);
    }
    for (const Prize& prize : c_VehiclePrizes)
    {
        const SceneObject* item = isNew ? &CreateVehiclePrize(*prizes, prize.value)
                                        : prizes->FindChild("PrizeVehicle" + std::to_string(prize.value));
        // The order is weight, limit, template. The template belongs to the store; the pool only
        // points at it.
        settings.m_ItemParamList.push_back({prize.weight, prize.limit, item});
    }
    for (const Prize& prize : c_MoneyPrizes)
    {
        const SceneObject* item = isNew ? &CreateMoneyPrize(*prizes, prize.value)
                                        : prizes->FindChild("PrizeMoney" + std::to_string(prize.value));
        // The second pool, kept apart from the cars because it takes over when they are used up.
        settings.m_ItemParamList2nd.push_back({prize.weight, prize.limit, item});
    }
}

} // namespace fr
