#pragma once

#include "engine/scene/Component.h"
#include "game/replay/RunRecord.h"

#include <vector>

namespace fr
{

class PlayerCtrl;

// The ghost, on its own object beside "Player": while a run goes on and the stage has a best
// clear, a see-through copy of that run's car takes the recorded pose of the same physics step
// since GO. It has no collider and touches nothing, so it cannot change the player's run.
class GhostCtrl : public Component
{
public:
    struct Settings
    {
        Ref<PlayerCtrl> m_PlayerCtrl;
        // One model template per vehicle number, as the player's car uses.
        std::vector<Ref<SceneObject>> m_ModelTemplates;
        // The model's offset under the body, as on the player's car.
        Vec3 m_ModelOffset{0.0f};
        float m_Alpha = 0.35f;
    };

    static constexpr const char* c_ObjectName = "Ghost";

    GhostCtrl() = default;
    explicit GhostCtrl(Settings settings) : m_Settings(std::move(settings)) {}
    GhostCtrl(const GhostCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    // The moving body, shown while the ghost drives.
    SceneObject* GetBody() const { return m_Body.Get(); }
    bool IsDriving() const { return m_isDriving; }

    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void BeginRun();
    void ShowModel(int vehicleNo);
    void SetIsDriving(bool isDriving);

    Settings m_Settings;
    Ref<SceneObject> m_Body;
    Ref<SceneObject> m_Model;
    int m_ModelVehicleNo = -1;
    std::vector<CarPose> m_Poses;
    std::size_t m_Step = 0;
    bool m_isRunning = false;
    bool m_isDriving = false;
};

} // namespace fr
