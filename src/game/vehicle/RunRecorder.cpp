/*
 * Records a run as one finger sample per physics step, moving from waiting to recording to
 * finished. The start flag of PlayerCtrl opens a run, its goal or game over closes it, and the
 * flag dropping arms the recorder again. A finished run has to be kept before that drop, which
 * clears the finished mark.
 */
#include "game/vehicle/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/data/GameParam.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{

void RunRecorder::OnCreate()
{
    m_PlayerCtrl = GetComponent<PlayerCtrl>();
}

void RunRecorder::OnFixedUpdate()
{
    if (m_PlayerCtrl == nullptr)
    {
        return;
    }
    if (!m_PlayerCtrl->IsStart())
    {
        // Back at the start: the next GO records a new run.
        m_isRecording = false;
        m_isFinished = false;
        return;
    }
    if (m_isFinished)
    {
        return;
    }
    if (!m_isRecording)
    {
        Begin();
    }
    FingerSample finger;
    if (const Input* input = GetEngine().GetModule<Input>())
    {
        finger = {input->IsPointerHeld(), input->GetPointerPosition()};
    }
    // Tested before this step's finger is added, so pose k belongs to finger sample k *
    // c_PoseStride, starting with the first step.
    if (m_Run.fingers.size() % RunRecord::c_PoseStride == 0)
    {
        m_Run.poses.push_back({GetNode().GetPosition(), GetNode().GetRotation()});
    }
    m_Run.fingers.push_back(finger);
    if (m_PlayerCtrl->IsGoal() || m_PlayerCtrl->IsGameOver())
    {
        Finish();
    }
}

void RunRecorder::Begin()
{
    m_isRecording = true;
    m_Outcome.reset();
    m_Run = {};
    m_Run.stage = GameParam::Instance(*this).GetPlayLevel();
    m_Run.vehicleNo = m_PlayerCtrl->GetVehicleNo();
    m_Run.fixedDelta = GetTime().FixedDeltaTime();
    m_Run.startTime = m_PlayerCtrl->GetStartTime();
    if (const Input* input = GetEngine().GetModule<Input>())
    {
        m_Run.screenSize = input->GetDisplaySize();
    }
    // A run of a few minutes fits without growing.
    m_Run.fingers.reserve(8192);
    m_Run.poses.reserve(8192 / RunRecord::c_PoseStride);
}

void RunRecorder::Finish()
{
    m_isRecording = false;
    m_isFinished = true;
    m_Run.isGoal = m_PlayerCtrl->IsGoal();
    m_Run.raceTime = m_PlayerCtrl->GetRaceTime();
    m_Run.coins = m_PlayerCtrl->GetScore();
    m_Run.coinsMax = m_PlayerCtrl->GetScoreMax();
    // The last stored pose can be c_PoseStride - 1 steps old, so the end point is kept separately.
    m_Run.finalPosition = GetNode().GetPosition();
}

void RunRecorder::KeepFinishedRun()
{
    // The outcome doubles as the mark that this run was handed over; Begin empties it.
    if (m_isFinished && !m_Outcome)
    {
        m_Outcome = GameParam::Instance(*this).GetBestRuns().Submit(m_Run);
    }
}

} // namespace fr
