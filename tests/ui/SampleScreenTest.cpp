#include "DrawListRaster.h"
#include "SampleMenu.h"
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

constexpr Color4 Night = SampleMenu::Night;

// A menu like the game's: headings in English and Japanese, buttons in each state, a stage list
// in a scroll view with its scroll bar, a steering bar, on the default 540x960 window.
class SampleScreenTest : public UiTestScreen
{
protected:
    SampleScreenTest() : UiTestScreen({540, 960}) {}

    Vec2 CenterOf(Component& widget)
    {
        const auto corners = RectNode::Of(widget.GetObject()).GetWorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f);
    }
};

TEST_F(SampleScreenTest, DrawsASampleMenuWithEveryWidget)
{
    const SampleMenu menu = SampleMenu::Build(m_engine.GetScenes());
    Frame();
    menu.list->SetVerticalNormalizedPosition(0.6f);
    // The pointer holds the third button down; the second shows a hover as a mouse would give it.
    m_input.FeedPointerDown(CenterOf(*menu.states[2]));
    Frame();
    menu.states[1]->OnPointerEnter();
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
    const Color4 normal = swatch(*menu.states[0]);
    const Color4 highlighted = swatch(*menu.states[1]);
    const Color4 pressed = swatch(*menu.states[2]);
    const Color4 disabled = swatch(*menu.states[3]);
    EXPECT_NEAR(normal.r, 1.0f, 0.02f);
    EXPECT_NEAR(highlighted.b, SampleMenu::Highlighted.b, 0.02f);
    EXPECT_NEAR(pressed.g, SampleMenu::Pressed.g, 0.02f);
    // Disabled: a translucent grey over the night blue.
    EXPECT_LT(disabled.r, 0.5f);
    EXPECT_GT(disabled.b, Night.b);
    // Nothing of the list leaks past its viewport's bottom edge.
    const auto listCorners = RectNode::Of(menu.list->GetObject()).GetWorldCorners();
    const int below = static_cast<int>(listCorners[0].y) - 3;
    EXPECT_EQ(image.CountDifferent({listCorners[0].x + 30, static_cast<float>(below), 380, 2}, Night), 0);
}

} // namespace
} // namespace fr
