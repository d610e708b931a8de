/*
 * Builds the whole menu under one canvas and returns pointers to the widgets that tests steer or
 * measure. The scene holds the widgets and the returned struct only refers to them, so it must not
 * be used after those objects are gone.
 */
#include "SampleMenu.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace fr
{
namespace
{

// Both anchors sit at one point of the parent, so the size delta is the widget's full size and the
// position is an offset from that point. Anchor {0.5, 1} with position {0, -110} means 110 units
// below the middle of the top edge.
RectNode& Place(Component& widget, Vec2 anchor, Vec2 position, Vec2 size)
{
    RectNode& rect = RectNode::Of(widget.GetObject());
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

} // namespace

SampleMenu SampleMenu::Build(SceneManager& scenes)
{
    SampleMenu menu;

    SceneObject& root = scenes.CreateObject("Canvas");
    UiFactory::AddCanvas(root);
    RectNode::Of(UiFactory::CreateImage(root, "Background", Night).GetObject()).SetFill();

    Text& title = UiFactory::CreateText(root, "Title", "FINGERTIP RALLY", 96, Accent);
    title.SetIsBold(true);
    title.SetAlignment(Text::EnAlignment::MiddleCenter);
    Place(title, {0.5f, 1}, {0, -110}, {1000, 130});
    Text& subtitle =
        UiFactory::CreateText(root, "Subtitle", "ステージ選択 ★ 全1000ステージ", 56, {1, 1, 1, 1});
    subtitle.SetAlignment(Text::EnAlignment::MiddleCenter);
    Place(subtitle, {0.5f, 1}, {0, -220}, {1000, 80});

    const char* labels[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    Selectable::ColorBlock colors;
    colors.highlighted = Highlighted;
    colors.pressed = Pressed;
    colors.disabled = Color4(0.55f, 0.55f, 0.6f, 0.6f);
    for (int i = 0; i < 4; ++i)
    {
        Button& button = UiFactory::CreateButton(root, labels[i], labels[i], {470, 110});
        button.SetColors(colors);
        // Two columns, with integer division giving the row: button 0 goes to (-250, -340) and
        // button 3 to (250, -480).
        Place(button, {0.5f, 1}, {i % 2 == 0 ? -250.0f : 250.0f, -340.0f - static_cast<float>(i / 2) * 140},
              {470, 110});
        menu.states.push_back(&button);
    }
    // Only the disabled state is set here; the highlighted and pressed looks appear once a caller
    // supplies the input.
    menu.states[3]->SetIsInteractable(false);

    menu.list = &UiFactory::CreateScrollView(root, "Stages");
    Place(*menu.list, {0.5f, 0.5f}, {-40, -180}, {860, 860});
    // Fourteen rows of 110 units come to 1540, more than the view's 860, so the list has something
    // to scroll.
    for (int stage = 1; stage <= 14; ++stage)
    {
        // The remainder picks the stars: stage 1 gets one, stage 2 a hollow one and stage 3 three.
        const std::string stars = stage % 3 == 0 ? "  ★★★" : (stage % 3 == 1 ? "  ★" : "  ☆");
        Button& row =
            UiFactory::CreateButton(menu.list->GetContent()->GetObject(), "Stage",
                                    "STAGE " + std::to_string(stage) + " ステージ" + stars, {800, 110});
        // Needs a child named "Text" that carries a Text component, since both lookups are
        // dereferenced at once.
        row.GetObject().FindChild("Text")->GetComponent<Text>()->SetAlignment(Text::EnAlignment::MiddleLeft);
        RectNode::Of(row.GetObject().GetChild(0)).SetSizeDelta({-60, 0});
        row.SetIsInteractable(stage <= 9);
        row.SetColors(colors);
    }
    Scrollbar& bar = UiFactory::CreateScrollbar(root, "Stage Bar", Scrollbar::EnDirection::BottomToTop);
    // Shares the list's height and vertical position. The list ends at -40 + 430 = 390 and the bar
    // starts at 430 - 20 = 410.
    Place(bar, {0.5f, 0.5f}, {430, -180}, {40, 860});
    menu.list->SetVerticalScrollbar(&bar);

    Text& arrows = UiFactory::CreateText(root, "Pager", "←  1 / 10  →", 60, {1, 1, 1, 1});
    arrows.SetAlignment(Text::EnAlignment::MiddleCenter);
    Place(arrows, {0.5f, 0}, {0, 190}, {700, 90});
    menu.steering = &UiFactory::CreateScrollbar(root, "Steering");
    Place(*menu.steering, {0.5f, 0}, {0, 90}, {800, 60});
    // The handle takes 18% of the bar and starts at 0.7 of the remaining 82%, about 57% along.
    menu.steering->SetSize(0.18f);
    menu.steering->SetValue(0.7f);
    return menu;
}

} // namespace fr
