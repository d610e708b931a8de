#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicle/SteeringState.h"
#include "game/vehicle/WallGuard.h"

#include <optional>

namespace fr
{

class PlayerFeedback;
class PlayerWheelEfxCtrl;
class RigidBody;

// The player's vehicle, on the object "Player": waits for the start button, launches the car with a
// one-second push, then each physics step turns the finger's drag into steering and drives the car
// forward along its travel direction, leaving the vertical motion to gravity and the road. It spots
// the end of a run (the goal volume, the ground under the course, a fall) and runs the goal spin.
// Its steering is published as a SteeringState for the follow camera and the handle bar to read.
class PlayerCtrl : public Component
{
public:
    // The car's tuning. The defaults are the game's numbers, the same for every car; the five
    // driving figures are each car's own and come only from its record in the level database
    // (LevelSettingsVehicles), copied in when the car is chosen.
    struct Settings
    {
        // A vehicle at or below this height has failed. Every course runs at or above y = 0; a car
        // that drops this far has left it for good, and the fall up to here (under two seconds) is
        // the failure camera's moment.
        float m_GameOverPosY = -15.0f;
        // Largest nose-down pitch, degrees: steeper than any downhill piece, so only a nose-dive
        // off a jump is caught.
        float m_LimitRotX = 35.0f;
        // Drift tolerance after release, degrees.
        float m_BodyRotAdjustDegree = 2.0f;
        // Drag for full lock, as a fraction of the screen width: a quarter of a portrait screen is
        // a comfortable thumb swing.
        float m_TurnMaxScreenRate = 0.25f;
        float m_GoalStopTime = 1.6f;
        float m_WheelEfxShowRate = 0.6f;

        // From the car's record; zero until a car is chosen.
        float m_Speed = 0.0f;
        float m_TurningSpeed = 0.0f;
        float m_HandleSmoothness = 0.0f;
        float m_TurningRot = 0.0f;
        float m_TurningRotBody = 0.0f;
    };

    static constexpr float c_LaunchAcceleration = 38.0f;
    static constexpr float c_LaunchDelay = 1.3f;
    // The push ends when the countdown falls below this; the rest of it already steers.
    static constexpr float c_LaunchControlTime = 0.3f;
    static constexpr float c_DeactivateHeight = -5000.0f;

    PlayerCtrl() = default;
    explicit PlayerCtrl(const Settings& settings) : m_Settings(settings) {}
    PlayerCtrl(const PlayerCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }
    // Where the run's sounds and vibration go; none keeps the vehicle silent.
    void SetFeedback(PlayerFeedback* feedback) { m_Feedback = feedback; }

    bool IsStart() const { return m_isStart; }
    // Starting lets go of the parked car; un-starting parks it.
    void SetIsStart(bool isStart);
    bool IsGameOver() const { return m_isGameOver; }
    bool IsGoal() const { return m_isGoal; }
    // The coins taken this run, which the result screen pays into Progress.
    int GetScore() const { return m_Score; }
    int GetScoreMax() const { return m_ScoreMax; }
    const SteeringState& GetSteering() const { return m_Steering; }

    // Seconds since the start click, stopped at the goal and still counting after a failure; 0
    // before the start.
    float GetRaceTime() const;
    // The game clock at the start click.
    double GetStartTime() const { return m_StartTime; }
    // How far along the course's road the run has come, 0 at the start to 1 at the goal.
    float GetCourseProgress() const;
    void OnClick_GameStartButton();
    // Back to the creation pose with a fresh run.
    void Restart();
    // Recounts the coin positions of a newly built course.
    void ChangeStage();

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCollisionBegin(const Collision& collision) override;
    void OnTriggerEnter(SceneObject& other) override;

    // Read by tests and the benchmark.
    float GetTurnRate() const { return m_TurnRate; }
    float GetBodyRotY() const { return m_BodyRotY; }
    float GetVelocityRotY() const { return m_VelocityRotY; }
    const std::optional<Quat>& GetVelocityRot() const { return m_VelocityRot; }
    Vec3 GetVelocity() const { return m_Velocity; }
    int GetVehicleNo() const { return m_VehicleNo; }

private:
    void SetupVehicleParams(int vehicleNo);
    // A started run that is not paused: only then does the car move, collect, fail or finish.
    bool IsRunLive() const;
    void Hold();
    void Release();
    void CapPitch();
    void CaptureDrag();
    void ForceGoalStop();
    void Update_Turn360();
    void TurnWithFinger(float& speed);
    void TurnWithoutFinger(float& speed);
    void SlowDownAtGoal(float& speed);
    // Turns a car that drives into a wall along it or, hit head-on, back toward the road.
    void KeepOffWalls(float& speed);
    // Turns the travel direction and the body together about the vertical, degrees to the right.
    void TurnHeading(float degrees);
    // False when a slow vehicle has nothing but itself below it, so this step leaves it to physics.
    bool IsOnSomething(Vec3 position);
    void StopEffects();
    int CountCoinPositions() const;

    Settings m_Settings;
    PlayerFeedback* m_Feedback = nullptr;

    int m_VehicleNo = 0;
    float m_BodyRotY = 90.0f;
    Quat m_BodyRot = QuatIdentity;
    RigidBody* m_RigidBody = nullptr;
    PlayerWheelEfxCtrl* m_WheelEfxCtrl = nullptr;
    Vec3 m_Velocity{0.0f};
    float m_VelocityRotY = 90.0f;
    // Empty until the first steering step sets a travel direction.
    std::optional<Quat> m_VelocityRot;
    Vec3 m_RayBodyBelowOrigin{0.0f};
    Vec3 m_RayBodyBelowDirection{0.0f, -1.0f, 0.0f};
    float m_RayMaxDistance = 2.0f;
    bool m_isMouseDown = false;
    float m_MouseDownPosX = 0.0f;
    float m_CurrentMousePosX = 0.0f;
    bool m_isMouseUp = false;
    float m_TurnRate = 0.0f;
    // The drag as the handle bar and the follow camera read it.
    SteeringState m_Steering;
    float m_StartDelayTime = 0.0f;
    double m_StartTime = 0.0;
    double m_GoalTime = 0.0;
    Vec3 m_FirstPos{0.0f};
    Quat m_FirstRot = QuatIdentity;
    Vec3 m_LastPos{0.0f};
    // Begun at GO on the course's road line.
    WallGuard m_WallGuard;
    // Where along the road line the goal volume sits (the line runs on past it).
    float m_GoalProgress = 1.0f;
    // The push back off a wall, added to the drive.
    Vec3 m_WallPush{0.0f};

    bool m_isStart = false;
    bool m_isHeld = false;
    bool m_isGameOver = false;
    bool m_isGoal = false;
    int m_Score = 0;
    int m_ScoreMax = 0;
};

} // namespace fr
