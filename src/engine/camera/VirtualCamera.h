#pragma once

#include "engine/camera/CameraState.h"
#include "engine/render/EnabledList.h"
#include "engine/scene/Component.h"

#include <optional>

namespace fr
{

// The body stage: keeps the camera at an offset from the follow target.
struct FollowBody
{
    enum class EnBinding
    {
        TargetHeading, // the offset turns with the target's heading only (world up stays up)
        Target,        // the offset turns with the target's full rotation
        World,         // the offset is in world axes
    };

    Vec3 followOffset{0.0f, 3.0f, -8.0f};
    EnBinding binding = EnBinding::TargetHeading;
    // Seconds to close most of a gap along each axis of the binding frame; 0 follows at once.
    Vec3 damping{1.0f, 1.0f, 1.0f};
};

// The aim stage: turns the camera so that the look-at target sits at a point of the screen.
struct ScreenAim
{
    // 0..1 across and up the screen; 0.5 is the centre.
    float screenX = 0.5f;
    float screenY = 0.5f;
    // Seconds to close most of the turn; 0 turns at once.
    float horizontalDamping = 0.5f;
    float verticalDamping = 0.5f;
    // Aims at this point in the target's frame rather than its origin.
    Vec3 trackedObjectOffset{0.0f};
};

// A camera rig: the camera brain lets the one with the highest priority drive the main camera.
// Every frame each enabled rig works out its view and writes it into its own node, so a rig
// whose targets are cleared stays exactly where it was, looking the same way.
class VirtualCamera : public Component
{
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    int GetPriority() const { return m_priority; }
    // Among equal priorities the one set (or enabled) last wins.
    void SetPriority(int priority);

    Node* GetFollow() const;
    void SetFollow(Node* target);
    Node* GetLookAt() const;
    void SetLookAt(Node* target);

    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }

    // The stages, or null when the rig has none.
    FollowBody* GetBody() { return m_body ? &*m_body : nullptr; }
    ScreenAim* GetAim() { return m_aim ? &*m_aim : nullptr; }
    void SetBody(std::optional<FollowBody> body) { m_body = body; }
    void SetAim(std::optional<ScreenAim> aim) { m_aim = aim; }

    // Jumps to the targets on the next update instead of easing toward them.
    void Snap() { m_isStateValid = false; }
    // Moves the rig toward its targets; the brain calls it once per frame.
    void UpdateState(float deltaTime, float aspect);
    CameraState GetState() const;
    std::uint64_t GetPriorityStamp() const { return m_priorityStamp; }

    void OnEnable() override;
    void OnDisable() override;
    // A rig copied with its targets inside the same template follows the copies.
    void OnCloned(const CloneMap& map) override;
    std::size_t& EnabledSlot() { return m_enabledSlot; }

private:
    void UpdateBody(float deltaTime, bool isSnap);
    void UpdateAim(float deltaTime, float aspect, bool isSnap);

    // The target's direction in the camera's own frame for the aimed screen point, and its angle
    // and length in the pitch plane: they change only with the lens or the aim, not every frame.
    struct AimFrame
    {
        float fieldOfView = 0.0f;
        float aspect = 0.0f;
        float screenX = 0.0f;
        float screenY = 0.0f;
        Vec3 local{0.0f};
        float radius = 0.0f;
        float localAngle = 0.0f;
        bool isValid = false;
    };
    const AimFrame& GetAimFrame(float aspect);

    int m_priority = 10;
    Ref<SceneObject> m_follow;
    Ref<SceneObject> m_lookAt;
    float m_fieldOfView = 60.0f;
    std::optional<FollowBody> m_body = FollowBody{};
    std::optional<ScreenAim> m_aim = ScreenAim{};
    bool m_isStateValid = false;
    float m_heading = 0.0f;
    AimFrame m_aimFrame;
    std::uint64_t m_priorityStamp = 0;
    std::size_t m_enabledSlot = EnabledList<VirtualCamera>::NoSlot;
};

} // namespace fr
