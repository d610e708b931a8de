#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace fr
{

void PhysicsWorld::Impl::UpdateWheels(float deltaTime)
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
            wheel->m_lastCompression = 0.0f;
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
            const float speed = (hit.compression - wheel->m_lastCompression) / deltaTime;
            const float push = std::max(wheel->m_spring * hit.compression + wheel->m_damper * speed, 0.0f);
            btRigidBody& rigid = *body->body;
            const btVector3 at = ToBt(top) - rigid.getWorldTransform().getOrigin();
            rigid.applyForce(ToBt(-down * push), at);
            rigid.activate(true);
        }
        wheel->m_lastCompression = hit.compression;
    }
}

} // namespace fr
