/*
 * Builds the debug wireframe: it lends Bullet a drawer that writes into the caller's line list,
 * has it draw the collision objects, then adds wheel circles by hand. Lone collider objects come
 * first, then rigid bodies as whole compounds, then wheels. Colour tells static, trigger, awake,
 * sleeping and wheel apart.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace fr
{
namespace
{

constexpr Color4 StaticColor{0.4f, 0.9f, 0.4f};
constexpr Color4 TriggerColor{1.0f, 0.85f, 0.2f};
constexpr Color4 BodyColor{0.3f, 0.7f, 1.0f};
constexpr Color4 SleepingColor{0.55f, 0.55f, 0.6f};
constexpr Color4 WheelColor{1.0f, 0.4f, 0.8f};

// Turns Bullet's wireframe calls into our line list.
class LineCollector : public btIDebugDraw
{
public:
    explicit LineCollector(PhysicsDebugLines& out) : m_out(out) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override
    {
        m_out.Add(ToVec3(from), ToVec3(to), Color4(color.x(), color.y(), color.z()));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_mode = mode; }
    int getDebugMode() const override { return m_mode; }

private:
    PhysicsDebugLines& m_out;
    int m_mode = DBG_DrawWireframe;
};

btVector3 ToBtColor(const Color4& color)
{
    return {color.r, color.g, color.b};
}

} // namespace

void PhysicsWorld::BuildDebugLines(PhysicsDebugLines& out)
{
    // Brings the Bullet objects in line with the scene before they are drawn, so the lines show
    // current shapes and places.
    m_impl->Sync();
    out.Clear();
    LineCollector collector(out);
    btDiscreteDynamicsWorld& world = *m_impl->world;
    btIDebugDraw* previous = world.getDebugDrawer();
    world.setDebugDrawer(&collector);
    for (const auto& entry : m_impl->colliders)
    {
        // Entries without a Bullet object of their own are skipped here; solids that belong to a
        // body appear through its compound shape below.
        if (entry->object)
        {
            const Color4& color = entry->collider->IsTrigger() ? TriggerColor : StaticColor;
            world.debugDrawObject(entry->object->getWorldTransform(), entry->object->getCollisionShape(),
                                  ToBtColor(color));
        }
    }
    for (const auto& entry : m_impl->bodies)
    {
        if (entry->body && !entry->solids.empty())
        {
            const bool isSleeping = entry->body->getActivationState() == ISLAND_SLEEPING;
            world.debugDrawObject(entry->body->getWorldTransform(), entry->body->getCollisionShape(),
                                  ToBtColor(isSleeping ? SleepingColor : BodyColor));
        }
    }
    // The collector lives on this stack frame, so the world must let go of it before the function
    // returns.
    world.setDebugDrawer(previous);

    // Each wheel as a circle in its rolling plane.
    constexpr int Segments = 16;
    for (const WheelCollider* wheel : m_impl->wheels)
    {
        const Node& node = wheel->GetNode();
        const Vec3 centre = node.TransformPoint(wheel->GetCenter());
        // The two axes are scaled to the radius, so cosine and sine weights trace the circle
        // directly. Step 0 starts at the top, step 4 of 16 is a quarter turn and starts at the
        // forward point, and step 15 ends back at the top.
        const Vec3 up = node.GetUp() * wheel->GetRadius();
        const Vec3 forward = node.GetForward() * wheel->GetRadius();
        for (int i = 0; i < Segments; ++i)
        {
            const float a = 6.2831853f * static_cast<float>(i) / Segments;
            const float b = 6.2831853f * static_cast<float>(i + 1) / Segments;
            out.Add(centre + up * std::cos(a) + forward * std::sin(a),
                    centre + up * std::cos(b) + forward * std::sin(b), WheelColor);
        }
    }
}

} // namespace fr
