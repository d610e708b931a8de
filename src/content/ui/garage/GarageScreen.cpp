/*
 * Builds the garage once as a template and returns that same object on later calls. The screen is
 * stacked from the top: a bar with the money, an empty window for the turning car, the display of
 * the car in use, and a scrolling grid of all cars, with the dialogs over everything. The builders
 * share no state but the controller's settings, where they leave the objects that the controller
 * works on. A car's number is its index in the list of names, and the cells, their click arguments
 * and the stored names all follow that order.
 */
#include "content/ui/garage/GarageScreen.h"

#include "content/text/GarageTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/garage/GarageDialogs.h"
#include "content/ui/garage/GarageItem.h"
#include "content/ui/garage/GaragePictures.h"
#include "content/ui/garage/GaragePreview.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/menus/CollectionMenuCtrl.h"

#include <cstdio>

namespace fr
{
namespace
{

using namespace ResultUi;

// Also the key by which Create recognises a garage built earlier, so no other template may use
// this name.
constexpr const char* c_TemplateName = "Garage";
constexpr float c_TopBarHeight = 170.0f;
constexpr float c_WindowHeight = 500.0f;
constexpr float c_EquipHeight = 190.0f;
// 170 + 500 + 190 + 30 = 890 units below the screen's top; on a screen 1920 high that leaves 1030
// for the grid, two full rows and the edge of a third.
constexpr float c_GridTop = c_TopBarHeight + c_WindowHeight + c_EquipHeight + 30.0f;
// Three columns have to fit the 1080 width: 3 * 320 for the cells, 2 * 24 between them and 2 * 24
// of padding make 1056. A wider cell or gap soon runs over the sides.
constexpr Vec2 c_CellSize{320.0f, 470.0f};
constexpr Vec2 c_CellSpacing{24.0f, 24.0f};
constexpr float c_GridPadding = 24.0f;
constexpr Color4 c_Backdrop{0.04f, 0.05f, 0.12f, 0.9f};

// A rectangle across the screen's width, its top edge top units below the screen's top.
SceneObject& AddBand(SceneObject& parent, const char* name, float top, float height)
{
    SceneObject& band = parent.CreateChild(name);
    RectNode& rect = RectNode::Of(band);
    // The anchors span the parent's width, so a width delta of 0 means the full width, while the
    // height is taken as given. With the pivot on the top edge, top 670 and height 190 cover 670
    // to 860.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return band;
}

// Filling the screen below top, less a margin at the sides and the bottom.
SceneObject& AddLower(SceneObject& parent, const char* name, float top, float margin)
{
    SceneObject& lower = parent.CreateChild(name);
    RectNode& rect = RectNode::Of(lower);
    // Anchored to all four sides, so the size is what is taken off the parent: with top 870 and
    // margin 0, a parent 1920 high gives 1050. The pivot at the bottom lets the position lift the
    // rectangle by the margin, and its top edge still lands at top.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({-2.0f * margin, -top - margin});
    rect.SetAnchoredPosition({0.0f, margin});
    return lower;
}

void AddTopBar(SceneObject& screen, CollectionMenuCtrl& ctrl)
{
    SceneObject& bar = AddBand(screen, "TopBar", 0.0f, c_TopBarHeight);
    UiImage& backing = bar.AddComponent<UiImage>();
    backing.SetColor(UiKit::c_Panel);
    backing.SetIsRaycastTarget(false);
    Button& back = AddButton(bar, "ReturnButton", {0.0f, 0.5f}, {150.0f, 0.0f}, {240.0f, 120.0f},
                             UiKit::c_White, GarageTexts::c_Back, 56.0f, UiKit::c_Ink);
    back.GetOnClick().Add(ctrl, &CollectionMenuCtrl::OnClick_ReturnButton);
    back.SetIsBackButton(true);
    // Next to BACK rather than centred, so that a balance of seven digits and its coin still fit
    // right of it.
    AddText(bar, "Title", {0.0f, 0.5f}, {490.0f, 0.0f}, {360.0f, 130.0f}, GarageTexts::c_Title, 84.0f,
            UiKit::c_AccentLight, true, Text::EnAlignment::MiddleLeft);
    // The number keeps its right edge; its coin stays a fixed gap left of it however long it is.
    CollectionMenuCtrl::Settings& settings = ctrl.GetSettings();
    settings.m_MoneyText =
        GarageItem::AddText(bar, "MoneyText", {1.0f, 0.5f}, {1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 100.0f},
                            "0", 68.0f, UiKit::c_White, Text::EnAlignment::MiddleRight, true);
    SceneObject& icon = AddCoinIcon(bar, {1.0f, 0.5f}, {-260.0f, 0.0f}, 70.0f);
    // The position now names the coin's right edge. At the initial width of 200 the number begins
    // at -240, 20 to the right of the coin's edge at -260.
    RectNode::Of(icon).SetPivot({1.0f, 0.5f});
    settings.m_MoneyIcon = &icon;
}

// The display of the car in use, under the window where it turns.
void AddEquipItem(SceneObject& screen, CollectionMenuCtrl& ctrl)
{
    // Starts where the preview window ends, at 170 + 500 = 670. The item has neither picture nor
    // price: the car itself turns just above, and it is already in use.
    SceneObject& band = AddBand(screen, "EquipBand", c_TopBarHeight + c_WindowHeight, c_EquipHeight);
    SceneObject& item =
        UiKit::CreateRect(band, "EquipItem", c_Centre, {0.0f, 0.0f}, {1020.0f, c_EquipHeight});
    UiImage& panel = item.AddComponent<UiImage>();
    panel.SetColor(UiKit::c_Panel);
    panel.SetCornerRadius(50.0f);
    panel.SetIsRaycastTarget(false);
    GarageItem::AddName(item, {0.0f, 1.0f}, {0.0f, 0.5f}, {50.0f, -62.0f}, {560.0f, 80.0f}, 64.0f,
                        UiKit::c_White, Text::EnAlignment::MiddleLeft);
    GarageItem::AddStars(item, {0.0f, 1.0f}, {0.0f, 0.5f}, {50.0f, -135.0f}, 56.0f,
                         Text::EnAlignment::MiddleLeft);
    GarageItem::AddValues(item, 50.0f, -60.0f, -132.0f, 60.0f, UiKit::c_White, UiKit::c_AccentLight);
    ctrl.GetSettings().m_EquipItem = &item;
}

// One car of the grid: the button is the item display.
SceneObject& AddCell(SceneObject& content, int vehicleNo, CollectionMenuCtrl& ctrl)
{
    char name[32];
    // Two digits, so vehicle 7 becomes "ButtonVehicle07".
    std::snprintf(name, sizeof(name), "ButtonVehicle%02d", vehicleNo);
    Button& button =
        UiKit::AddButton(content, name, c_Centre, {0.0f, 0.0f}, c_CellSize, GarageItem::c_Card, 40.0f);
    // The number is bound to the click, so one handler serves the whole grid.
    button.GetOnClick().Add(ctrl, &CollectionMenuCtrl::OnClick_ButtonVehicle, vehicleNo);
    SceneObject& cell = button.GetObject();

    // The car in use: an outline under everything else and a tag over the picture.
    UiImage& outline =
        AddPanel(cell, "Mark_InUse", c_Centre, {0.0f, 0.0f}, c_CellSize, UiKit::c_Accent, 40.0f);
    // 20 smaller both ways, which leaves 10 of the accent colour showing on each side. It is a
    // child of the outline, so both show and hide together, and it has the card's colour because
    // it covers the button's own face.
    AddPanel(outline.GetObject(), "Inside", c_Centre, {0.0f, 0.0f}, c_CellSize - Vec2{20.0f},
             GarageItem::c_Card, 32.0f);
    // The same 300 by 200 as the picture files, one pixel to a reference unit.
    GarageItem::AddPicture(cell, c_Top, {0.0f, -120.0f}, {300.0f, 200.0f});
    GarageItem::AddName(cell, c_Top, c_Centre, {0.0f, -245.0f}, {300.0f, 50.0f}, 36.0f, UiKit::c_Ink,
                        Text::EnAlignment::MiddleCenter);
    GarageItem::AddStars(cell, c_Top, c_Centre, {0.0f, -292.0f}, 40.0f, Text::EnAlignment::MiddleCenter);
    GarageItem::AddValues(cell, 40.0f, -340.0f, -385.0f, 40.0f, UiKit::c_Ink, GarageItem::c_Caption);
    GarageItem::AddPrice(cell, c_Bottom, {0.0f, 38.0f}, 42.0f);
    // Shares the price's spot, 38 above the bottom edge, so the two are legible only while one of
    // them is hidden.
    GarageItem::AddText(cell, "Text_Own", c_Bottom, c_Centre, {0.0f, 38.0f}, {300.0f, 56.0f},
                        Localised(cell, GarageTexts::c_Owned), LocalisedSize(cell, 40.0f),
                        GarageItem::c_Owned, Text::EnAlignment::MiddleCenter, false);
    UiImage& tag =
        AddPanel(cell, "Mark_InUse", {0.0f, 1.0f}, {88.0f, -34.0f}, {160.0f, 52.0f}, UiKit::c_Accent, 26.0f);
    // The tag has the same object name as the outline, so both markers are found under one name;
    // renaming either would split them.
    UiKit::AddLabel(tag.GetObject(), "Label", Localised(cell, GarageTexts::c_InUse),
                    LocalisedSize(cell, 32.0f), UiKit::c_White, Text::EnAlignment::MiddleCenter, false);
    return cell;
}

void AddGrid(SceneObject& screen, CollectionMenuCtrl& ctrl)
{
    // Begins 20 above the grid, at 870, and is added before the scroll view so that it lies behind
    // the cars.
    SceneObject& backdrop = AddLower(screen, "GridBackdrop", c_GridTop - 20.0f, 0.0f);
    UiImage& shade = backdrop.AddComponent<UiImage>();
    shade.SetColor(c_Backdrop);
    shade.SetIsRaycastTarget(false);

    SceneObject& scroll = AddLower(screen, "VehicleScroll", c_GridTop, 0.0f);
    ScrollView& view = scroll.AddComponent<ScrollView>();
    view.SetIsHorizontal(false);
    view.SetIsVertical(true);
    SceneObject& viewportObject = scroll.CreateChild("Viewport");
    RectNode& viewport = RectNode::Of(viewportObject);
    viewport.SetFill();
    // Cuts off the rows that are scrolled beyond the viewport; without it they would be drawn over
    // the displays above.
    viewportObject.AddComponent<RectMask>();
    // Invisible, but it catches drags that start between the cars.
    viewportObject.AddComponent<UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    SceneObject& contentObject = viewportObject.CreateChild("Content");
    RectNode& content = RectNode::Of(contentObject);
    // Hung from the viewport's top edge with the pivot there too, so that the content grows
    // downwards and the first row stays at the top. The height of 0 set below is only a start: the
    // fitter supplies the real one.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    GridLayoutGroup& grid = contentObject.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(c_CellSize);
    grid.SetSpacing(c_CellSpacing);
    grid.SetConstraint(GridLayoutGroup::EnConstraint::FixedColumnCount, 3);
    grid.SetPadding({c_GridPadding, c_GridPadding, c_GridPadding, c_GridPadding});
    grid.SetChildAlignment(LayoutGroup::EnAlignment::UpperCenter);
    // Takes the height from the grid, which gives the view its scrolling range. 24 cars make 8
    // rows: 8 * 470 + 7 * 24 + 2 * 24 = 3976.
    contentObject.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::EnFit::PreferredSize);
    view.SetViewport(&viewport);
    view.SetContent(&content);

    CollectionMenuCtrl::Settings& settings = ctrl.GetSettings();
    // Counts the names rather than a number of its own, so m_Items and m_VehicleNames stay equally
    // long and share their indices.
    for (int i = 0; i < static_cast<int>(GarageTexts::c_VehicleNames.size()); ++i)
    {
        settings.m_Items.emplace_back(&AddCell(contentObject, i, ctrl));
    }
}

} // namespace

// The result is const because it is the shared template, not a garage for one caller to change.
const SceneObject& GarageScreen::Create(SceneManager& scenes)
{
    if (const SceneObject* built = scenes.Templates().FindObject(c_TemplateName, true))
    {
        return *built;
    }
    SceneObject& garage = scenes.Templates().CreateObject(c_TemplateName);
    UiKit::AddScreenCanvas(garage, c_SortOrder);
    CollectionMenuCtrl& ctrl = garage.AddComponent<CollectionMenuCtrl>();
    CollectionMenuCtrl::Settings& settings = ctrl.GetSettings();
    // Has to come before CreateNoMoney, which formats this amount into its texts.
    settings.m_AdsGetMoney = c_AdsGetMoney;
    // A function rather than the sprites themselves, so that building the template reads no
    // picture files; Load runs when the function is called.
    settings.m_ItemSprites = []() -> const std::vector<Sprite>&
    {
        return GaragePictures::Load();
    };
    // Pushed in list order, since the index is the vehicle number.
    for (const LocalisedText& name : GarageTexts::c_VehicleNames)
    {
        settings.m_VehicleNames.push_back(Localised(garage, name));
    }

    SceneObject& screen = garage.CreateChild("GarageScreen");
    RectNode::Of(screen).SetFill();
    AddTopBar(screen, ctrl);
    // Nothing is drawn over the window: the car turns there in the world behind the screen.
    SceneObject& window = AddBand(screen, "PreviewWindow", c_TopBarHeight, c_WindowHeight);
    // Sits on the garage's root, so the car in the world appears and vanishes with the garage. It
    // gets only the window's rectangle, from which it works out the car's place and size.
    garage.AddComponent<GaragePreview>(&RectNode::Of(window));
    AddEquipItem(screen, ctrl);
    AddGrid(screen, ctrl);
    // The dialogs come last, so that they are drawn over the bar, the car's display and the grid.
    GarageDialogs::CreateConfirm(screen, ctrl);
    GarageDialogs::CreateNoMoney(screen, ctrl);
    return garage;
}

} // namespace fr
