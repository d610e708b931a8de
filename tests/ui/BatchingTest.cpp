#include "DrawListRaster.h"
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

std::shared_ptr<Texture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16; ++i)
    {
        pixels.insert(pixels.end(), {r, g, b, 255});
    }
    return std::make_shared<Texture>(4, 4, std::move(pixels), Texture::EnFilter::Nearest);
}

class BatchingTest : public UiTestScreen
{
};

// Ten cards, each a picture with a label and a badge from the atlas over it, and one more
// picture laid over a label: meshes regroup by texture where nothing overlaps, and what overlaps
// still draws in order.
TEST_F(BatchingTest, PicturesAndAtlasWidgetsRegroupWithoutChangingThePicture)
{
    const auto red = Solid(255, 0, 0);
    const auto blue = Solid(0, 0, 255);
    SceneObject& root = CreateRoot("Canvas");
    UiFactory::AddCanvas(root);
    std::vector<RectNode*> badges;
    for (int i = 0; i < 10; ++i)
    {
        UiImage& card = UiFactory::CreateImage(root, "Card");
        card.SetTexture(red);
        RectNode& rect = RectNode::Of(card.GetObject());
        rect.SetSizeDelta({600, 150});
        rect.SetAnchoredPosition({0, 800.0f - static_cast<float>(i) * 180});
        Text& label =
            UiFactory::CreateText(card.GetObject(), "Label", "Car " + std::to_string(i), 60, {1, 1, 1, 1});
        RectNode::Of(label.GetObject()).SetFill();
        UiImage& badge = UiFactory::CreateImage(card.GetObject(), "Badge", {0, 1, 0, 1}, 20);
        RectNode& badgeRect = RectNode::Of(badge.GetObject());
        badgeRect.SetAnchors({1, 1}, {1, 1});
        badgeRect.SetSizeDelta({80, 80});
        badgeRect.SetAnchoredPosition({-60, -60});
        badges.push_back(&badgeRect);
    }
    UiImage& cover = UiFactory::CreateImage(root, "Cover");
    cover.SetTexture(blue);
    RectNode& coverRect = RectNode::Of(cover.GetObject());
    coverRect.SetSizeDelta({200, 100});
    coverRect.SetAnchoredPosition({-200, 800.0f - 3 * 180});
    Frame();
    m_ui.BuildDrawLists();

    // Pictures, then the atlas widgets over them, then the cover over a label.
    EXPECT_EQ(m_ui.GetDrawCallCount(), 3);

    RasterImage image(1080, 1920, {0, 0, 0, 1});
    image.Draw(m_ui.GetLayers()[0].drawList);
    const auto pixelAt = [&image](Vec3 world)
    {
        return image.At(static_cast<int>(world.x), static_cast<int>(world.y));
    };
    const auto centreOf = [](RectNode& rect)
    {
        const auto corners = rect.GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    EXPECT_EQ(pixelAt(centreOf(*badges[0])), Color4(0, 1, 0, 1)) << "the badge stays over its card";
    EXPECT_EQ(pixelAt(centreOf(coverRect)), Color4(0, 0, 1, 1)) << "the cover stays over the label";
    EXPECT_EQ(pixelAt(centreOf(*badges[5]) + Vec3(-400, 0, 0)), Color4(1, 0, 0, 1));
}

} // namespace
} // namespace fr
