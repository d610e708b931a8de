/*
 * Takes the car through a run: parked, launched, steered, then failed or brought to a stop at the
 * goal. The start button releases the body and sets a countdown, which OnFixedUpdate spends on the
 * launch push. After that each live step reads the finger into a drag, replaces that drag with a
 * forced one once the goal is reached, and turns it into a heading, a speed and finally the body's
 * velocity. The collision and trigger callbacks set the fail and goal flags that later steps act
 * on. Restart puts the car back at its first pose and parks it again.
 */
#include "game/vehicle/PlayerCtrl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CollectablesCtrl.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"
#include "game/vehicle/PlayerFeedback.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"
#include "game/vehicle/Steering.h"
#include "game/vehicle/WallDeflection.h"

#include <algorithm>
#include <cmath>

namespace fr
{

namespace
{

const Input* FindInput(const Component& component)
{
    return component.GetEngine().GetModule<Input>();
}

} // namespace

// The components are looked up first because Hold at the end freezes the body through m_RigidBody.
// The pose read here is the one every Restart returns to.
void PlayerCtrl::OnCreate()
{
    m_RigidBody = GetComponent<RigidBody>();
    m_WheelEfxCtrl = GetComponent<PlayerWheelEfxCtrl>();
    m_Velocity = Vec3(0.0f);
    m_RayBodyBelowDirection = {0.0f, -1.0f, 0.0f};
    m_ScoreMax = CountCoinPositions();
    m_FirstPos = GetNode().GetPosition();
    m_LastPos = m_FirstPos;
    m_FirstRot = GetNode().GetRotation();
    SetupVehicleParams(GameParam::Instance(*this).GetProgress().GetSaveData().m_VehicleNo);
    Hold();
}

// The number is only remembered; the figures come from the game's current vehicle setting. It is
// stored before the null check, so a missing record keeps the old figures and OnUpdate does not
// try again each frame.
void PlayerCtrl::SetupVehicleParams(int vehicleNo)
{
    m_VehicleNo = vehicleNo;
    const LevelSettingsVehicles* record = GameParam::Instance(*this).GetCurrentVehicleSetting();
    if (record == nullptr)
    {
        return;
    }
    m_Settings.m_Speed = record->speed;
    m_Settings.m_TurningSpeed = record->turningSpeed;
    m_Settings.m_HandleSmoothness = record->handleSmoothness;
    m_Settings.m_TurningRot = record->turningRot;
    m_Settings.m_TurningRotBody = record->turningRotBody;
}

int PlayerCtrl::CountCoinPositions() const
{
    return static_cast<int>(GetObject().GetManager().FindObjectsWithTag(SceneTags::c_CollectablesPos).size());
}

float PlayerCtrl::GetRaceTime() const
{
    if (m_isGoal)
    {
        // The clock stops at the goal, so the display and the result read the same time.
        return static_cast<float>(m_GoalTime - m_StartTime);
    }
    return m_isStart ? static_cast<float>(GetTime().GameTime() - m_StartTime) : 0.0f;
}

bool PlayerCtrl::IsRunLive() const
{
    return m_isStart && !GameParam::Instance(*this).IsPause();
}

// Acts only when the held state has to change, so starting a car that is already released does not
// begin the wall guard a second time.
void PlayerCtrl::SetIsStart(bool isStart)
{
    m_isStart = isStart;
    if (isStart && m_isHeld)
    {
        Release();
    }
    else if (!isStart && !m_isHeld)
    {
        Hold();
    }
}

void PlayerCtrl::Hold()
{
    m_isHeld = true;
    if (m_RigidBody != nullptr)
    {
        // Parked: nothing the springs or a slope do moves the car until GO.
        m_RigidBody->SetConstraints(RigidBody::FreezeAll);
        m_RigidBody->SetVelocity(Vec3(0.0f));
        m_RigidBody->SetAngularVelocity(Vec3(0.0f));
    }
}

void PlayerCtrl::Release()
{
    m_isHeld = false;
    const CourseGenerator* course = GetObject().GetManager().FindObjectOfType<CourseGenerator>();
    // Begin comes before the goal lookup below, which measures the goal against the guard's road
    // line. Without a course the guard gets an empty line.
    m_WallGuard.Begin(course != nullptr ? course->GetRoadLine() : std::vector<Vec3>{});
    const std::vector<SceneObject*> goals = GetObject().GetManager().FindObjectsWithTag(SceneTags::c_Goal);
    // With no goal in the scene the value is 1, so GetCourseProgress then returns the plain road
    // progress.
    m_GoalProgress = goals.empty()
                         ? 1.0f
                         : m_WallGuard.GetRoad().ProgressOfNearest(goals.front()->GetNode().GetPosition());
    if (m_RigidBody != nullptr)
    {
        m_RigidBody->SetConstraints(RigidBody::None);
    }
}

float PlayerCtrl::GetCourseProgress() const
{
    if (m_isGoal)
    {
        return 1.0f;
    }
    const float road = m_WallGuard.GetRoad().GetProgress();
    // Rescales the road so that the goal reads 1: with the goal at 0.8 of the line, 0.4 gives 0.5
    // and 0.9 is capped at 1. A goal progress of 0 would divide by zero, so the road value is
    // returned as it is.
    return m_GoalProgress > 0.0f ? std::min(1.0f, road / m_GoalProgress) : road;
}

void PlayerCtrl::OnClick_GameStartButton()
{
    if (GameParam::Instance(*this).IsPause() || m_isStart)
    {
        return;
    }
    SetIsStart(true);
    m_StartTime = GetTime().GameTime();
    if (m_Feedback != nullptr)
    {
        m_Feedback->SetGameMusic();
        m_Feedback->PlaySpinSound();
    }
    // From 1.3 s the push lasts until less than 0.3 s is left, about 50 steps of 0.02 s; the
    // finger steers during the remaining 0.3 s.
    m_StartDelayTime = c_LaunchDelay;
}

void PlayerCtrl::OnUpdate()
{
    GameParam& game = GameParam::Instance(*this);
    if (game.IsPause())
    {
        // A vehicle chosen in the garage drives with its own values from the next run on.
        const int savedVehicleNo = game.GetProgress().GetSaveData().m_VehicleNo;
        if (savedVehicleNo != m_VehicleNo)
        {
            SetupVehicleParams(savedVehicleNo);
        }
    }
}

// Needs a body; OnFixedUpdate checks for one before the call.
void PlayerCtrl::CapPitch()
{
    const Vec3 euler = QuatToEuler(m_RigidBody->GetRotation());
    // Nose-up pitch reads back above 180 and is left alone.
    if (euler.x >= m_Settings.m_LimitRotX && euler.x <= 180.0f)
    {
        m_RigidBody->SetRotation(EulerToQuat(m_Settings.m_LimitRotX, euler.y, euler.z));
        const Vec3 angular = m_RigidBody->GetAngularVelocity();
        m_RigidBody->SetAngularVelocity({-angular.x, angular.y, angular.z});
    }
}

void PlayerCtrl::OnFixedUpdate()
{
    // Before, at and after a run alike, in the step like all other motion of the body: once a step
    // however many frames fall between steps.
    if (m_RigidBody != nullptr && !GameParam::Instance(*this).IsPause())
    {
        CapPitch();
    }
    if (!IsRunLive())
    {
        return;
    }
    if (m_StartDelayTime > 0.0f)
    {
        m_StartDelayTime -= GetTime().DeltaTime();
        if (m_StartDelayTime >= c_LaunchControlTime)
        {
            // The launch pushes along world +Z whatever the start pose, with the wheels spinning.
            if (m_RigidBody != nullptr)
            {
                m_RigidBody->AddForce({0.0f, 0.0f, c_LaunchAcceleration},
                                      RigidBody::EnForceMode::Acceleration);
            }
            if (m_WheelEfxCtrl != nullptr)
            {
                m_WheelEfxCtrl->StartEffects();
            }
            return;
        }
        // The countdown is not entered again once it is below zero, so this ends the launch's
        // wheel effects at most once a run.
        if (m_StartDelayTime < 0.0f)
        {
            StopEffects();
        }
    }
    if (m_isGameOver || m_isGoal)
    {
        // A vehicle falling forever stops costing physics work.
        if (GetNode().GetPosition().y <= c_DeactivateHeight)
        {
            // Restart activates the object again.
            GetObject().SetActive(false);
        }
        if (m_isGameOver)
        {
            // The finger no longer steers anything.
            m_Steering.m_isHandleBarShown = false;
            // Leaving before the step count goes up is what keeps the follow camera still after a
            // failure.
            return;
        }
    }
    CaptureDrag();
    // Must stand between the two calls: it overwrites the drag CaptureDrag has just read, and
    // Update_Turn360 then steers with the result.
    if (m_isGoal)
    {
        ForceGoalStop();
    }
    Update_Turn360();
    m_Steering.m_Lean = m_TurnRate;
    // Raised only in steps that got as far as steering; the follow camera compares it with the
    // last count it saw.
    ++m_Steering.m_SteerStepCount;
    // A car that has reached the goal can no longer fail by falling.
    if (GetNode().GetPosition().y <= m_Settings.m_GameOverPosY && !m_isGoal)
    {
        m_isGameOver = true;
        StopEffects();
    }
}

void PlayerCtrl::CaptureDrag()
{
    const Input* input = FindInput(*this);
    if (input == nullptr)
    {
        return;
    }
    if (!input->IsPointerHeld())
    {
        // True for just the first step after a release, because m_isMouseDown is cleared right
        // after. TurnWithoutFinger uses it to stop the wheel effects once.
        m_isMouseUp = m_isMouseDown;
        m_isMouseDown = false;
        m_Steering.m_isHandleBarShown = false;
        return;
    }
    const Vec2 pointer = input->GetPointerPosition();
    if (!m_isMouseDown)
    {
        m_isMouseDown = true;
        m_MouseDownPosX = pointer.x;
        // A new press starts from straight, not from the turn rate left by the previous drag.
        m_TurnRate = 0.0f;
        m_Steering.m_isHandleBarShown = true;
        m_Steering.m_HandleBarAnchor = pointer;
    }
    m_CurrentMousePosX = pointer.x;
    // The anchor stays within full lock of the finger, so steering back takes effect at once.
    const float reach = m_Settings.m_TurnMaxScreenRate * input->GetDisplaySize().x;
    // On a screen 540 wide the default rate gives a reach of 135. A press at 200 dragged to 400
    // moves the anchor to 265, so the finger has to come back 135 to steer straight, not 200.
    float anchor = m_MouseDownPosX;
    if (m_CurrentMousePosX < m_MouseDownPosX - reach)
    {
        anchor = m_CurrentMousePosX + reach;
    }
    else if (m_CurrentMousePosX > m_MouseDownPosX + reach)
    {
        anchor = m_CurrentMousePosX - reach;
    }
    m_MouseDownPosX = anchor;
    m_Steering.m_HandleBarAnchor.x = anchor;
}

// Fakes a held finger for as long as the goal stop lasts, which makes the normal steering code
// spin the car.
void PlayerCtrl::ForceGoalStop()
{
    m_Steering.m_isHandleBarShown = false;
    if (Steering::GoalStopProgress(GetTime().GameTime() - m_GoalTime, m_Settings.m_GoalStopTime) < 1.0f)
    {
        // Full lock toward the side of the last drag; a run that never steered spins right.
        m_isMouseDown = true;
        m_isMouseUp = false;
        const Input* input = FindInput(*this);
        const float width = input != nullptr ? input->GetDisplaySize().x : 0.0f;
        // The positions written here keep the same order, so the next step finds the same side
        // again. They lie two screen widths apart, far beyond the default full lock of a quarter
        // width.
        if (m_CurrentMousePosX < m_MouseDownPosX)
        {
            m_CurrentMousePosX = -width;
            m_MouseDownPosX = width;
        }
        else
        {
            m_CurrentMousePosX = width;
            m_MouseDownPosX = -width;
        }
        return;
    }
    // The stop time is over: clearing both flags sends the car through TurnWithoutFinger, even
    // with a finger still on the screen.
    m_isMouseDown = false;
    m_isMouseUp = false;
}

// The turn functions set speed, the goal stop or the wall guard then scales it down or adjusts it,
// and the body's velocity is written once at the end. The order matters because the wall guard may
// also turn the travel direction used for that velocity.
void PlayerCtrl::Update_Turn360()
{
    if (m_RigidBody == nullptr)
    {
        return;
    }
    float speed = 0.0f;
    if (m_isMouseDown)
    {
        TurnWithFinger(speed);
    }
    else
    {
        TurnWithoutFinger(speed);
    }
    if (m_isGoal)
    {
        SlowDownAtGoal(speed);
    }
    else
    {
        KeepOffWalls(speed);
    }
    const Vec3 position = GetNode().GetPosition();
    if (!IsOnSomething(position))
    {
        // The velocity is left alone, so physics carries the car on. The position is still stored,
        // since the next step's distance test measures from it.
        m_LastPos = position;
        return;
    }
    // The controller owns the horizontal velocity; gravity and the road own the vertical one.
    const Vec3 travel = m_VelocityRot.value_or(QuatIdentity) * Vec3(0.0f, 0.0f, speed);
    // The vertical speed is read back from the body, so gravity is kept. Until a travel direction
    // exists, the drive goes along world +Z.
    m_Velocity = {travel.x + m_WallPush.x, m_RigidBody->GetVelocity().y, travel.z + m_WallPush.z};
    m_RigidBody->SetVelocity(m_Velocity);
    m_LastPos = position;
}

void PlayerCtrl::TurnWithFinger(float& speed)
{
    const Input* input = FindInput(*this);
    const float width = input != nullptr ? input->GetDisplaySize().x : 1.0f;
    const float steer =
        Steering::Input(m_MouseDownPosX, m_CurrentMousePosX, m_Settings.m_TurnMaxScreenRate, width);
    // Comes before the yaw, the body rotation and the speed below, which all use the new rate.
    m_TurnRate = Steering::StepTurnRate(m_TurnRate, steer, m_Settings.m_HandleSmoothness);
    // Never wrapped while held: the yaw stays continuous through full circles.
    m_BodyRotY += m_TurnRate * m_Settings.m_TurningRot;
    m_VelocityRotY = m_BodyRotY;
    m_VelocityRot = Steering::TravelRotation(m_VelocityRot, m_VelocityRotY);
    m_BodyRot = Steering::BodyRotation(m_RigidBody->GetRotation(), m_BodyRotY, m_TurnRate,
                                       m_Settings.m_TurningRotBody);
    m_RigidBody->SetRotation(m_BodyRot);
    speed = Steering::Speed(m_Settings.m_Speed, m_Settings.m_TurningSpeed, m_TurnRate);
    if (m_WheelEfxCtrl != nullptr)
    {
        // Uses the size of the rate, so a hard turn to either side starts the effects.
        if (std::abs(m_TurnRate) >= m_Settings.m_WheelEfxShowRate)
        {
            m_WheelEfxCtrl->StartEffects();
        }
        else
        {
            m_WheelEfxCtrl->StopEffects();
        }
    }
    // The raw steer is published here, while OnFixedUpdate publishes the smoothed turn rate as the
    // lean.
    m_Steering.m_Input = steer;
    m_Steering.m_HandleBarValue = Steering::HandleBarValue(steer);
}

// Drives at the plain speed and takes the body's rotation from physics instead of setting it. The
// travel direction is then brought toward the body, with m_BodyRotAdjustDegree as the tolerance.
void PlayerCtrl::TurnWithoutFinger(float& speed)
{
    speed = m_Settings.m_Speed;
    m_BodyRot = m_RigidBody->GetRotation();
    // The next press steers on from wherever the physics left the body.
    m_BodyRotY = Steering::SteeringAngleOf(QuatToEuler(m_BodyRot).y);
    m_VelocityRot = Steering::CatchUp(m_VelocityRot, m_BodyRot, m_Settings.m_BodyRotAdjustDegree);
    if (m_isMouseUp)
    {
        StopEffects();
    }
    m_Steering.m_Input = 0.0f;
}

void PlayerCtrl::SlowDownAtGoal(float& speed)
{
    // At a stop progress of 0.25 a speed of 20 becomes 15; at 1 it is 0 and the car can be frozen.
    speed = Lerp(speed, 0.0f,
                 Steering::GoalStopProgress(GetTime().GameTime() - m_GoalTime, m_Settings.m_GoalStopTime));
    m_BodyRot = Steering::Level(m_RigidBody->GetRotation());
    m_RigidBody->SetRotation(m_BodyRot);
    if (speed <= 0.0f)
    {
        // A car still dropping onto the road is frozen once it has landed.
        if (m_Velocity.y >= -1.0f)
        {
            m_RigidBody->SetConstraints(RigidBody::FreezeAll);
        }
        StopEffects();
    }
}

void PlayerCtrl::KeepOffWalls(float& speed)
{
    const Vec3 heading = WallDeflection::Flat(m_VelocityRot.value_or(QuatIdentity) * Vec3(0.0f, 0.0f, 1.0f));
    // The guard answers with a turn, a speed factor and a push. The turn is applied at once, the
    // factor scales this step's speed, and the push waits in m_WallPush until the velocity is put
    // together.
    const WallGuard::Step step = m_WallGuard.Update(PhysicsWorld::Find(*this), *m_RigidBody,
                                                    GetNode().GetPosition(), heading, GetTime().DeltaTime());
    TurnHeading(step.turn);
    speed *= step.speedRate;
    m_WallPush = step.push;
}

void PlayerCtrl::TurnHeading(float degrees)
{
    // Without a turn the body's rotation is not written at all.
    if (degrees == 0.0f)
    {
        return;
    }
    const Quat turn = EulerToQuat(0.0f, degrees, 0.0f);
    if (m_VelocityRot)
    {
        m_VelocityRot = turn * *m_VelocityRot;
    }
    m_BodyRot = turn * m_RigidBody->GetRotation();
    m_RigidBody->SetRotation(m_BodyRot);
    // Steering angles count the other way round.
    m_BodyRotY -= degrees;
    // Both angles follow the turn, 10 degrees to the right taking 90 to 80. Otherwise the next
    // TurnWithFinger, which builds the body's rotation from m_BodyRotY, would undo it.
    m_VelocityRotY -= degrees;
}

bool PlayerCtrl::IsOnSomething(Vec3 position)
{
    const Vec3 moved = position - m_LastPos;
    // The limit is a squared distance: about 0.32 units moved since the last step is enough. A
    // fast car therefore keeps its drive in mid-air, and only a slow one pays for the raycast.
    if (glm::dot(moved, moved) >= 0.1f)
    {
        return true;
    }
    PhysicsWorld* world = PhysicsWorld::Find(*this);
    // With no physics world to ask, the car counts as supported and goes on driving.
    if (world == nullptr)
    {
        return true;
    }
    // The ray starts 1 above the car's position and is 2 long, so it reaches 1 below it. All hits
    // are needed, since the car's own colliders may come before the road.
    m_RayBodyBelowOrigin = position + Vec3(0.0f, 1.0f, 0.0f);
    for (const RaycastHit& hit :
         world->RaycastAll(m_RayBodyBelowOrigin, m_RayBodyBelowDirection, m_RayMaxDistance))
    {
        // The vehicle's own colliders belong to "Player" and do not count.
        if (hit.object != nullptr && hit.GetAttachedObject().GetName() != SceneNames::c_Player)
        {
            return true;
        }
    }
    return false;
}

void PlayerCtrl::StopEffects()
{
    if (m_WheelEfxCtrl != nullptr)
    {
        m_WheelEfxCtrl->StopEffects();
    }
}

void PlayerCtrl::OnCollisionBegin(const Collision& collision)
{
    const SceneObject& other = collision.GetOther();
    if (other.CompareTag(SceneTags::c_Ground))
    {
        // Touching the ground ends a live run, but not one that has already reached the goal.
        if (m_isGoal || !IsRunLive())
        {
            return;
        }
        m_isGameOver = true;
        StopEffects();
    }
    else if (other.CompareTag(SceneTags::c_Wall))
    {
        if (GameParam::Instance(*this).GetProgress().GetSaveData().m_isUseVibration && m_Feedback != nullptr)
        {
            m_Feedback->Vibrate();
        }
    }
}

void PlayerCtrl::OnTriggerEnter(SceneObject& other)
{
    // A parked or paused car reaches nothing: no coin, no goal before GO.
    if (!IsRunLive())
    {
        return;
    }
    if (other.CompareTag(SceneTags::c_Goal))
    {
        // A second goal volume starts the goal stop again.
        m_isGoal = true;
        // Both the final race time and the slowing of the goal stop are measured from this moment.
        m_GoalTime = GetTime().GameTime();
        StopEffects();
    }
    else if (other.CompareTag(SceneTags::c_Collectables))
    {
        if (CollectablesCtrl* coin = other.GetComponent<CollectablesCtrl>())
        {
            coin->Got();
        }
        else
        {
            other.SetActive(false);
        }
        // Counts a coin whether or not it has its own controller to take it away.
        ++m_Score;
    }
}

// Clears the run's state and leaves what belongs to the stage or the car: m_ScoreMax, the
// vehicle's figures and the steer step count.
void PlayerCtrl::Restart()
{
    m_Steering.m_isHandleBarShown = false;
    m_Steering.m_Input = 0.0f;
    m_BodyRotY = 90.0f;
    m_Velocity = Vec3(0.0f);
    // Emptied so that the new run does not take up the old travel direction.
    m_VelocityRot.reset();
    m_isMouseDown = false;
    m_isMouseUp = false;
    m_TurnRate = 0.0f;
    m_Steering.m_Lean = 0.0f;
    m_StartDelayTime = 0.0f;
    m_StartTime = 0.0;
    m_GoalTime = 0.0;
    m_WallPush = Vec3(0.0f);
    GetNode().SetPlacement(m_FirstPos, m_FirstRot);
    // Moved along with the car; otherwise the jump back to the start would count as distance
    // driven in IsOnSomething.
    m_LastPos = m_FirstPos;
    GetObject().SetActive(true);
    m_isStart = false;
    m_isGameOver = false;
    m_isGoal = false;
    m_Score = 0;
    if (m_RigidBody != nullptr)
    {
        // Slow turning keeps the car on its wheels over bumps and landings.
        m_RigidBody->SetMaxAngularVelocity(1.0f);
    }
    // Parked until GO.
    Hold();
    // Called directly instead of through SetIsStart, which would skip Hold for a car already held.
    if (m_WheelEfxCtrl != nullptr)
    {
        m_WheelEfxCtrl->DeleteEffects();
    }
    if (m_Feedback != nullptr)
    {
        m_Feedback->PlayEngineSound();
    }
}

// Call it once the new course's coin positions are in the scene, since the count is taken at once.
// The score and the start pose are not touched.
void PlayerCtrl::ChangeStage()
{
    m_ScoreMax = CountCoinPositions();
}

} // namespace fr
