#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace fr
{

void PhysicsWorld::Impl::UpdateWheels()
{
    for (WheelCollider* wheel : wheels)
    {
        Node& node = wheel->GetNode();
        RigidBody* owner = wheel->GetObject().GetComponentInParent<RigidBody>();
        PhysicsBodyEntry* body = owner != nullptr ? owner->m_entry : nullptr;
        const btCollisionObject* ignored = body != nullptr ? body->body.get() : nullptr;

        const Vec3 top = node.TransformPoint(wheel->m_center);
        const Vec3 down = -node.GetUp();
        const float travel = std::max(wheel->m_suspensionDistance, 0.0f);
        const float reach = travel + std::max(wheel->m_radius, 0.0f);
        const std::vector<RaycastHit> hits = Raycast(top, down, reach, false, true, ignored);
        if (hits.empty())
        {
            wheel->m_groundHit.reset();
            continue;
        }
        const RaycastHit& ground = hits.front();
        WheelHit hit;
        hit.object = ground.object;
        hit.point = ground.point;
        hit.normal = ground.normal;
        hit.compression = std::clamp(reach - ground.distance, 0.0f, travel);
        wheel->m_groundHit = hit;

        if (body != nullptr && body->body && wheel->m_spring > 0.0f)
        {
            btRigidBody& rigid = *body->body;
            const btVector3 at = ToBt(top) - rigid.getWorldTransform().getOrigin();
            // How fast the spring is being pressed in: the body's speed at the wheel toward the
            // ground's surface, along the spring. Moving along the road presses nothing, and a wheel
            // that touches down is damped by the speed it lands with.
            const float toward = -static_cast<float>(rigid.getVelocityInLocalPoint(at).dot(ToBt(hit.normal)));
            const float speed = toward / std::max(glm::dot(-down, hit.normal), 0.1f);
            const float push = std::max(wheel->m_spring * hit.compression + wheel->m_damper * speed, 0.0f);
            rigid.applyForce(ToBt(-down * push), at);
            rigid.activate(true);
        }
    }
}

} // namespace fr
