/*
 * Works out where a camera rig stands and how it turns to keep its targets in view. UpdateState
 * runs the body stage, which eases the node toward an offset from the follow target, then the aim
 * stage, which turns it toward the look-at target. The node itself holds the result: the next
 * update eases on from it and GetState reads it back. A rig whose state is marked invalid jumps to
 * its goal on the next update instead.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

// One counter serves all rigs, so a later call gives a higher stamp whichever rig asks.
std::uint64_t NextPriorityStamp()
{
    static std::uint64_t stamp = 0;
    return ++stamp;
}

// The share of a gap to close this frame so that 99% of it is gone after damping seconds,
// whatever the frame rate.
float DampShare(float damping, float deltaTime)
{
    if (damping <= 0.0f || deltaTime <= 0.0f)
    {
        // Zero damping closes the whole gap even when no time has passed; otherwise a frame
        // without time moves nothing.
        return damping <= 0.0f ? 1.0f : 0.0f;
    }
    constexpr float LogResidual = 4.60517f; // -ln(0.01)
    // Exponential decay makes the steps multiply: with damping 1, two frames of 0.5 s each close
    // 90% and leave 0.1 * 0.1 = 1%, the same as one frame of 1 s.
    return 1.0f - std::exp(-LogResidual * deltaTime / damping);
}

Quat YawPitch(float yaw, float pitch)
{
    return EulerToQuat(pitch, yaw, 0.0f);
}

} // namespace

// The copy's state starts invalid, so its first update snaps. Its heading, aim cache, stamp and
// list slot start fresh too.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other), m_priority(other.m_priority), m_follow(other.m_follow), m_lookAt(other.m_lookAt),
      m_fieldOfView(other.m_fieldOfView), m_body(other.m_body), m_aim(other.m_aim)
{
}

VirtualCamera::~VirtualCamera()
{
    EnabledList<VirtualCamera>::Remove(m_enabledSlot);
}

void VirtualCamera::OnEnable()
{
    m_priorityStamp = NextPriorityStamp();
    EnabledList<VirtualCamera>::Add(*this, m_enabledSlot);
}

void VirtualCamera::OnDisable()
{
    EnabledList<VirtualCamera>::Remove(m_enabledSlot);
}

void VirtualCamera::OnCloned(const CloneMap& map)
{
    m_follow = map.Remap(m_follow);
    m_lookAt = map.Remap(m_lookAt);
}

void VirtualCamera::SetPriority(int priority)
{
    m_priority = priority;
    m_priorityStamp = NextPriorityStamp();
}

Node* VirtualCamera::GetFollow() const
{
    SceneObject* target = m_follow.Get();
    return target != nullptr ? &target->GetNode() : nullptr;
}

void VirtualCamera::SetFollow(Node* target)
{
    SceneObject* object = target != nullptr ? &target->GetObject() : nullptr;
    // Only a different, non-null target causes a snap. Setting the same one again keeps the
    // easing, and clearing it leaves the rig in place.
    if (object != m_follow.Get() && object != nullptr)
    {
        m_isStateValid = false;
    }
    m_follow.Reset(object);
}

Node* VirtualCamera::GetLookAt() const
{
    SceneObject* target = m_lookAt.Get();
    return target != nullptr ? &target->GetNode() : nullptr;
}

void VirtualCamera::SetLookAt(Node* target)
{
    SceneObject* object = target != nullptr ? &target->GetObject() : nullptr;
    if (object != m_lookAt.Get() && object != nullptr)
    {
        m_isStateValid = false;
    }
    m_lookAt.Reset(object);
}

CameraState VirtualCamera::GetState() const
{
    return {GetNode().GetPosition(), GetNode().GetRotation(), m_fieldOfView};
}

void VirtualCamera::UpdateState(float deltaTime, float aspect)
{
    // Read once, so both stages snap together. The body goes first because the aim is measured
    // from the node's new position.
    const bool isSnap = !m_isStateValid;
    UpdateBody(deltaTime, isSnap);
    UpdateAim(deltaTime, aspect, isSnap);
    m_isStateValid = true;
}

void VirtualCamera::UpdateBody(float deltaTime, bool isSnap)
{
    const Node* target = GetFollow();
    if (target == nullptr || !m_body)
    {
        return;
    }
    Quat frame = QuatIdentity;
    switch (m_body->binding)
    {
    case FollowBody::EnBinding::TargetHeading:
    {
        // A target pointing straight up or down (inside a loop) has no heading: keep the last one.
        const Vec3 forward = target->GetForward();
        // For a unit forward, this squared length fails within about 6 degrees of vertical, where
        // the heading would swing wildly.
        if (forward.x * forward.x + forward.z * forward.z > 0.01f)
        {
            m_heading = glm::degrees(std::atan2(forward.x, forward.z));
        }
        frame = AngleAxis(m_heading, Axis::Up);
        break;
    }
    case FollowBody::EnBinding::Target:
        frame = target->GetRotation();
        break;
    case FollowBody::EnBinding::World:
        break;
    }
    // With a heading of 90 degrees the target faces +X, so the offset (0, 3, -8) becomes (-8, 3,
    // 0): still behind and above it.
    const Vec3 desired = target->GetPosition() + frame * m_body->followOffset;
    Node& node = GetNode();
    if (isSnap)
    {
        node.SetPosition(desired);
        return;
    }
    // Damped per axis of the binding frame, so sideways and height settle at their own pace.
    const Vec3 gap = glm::inverse(frame) * (desired - node.GetPosition());
    const Vec3 step{gap.x * DampShare(m_body->damping.x, deltaTime),
                    gap.y * DampShare(m_body->damping.y, deltaTime),
                    gap.z * DampShare(m_body->damping.z, deltaTime)};
    node.SetPosition(node.GetPosition() + frame * step);
}

// Needs an aim stage, which UpdateAim checks first. The inputs are compared exactly, so the
// smallest change of lens or aim recomputes the frame. The reference points at the member that the
// next call may overwrite.
const VirtualCamera::AimFrame& VirtualCamera::GetAimFrame(float aspect)
{
    AimFrame& frame = m_aimFrame;
    if (frame.isValid && frame.fieldOfView == m_fieldOfView && frame.aspect == aspect &&
        frame.screenX == m_aim->screenX && frame.screenY == m_aim->screenY)
    {
        return frame;
    }
    // Where the target must sit in the camera's own frame for it to show at (screenX, screenY).
    const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    // The direction through the screen point at depth 1: the centre gives (0, 0, 1), and screenY
    // 0.75 with a 90 degree field gives y = 0.5 before normalizing.
    frame.local = Normalized(Vec3{(m_aim->screenX * 2.0f - 1.0f) * tanHalf * aspect,
                                  (m_aim->screenY * 2.0f - 1.0f) * tanHalf, 1.0f});
    frame.radius = std::sqrt(frame.local.y * frame.local.y + frame.local.z * frame.local.z);
    frame.localAngle = std::atan2(frame.local.y, frame.local.z);
    frame.fieldOfView = m_fieldOfView;
    frame.aspect = aspect;
    frame.screenX = m_aim->screenX;
    frame.screenY = m_aim->screenY;
    frame.isValid = true;
    return frame;
}

void VirtualCamera::UpdateAim(float deltaTime, float aspect, bool isSnap)
{
    const Node* target = GetLookAt();
    if (target == nullptr || !m_aim)
    {
        return;
    }
    Node& node = GetNode();
    const Vec3 aimPoint = target->GetPosition() + target->GetRotation() * m_aim->trackedObjectOffset;
    const Vec3 toTarget = aimPoint - node.GetPosition();
    // Too short to give a direction, so the rig keeps its rotation.
    if (glm::length(toTarget) < 1e-4f)
    {
        return;
    }
    const Vec3 world = Normalized(toTarget);
    const AimFrame& frame = GetAimFrame(aspect);
    // Pitch first: it alone decides the height of the target's direction.
    const float pitch = frame.localAngle - std::asin(std::clamp(world.y / frame.radius, -1.0f, 1.0f));
    const Vec3 pitched = YawPitch(0.0f, glm::degrees(pitch)) * frame.local;
    // Yaw turns about the up axis and leaves the height alone, so it is simply the heading still
    // missing once the pitch is applied.
    const float yaw =
        glm::degrees(std::atan2(world.x, world.z)) - glm::degrees(std::atan2(pitched.x, pitched.z));

    float desiredYaw = yaw;
    float desiredPitch = glm::degrees(pitch);
    if (!isSnap)
    {
        const Vec3 current = QuatToEuler(node.GetRotation());
        const float yawGap = DeltaAngle(current.y, desiredYaw);
        const float pitchGap = DeltaAngle(current.x, desiredPitch);
        desiredYaw = current.y + yawGap * DampShare(m_aim->horizontalDamping, deltaTime);
        desiredPitch = current.x + pitchGap * DampShare(m_aim->verticalDamping, deltaTime);
    }
    // Roll is always written as 0, so a tilt given to the node from elsewhere is lost here.
    node.SetRotation(YawPitch(desiredYaw, desiredPitch));
}

} // namespace fr
