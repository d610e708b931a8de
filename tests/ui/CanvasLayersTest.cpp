/*
 * Checks which canvases become draw layers, in what order, and where their contents end up on
 * screen. Each test builds a small scene, runs a frame so that layout is up to date, then builds
 * the draw lists and inspects the layers. The cases cover overlay and camera canvases, nesting,
 * deactivation and a window shrunk to nothing.
 */
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

class CanvasLayersTest : public UiTestScreen
{
protected:
    // Creates the canvas under the given parent, or as a root when there is none. Its one panel
    // gives the layer something to draw and is the canvas's first child, which later checks rely
    // on.
    Canvas& AddCanvas(const std::string& name, int order, SceneObject* parent = nullptr)
    {
        SceneObject& object = parent != nullptr ? parent->CreateChild(name) : CreateRoot(name);
        Canvas& canvas = UiFactory::AddCanvas(object, order);
        UiFactory::CreateImage(object, "Panel");
        return canvas;
    }

    // Runs a frame and rebuilds the layers before reading them, so the names reflect changes made
    // since the last call, in drawing order.
    std::vector<std::string> LayerNames()
    {
        Frame();
        m_ui.BuildDrawLists();
        std::vector<std::string> names;
        for (const UiSystem::Layer& layer : m_ui.GetLayers())
        {
            names.push_back(layer.canvas->GetObject().GetName());
        }
        return names;
    }
};

TEST_F(CanvasLayersTest, CameraCanvasesDrawFirstThenOverlaysEachBySortingOrder)
{
    SceneObject& camera = CreateRoot("Main Camera");
    AddCanvas("Dialog", 10);
    AddCanvas("Menu", 0);
    Canvas& result = AddCanvas("Result", 50);
    result.SetCamera(&camera);
    result.SetPlaneDistance(1.0f);
    Canvas& hud = AddCanvas("Hud", -5);
    // Result comes first despite its order of 50, since sorting orders are compared only among
    // canvases of the same kind. The overlays follow as -5, 0 and 10, not in order of creation.
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Result", "Hud", "Menu", "Dialog"}));

    // A nested canvas draws over its parent, or where its own order puts it when it overrides.
    Canvas& stars = AddCanvas("Stars", 0, &hud.GetObject());
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Result", "Hud", "Stars", "Menu", "Dialog"}));
    stars.SetIsOverrideSorting(true);
    // Until the override is set, Stars stays right after its parent. With it, 20 is compared with
    // the other overlays and lands after the 10 of Dialog.
    stars.SetSortOrder(20);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Result", "Hud", "Menu", "Dialog", "Stars"}));
    EXPECT_EQ(m_ui.GetLayers()[1].drawList.commands.size(), 1u)
        << "the nested canvas's panel is not in its parent's layer";

    // Overriding the order does not detach Stars from its parent: deactivating Hud removes both
    // layers.
    hud.GetObject().SetActive(false);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Result", "Menu", "Dialog"}));
}

TEST_F(CanvasLayersTest, ACameraCanvasDrawsWhereTheCameraSeesItsPlane)
{
    SceneObject& camera = CreateRoot("Main Camera");
    // The camera is moved and turned so that a canvas placed without regard to its pose would miss
    // the expected pixels.
    camera.GetNode().SetPlacement({3, 4, 5}, EulerToQuat(10, 30, 0));
    Canvas& canvas = AddCanvas("Result", 0);
    canvas.SetCamera(&camera, 50.0f);
    canvas.SetPlaneDistance(1.0f);
    RectNode& panel = RectNode::Of(canvas.GetObject().GetChild(0));
    // Anchors and pivot at the bottom left make the position the panel's lower left corner in
    // pixels. At (100, 300) with size 200 by 100, the opposite corner, vertex 2, is at (300, 400).
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetSizeDelta({200, 100});
    panel.SetAnchoredPosition({100, 300});
    Frame();
    m_ui.BuildDrawLists();
    // The panel's quad lands on the same pixels as on an overlay canvas.
    const DrawList2D& list = m_ui.GetLayers()[0].drawList;
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[0].position.x, 100.0f, 0.01f);
    EXPECT_NEAR(list.vertices[0].position.y, 300.0f, 0.01f);
    EXPECT_NEAR(list.vertices[2].position.x, 300.0f, 0.01f);
    EXPECT_NEAR(list.vertices[2].position.y, 400.0f, 0.01f);
    // Its corners are points one unit in front of the camera.
    for (const Vec3& corner : panel.GetWorldCorners())
    {
        const Vec3 toCorner = corner - camera.GetNode().GetPosition();
        // The dot product measures depth along the view direction, not distance, so corners away
        // from the centre also give exactly the plane distance.
        EXPECT_NEAR(glm::dot(toCorner, camera.GetNode().GetForward()), 1.0f, 1e-4f);
    }
}

TEST_F(CanvasLayersTest, AWindowOfNoSizeLaysOutAndDrawsNothingThenRecovers)
{
    Canvas& canvas = AddCanvas("Menu", 0);
    ScrollView& list = UiFactory::CreateScrollView(canvas.GetObject(), "List");
    RectNode::Of(list.GetObject()).SetFill();
    for (int i = 0; i < 5; ++i)
    {
        UiFactory::CreateButton(list.GetContent()->GetObject(), "Row", "行 " + std::to_string(i));
    }
    auto& grid =
        UiFactory::CreateImage(canvas.GetObject(), "Grid").GetObject().AddComponent<GridLayoutGroup>();
    // The cells have no size either, so the grid has to cope with zero both in its cells and in
    // the space it fills.
    grid.SetCellSize({0, 0});
    UiFactory::CreateImage(grid.GetObject(), "Cell");

    m_input.SetDisplaySize({0, 0});
    Frame(3);
    m_ui.BuildDrawLists();
    EXPECT_EQ(m_ui.GetDrawCallCount(), 0);

    m_input.SetDisplaySize({1080, 1920});
    Frame();
    m_ui.BuildDrawLists();
    EXPECT_GT(m_ui.GetDrawCallCount(), 0);
    // The content must regain the full width, which shows that the zero size left nothing behind
    // in the layout.
    EXPECT_FLOAT_EQ(list.GetContent()->GetWidth(), 1080.0f);
}

} // namespace
} // namespace fr
