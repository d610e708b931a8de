#include "DrawListRaster.h"
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

const Color4 Night = Color4::FromHex(0x14213d);
const Color4 Accent = Color4::FromHex(0xfca311);

// A menu like the game's: headings in English and Japanese, buttons in each state, a stage list
// in a scroll view with its scroll bar, a steering bar, on the default 540x960 window.
class SampleScreenTest : public UiTestScreen
{
protected:
    SampleScreenTest() : UiTestScreen({540, 960}) {}

    RectNode& Place(Component& widget, Vec2 anchor, Vec2 position, Vec2 size)
    {
        RectNode& rect = RectNode::Of(widget.GetObject());
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    void Build()
    {
        SceneObject& root = CreateRoot("Canvas");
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
        colors.highlighted = Color4::FromHex(0xffe08a);
        colors.pressed = Color4::FromHex(0xc98200);
        colors.disabled = Color4(0.55f, 0.55f, 0.6f, 0.6f);
        for (int i = 0; i < 4; ++i)
        {
            Button& button = UiFactory::CreateButton(root, labels[i], labels[i], {470, 110});
            button.SetColors(colors);
            Place(button, {0.5f, 1},
                  {i % 2 == 0 ? -250.0f : 250.0f, -340.0f - static_cast<float>(i / 2) * 140}, {470, 110});
            m_states.push_back(&button);
        }
        m_states[3]->SetIsInteractable(false);

        m_list = &UiFactory::CreateScrollView(root, "Stages");
        Place(*m_list, {0.5f, 0.5f}, {-40, -180}, {860, 860});
        for (int stage = 1; stage <= 14; ++stage)
        {
            const std::string stars = stage % 3 == 0 ? "  ★★★" : (stage % 3 == 1 ? "  ★" : "  ☆");
            Button& row =
                UiFactory::CreateButton(m_list->GetContent()->GetObject(), "Stage",
                                        "STAGE " + std::to_string(stage) + " ステージ" + stars, {800, 110});
            row.GetObject().FindChild("Text")->GetComponent<Text>()->SetAlignment(
                Text::EnAlignment::MiddleLeft);
            RectNode::Of(row.GetObject().GetChild(0)).SetSizeDelta({-60, 0});
            row.SetIsInteractable(stage <= 9);
            row.SetColors(colors);
        }
        Scrollbar& bar = UiFactory::CreateScrollbar(root, "Stage Bar", Scrollbar::EnDirection::BottomToTop);
        Place(bar, {0.5f, 0.5f}, {430, -180}, {40, 860});
        m_list->SetVerticalScrollbar(&bar);

        Text& arrows = UiFactory::CreateText(root, "Pager", "←  1 / 10  →", 60, {1, 1, 1, 1});
        arrows.SetAlignment(Text::EnAlignment::MiddleCenter);
        Place(arrows, {0.5f, 0}, {0, 190}, {700, 90});
        m_steering = &UiFactory::CreateScrollbar(root, "Steering");
        Place(*m_steering, {0.5f, 0}, {0, 90}, {800, 60});
        m_steering->SetSize(0.18f);
        m_steering->SetValue(0.7f);
    }

    Vec2 CenterOf(Component& widget)
    {
        const auto corners = RectNode::Of(widget.GetObject()).GetWorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f);
    }

    std::vector<Button*> m_states;
    ScrollView* m_list = nullptr;
    Scrollbar* m_steering = nullptr;
};

TEST_F(SampleScreenTest, DrawsASampleMenuWithEveryWidget)
{
    Build();
    Frame();
    m_list->SetVerticalNormalizedPosition(0.6f);
    // The pointer holds the third button down; the second shows a hover as a mouse would give it.
    m_input.FeedPointerDown(CenterOf(*m_states[2]));
    Frame();
    m_states[1]->OnPointerEnter();
    m_ui.BuildDrawLists();

    RasterImage image(540, 960, {0, 0, 0, 1});
    for (const UiSystem::Layer& layer : m_ui.GetLayers())
    {
        image.Draw(layer.drawList);
    }
    const std::filesystem::path folder = std::filesystem::path(FR_MEDIA_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image.SavePng((folder / "ui_sample.png").string()));

    EXPECT_LE(m_ui.GetDrawCallCount(), 3) << "screen, list clip, rest";
    // Each state shows its colour in the button's corner area, away from the label.
    const auto swatch = [&](Button& button)
    {
        const auto corners = RectNode::Of(button.GetObject()).GetWorldCorners();
        return image.At(static_cast<int>(corners[0].x) + 12,
                        static_cast<int>((corners[0].y + corners[1].y) * 0.5f));
    };
    const Color4 normal = swatch(*m_states[0]);
    const Color4 highlighted = swatch(*m_states[1]);
    const Color4 pressed = swatch(*m_states[2]);
    const Color4 disabled = swatch(*m_states[3]);
    EXPECT_NEAR(normal.r, 1.0f, 0.02f);
    EXPECT_NEAR(highlighted.b, Color4::FromHex(0xffe08a).b, 0.02f);
    EXPECT_NEAR(pressed.g, Color4::FromHex(0xc98200).g, 0.02f);
    // Disabled: a translucent grey over the night blue.
    EXPECT_LT(disabled.r, 0.5f);
    EXPECT_GT(disabled.b, Night.b);
    // Nothing of the list leaks past its viewport's bottom edge.
    const auto listCorners = RectNode::Of(m_list->GetObject()).GetWorldCorners();
    const int below = static_cast<int>(listCorners[0].y) - 3;
    EXPECT_EQ(image.CountDifferent({listCorners[0].x + 30, static_cast<float>(below), 380, 2}, Night), 0);
}

} // namespace
} // namespace fr
