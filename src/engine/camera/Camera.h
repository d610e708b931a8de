#pragma once

#include "engine/math/Math.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/Component.h"

namespace fr
{

class Engine;

// Renders the scene from its object's node: looking along the node's forward (+Z) with its up.
// The main camera is the one on the object named "Main Camera", or else the first enabled one.
class Camera : public Component
{
public:
    enum class EnClear
    {
        Sky,        // the scene's sky material (the background colour when there is none)
        SolidColor, // the background colour
    };

    // The name of the main camera's object.
    static constexpr const char* MainCameraName = "Main Camera";

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    static Camera* GetMain(Engine& engine);

    // Vertical, in degrees.
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float GetNearClip() const { return m_near; }
    float GetFarClip() const { return m_far; }
    void SetClipPlanes(float nearClip, float farClip);
    EnClear GetClear() const { return m_clear; }
    void SetClear(EnClear clear) { m_clear = clear; }
    Color4 GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color4& color) { m_background = color; }

    // The display in pixels (the input module's display size, 540x960 without one).
    Vec2 GetPixelSize() const;
    float GetAspect() const;
    Mat4 GetViewMatrix() const;
    Mat4 GetProjectionMatrix() const;
    // Pixels with the origin at the bottom-left; z is the distance in front of the camera
    // (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The point at screen.xy pixels and screen.z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    std::size_t& EnabledSlot() { return m_enabledSlot; }

    // The view of a camera at position with rotation: our +Z forward becomes GL's -Z.
    static Mat4 ViewMatrix(Vec3 position, const Quat& rotation);
    static Mat4 ProjectionMatrix(float fieldOfView, float aspect, float nearClip, float farClip);

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    EnClear m_clear = EnClear::Sky;
    Color4 m_background{0.19f, 0.3f, 0.47f};
    std::size_t m_enabledSlot = EnabledList<Camera>::NoSlot;
};

} // namespace fr
