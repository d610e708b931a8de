/*
 * Checks how a trail lays points as its node moves, using the engine alone with no window or
 * renderer. The trail sits on a child of a wheel, so driving the wheel drags it along, and
 * reparenting the child cuts it loose. Points appear as frames run, so a test sets positions
 * first, then advances frames, then reads the list.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

constexpr float Frame = 0.02f;

class TrailRendererTest : public ::testing::Test
{
protected:
    // The child hangs 0.3 below the wheel's centre, which is why laid points are expected at y
    // -0.3.
    TrailRendererTest()
    {
        wheel = &engine.GetScenes().CreateObject("Wheel");
        SceneObject& mark = wheel->CreateChild("Skid Trail");
        mark.GetNode().SetLocalPosition({0.0f, -0.3f, 0.0f});
        trail = &mark.AddComponent<TrailRenderer>();
    }

    // Drives the wheel along +Z by step each frame.
    void Drive(int frames, float step)
    {
        for (int i = 0; i < frames; ++i)
        {
            Node& node = wheel->GetNode();
            node.SetPosition(node.GetPosition() + Vec3{0.0f, 0.0f, step});
            engine.Frame(Frame);
        }
    }

    // Owns the scene; the two pointers below only refer into it and end with it.
    Engine engine;
    SceneObject* wheel = nullptr;
    TrailRenderer* trail = nullptr;
};

// At 0.1 per frame the spacing of 0.25 is first passed after three frames, so points fall about
// 0.3 apart and 4 units give roughly 14. The newest point may lag behind the wheel, but by less
// than one spacing.
TEST_F(TrailRendererTest, WhileAttachedItLaysAGroundStripBehindItsNode)
{
    trail->SetMinVertexDistance(0.25f);
    Drive(40, 0.1f); // 4 m
    const auto& points = trail->GetPoints();
    ASSERT_GE(points.size(), 10u);
    EXPECT_LE(points.size(), 21u);
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        EXPECT_GE(glm::length(points[i].position - points[i - 1].position), 0.25f - 1e-4f);
        EXPECT_NEAR(points[i].position.y, -0.3f, 1e-5f);
        // Across the direction of travel, flat on the ground.
        EXPECT_NEAR(std::abs(points[i].side.x), 1.0f, 1e-4f);
        EXPECT_NEAR(points[i].side.y, 0.0f, 1e-5f);
    }
    EXPECT_NEAR(points.back().position.z, wheel->GetNode().GetPosition().z, 0.26f);
}

TEST_F(TrailRendererTest, OnceDetachedItKeepsWhatItDrewUntilDestroyed)
{
    Drive(30, 0.1f);
    SceneObject& holder = engine.GetScenes().CreateObject("Skid Trails - Detached");
    trail->GetObject().SetParent(&holder);
    // A copy, since the trail's own list is what must be shown not to change.
    const std::vector<TrailRenderer::Point> drawn = trail->GetPoints();

    // The car drives on and time passes: the mark stays as it was.
    Drive(500, 0.1f);
    ASSERT_EQ(trail->GetPoints().size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ(trail->GetPoints()[i].position, drawn[i].position);
    }

    engine.GetScenes().Destroy(trail->GetObject());
    // The child is counted after one more frame, and the trail pointer must not be used from here
    // on.
    engine.Frame(Frame);
    EXPECT_EQ(holder.GetChildCount(), 0);
}

// The first point needs no movement; further ones do.
TEST_F(TrailRendererTest, AStandingNodeLaysNoMoreThanOnePoint)
{
    engine.RunFrames(50, Frame);
    EXPECT_EQ(trail->GetPoints().size(), 1u);
}

TEST_F(TrailRendererTest, ACopyMadeFromATemplateStartsWhereItIsPlaced)
{
    SceneObject& source = engine.GetScenes().Templates().CreateObject("SkidTrailTemplate");
    source.AddComponent<TrailRenderer>().SetWidth(0.4f);
    SceneObject& copy = engine.GetScenes().Instantiate(source);
    copy.SetParent(wheel, false);
    copy.GetNode().SetLocalPosition({0.0f, -0.3f, 0.0f});
    // The wheel is moved before the copy sees its first frame, so its first point is already laid
    // at x 20.
    wheel->GetNode().SetPosition({20.0f, 0.0f, 0.0f});
    Drive(10, 0.2f);

    const auto* copied = copy.GetComponent<TrailRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->GetWidth(), 0.4f);
    ASSERT_FALSE(copied->GetPoints().empty());
    // No streak from the template's spot at the origin.
    for (const auto& point : copied->GetPoints())
    {
        EXPECT_NEAR(point.position.x, 20.0f, 1e-4f);
    }
}

} // namespace
} // namespace fr
