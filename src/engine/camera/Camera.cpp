/*
 * Supplies the view and projection of a camera and converts points between world and screen. The
 * matrices are worked out on each call from the node's placement, the lens fields and the display
 * size, so there is no cached matrix to refresh. Enabled cameras sit in a shared list, which
 * OnEnable and OnDisable maintain and GetMain searches for one engine.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace fr
{

// The list slot is left out, so the copy starts unlisted and enters the list through its own
// OnEnable.
Camera::Camera(const Camera& other)
    : Component(other), m_fieldOfView(other.m_fieldOfView), m_near(other.m_near), m_far(other.m_far),
      m_clear(other.m_clear), m_background(other.m_background)
{
}

Camera::~Camera()
{
    EnabledList<Camera>::Remove(m_enabledSlot);
}

void Camera::OnEnable()
{
    EnabledList<Camera>::Add(*this, m_enabledSlot);
}

void Camera::OnDisable()
{
    EnabledList<Camera>::Remove(m_enabledSlot);
}

Camera* Camera::GetMain(Engine& engine)
{
    Camera* first = nullptr;
    for (Camera* camera : EnabledList<Camera>::Items())
    {
        if (&camera->GetEngine() != &engine)
        {
            continue;
        }
        if (camera->GetObject().GetName() == MainCameraName)
        {
            return camera;
        }
        if (first == nullptr)
        {
            first = camera;
        }
    }
    return first;
}

void Camera::SetFieldOfView(float degrees)
{
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip)
{
    m_near = std::max(nearClip, 0.001f);
    // Far is limited against the near value already clamped, keeping the depth range above zero:
    // planes 5 and 2 become 5 and 5.01.
    m_far = std::max(farClip, m_near + 0.01f);
}

Vec2 Camera::GetPixelSize() const
{
    if (const Input* input = GetEngine().GetModule<Input>())
    {
        const Vec2 size = input->GetDisplaySize();
        if (size.x >= 1.0f && size.y >= 1.0f)
        {
            return size;
        }
    }
    return {540.0f, 960.0f};
}

float Camera::GetAspect() const
{
    const Vec2 size = GetPixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix(Vec3 position, const Quat& rotation)
{
    const Mat4 world = Compose(position, rotation, Vec3{1.0f});
    // The mirror acts after the inverse, on camera-space points: one 10 units ahead goes from z =
    // 10 to z = -10, as glm::perspective expects.
    return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float fieldOfView, float aspect, float nearClip, float farClip)
{
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Mat4 Camera::GetViewMatrix() const
{
    return ViewMatrix(GetNode().GetPosition(), GetNode().GetRotation());
}

Mat4 Camera::GetProjectionMatrix() const
{
    return ProjectionMatrix(m_fieldOfView, GetAspect(), m_near, m_far);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec4 view = GetViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = GetProjectionMatrix() * view;
    const Vec2 size = GetPixelSize();
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, -view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const Vec2 size = GetPixelSize();
    const Vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
    const float tanHalf = std::tan(glm::radians(m_fieldOfView) * 0.5f);
    // Undoes the projection: at distance z half the view height is z * tanHalf, so with a 90
    // degree field and z = 10 the top edge is 10 units up.
    const Vec3 local{ndc.x * tanHalf * GetAspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
    return GetNode().GetPosition() + GetNode().GetRotation() * local;
}

} // namespace fr
