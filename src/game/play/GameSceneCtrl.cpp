/*
 * Two step machines, one for the boot and one for a stage change, each move at most one step a
 * frame in OnUpdate. OnFixedUpdate polls the title menu while the game is paused, switches the
 * prompts while it is not, and watches for the end of a run in both cases. The pause flag in
 * GameParam tells menu from play: StartTitle sets it and the title's end clears it. Both machines
 * finish through Restart, which resets the run, before the title is shown. OnCreate has to come
 * first, as it creates the game state that the other steps read.
 */
#include "game/play/GameSceneCtrl.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/course/CollectableGenerator.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/play/StageNameTxtCtrl.h"
#include "game/play/TitleMenu.h"
#include "game/vehicle/FollowCameraCtrl.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{
namespace
{

void SetBgmState(GameParam& game, AudioManager::EnBgmState state)
{
    if (AudioManager* audio = game.GetAudioManager())
    {
        audio->SetBgmState(state);
    }
}

} // namespace

void GameSceneCtrl::SetActive(const Ref<SceneObject>& object, bool isActive)
{
    if (SceneObject* target = object.Get())
    {
        target->SetActive(isActive);
    }
}

void GameSceneCtrl::OnCreate()
{
    if (SceneObject* title = m_Settings.m_Title.Get())
    {
        m_TitleCtrl.Reset(title->GetComponentInChildren<TitleMenu>(true));
    }
    if (SceneObject* player = m_Settings.m_Player.Get())
    {
        m_PlayerCtrl.Reset(player->GetComponent<PlayerCtrl>());
    }
    if (SceneObject* stageName = m_Settings.m_StageName.Get())
    {
        m_StageNameCtrl.Reset(stageName->GetComponent<StageNameTxtCtrl>());
    }
    m_Collectables.m_CollectablesTemplate = m_Settings.m_CollectablesTemplate;
    m_Collectables.m_CollectablesParent = m_Settings.m_CollectablesParent;
    if (CollectableGenerator* generator = m_Settings.m_CollectableGenerator.Get())
    {
        // The generator receives a pointer to the pool inside this object, so this object has to
        // outlive the generator's use of it.
        generator->SetSceneCtrl(this, &m_Collectables);
    }
    // The ad interface first, now that the mediator is in the scene, then the game state.
    AdsManager::Of(GetEngine());
    GameParam::CreateInstance(GetEngine());
}

void GameSceneCtrl::OnUpdate()
{
    AdvanceBoot();
    AdvanceChangeStage();
}

// Also false when there is no generator, which is why SwitchPrompts tests for a missing one by
// itself.
bool GameSceneCtrl::IsCourseReady() const
{
    const CourseGenerator* generator = m_Settings.m_CourseGenerator.Get();
    return generator != nullptr && generator->IsEnd();
}

// Runs one case per call. If the course is ready by the second call, the collectables are set up
// in the third and the title appears in the fifth; a slower course only lengthens the second step.
void GameSceneCtrl::AdvanceBoot()
{
    switch (m_BootStep)
    {
    case EnBootStep::StartCourseGenerator:
        if (CourseGenerator* generator = m_Settings.m_CourseGenerator.Get())
        {
            generator->GenerateCourse(false);
        }
        m_BootStep = EnBootStep::WaitCourseGenerator;
        break;
    case EnBootStep::WaitCourseGenerator:
        if (IsCourseReady())
        {
            m_BootStep = EnBootStep::StartCollectablesGenerate;
        }
        break;
    case EnBootStep::StartCollectablesGenerate:
        SetupCollectables();
        m_BootStep = EnBootStep::WaitCollectablesGenerate;
        break;
    // Tests nothing and just lets one frame pass before the title.
    case EnBootStep::WaitCollectablesGenerate:
        m_BootStep = EnBootStep::StartTitle;
        break;
    case EnBootStep::StartTitle:
        if (PlayerCtrl* player = m_PlayerCtrl.Get())
        {
            player->ChangeStage();
        }
        Restart();
        StartTitle();
        m_BootStep = EnBootStep::End;
        break;
    case EnBootStep::End:
        break;
    }
}

void GameSceneCtrl::AdvanceChangeStage()
{
    switch (m_ChangeStageStep)
    {
    case EnChangeStageStep::StartCourseGenerator:
        if (CourseGenerator* generator = m_Settings.m_CourseGenerator.Get())
        {
            generator->GenerateCourse(false);
        }
        m_ChangeStageStep = EnChangeStageStep::WaitCourseGenerator;
        break;
    case EnChangeStageStep::WaitCourseGenerator:
        // Stays in this step, frame after frame, until the course has been built.
        if (!IsCourseReady())
        {
            break;
        }
        if (PlayerCtrl* player = m_PlayerCtrl.Get())
        {
            player->ChangeStage();
        }
        if (StageNameTxtCtrl* stageName = m_StageNameCtrl.Get())
        {
            stageName->Restart();
        }
        Restart();
        // A stage picked in the title menu arrives here still paused, so the menu is shown again
        // over the new course, and its music replaces the game music that Restart has just set.
        // Without a pause the new run is left waiting for its start.
        if (GameParam::Instance(*this).IsPause())
        {
            StartTitle();
        }
        m_ChangeStageStep = EnChangeStageStep::End;
        break;
    case EnChangeStageStep::End:
        break;
    }
}

void GameSceneCtrl::OnFixedUpdate()
{
    GameParam& game = GameParam::Instance(*this);
    if (game.IsPause())
    {
        SetActive(m_Settings.m_StageName, false);
        SetActive(m_Settings.m_TapToStart, false);
        SetActive(m_Settings.m_HandleBar, false);
        SetActive(m_Settings.m_StartButton, false);
        if (TitleMenu* title = m_TitleCtrl.Get())
        {
            if (title->IsChangeStage())
            {
                m_ChangeStageStep = EnChangeStageStep::StartCourseGenerator;
                // Besides showing the menu, this restarts it and so clears its request. A request
                // left standing would send the machine back to its first step on every fixed step.
                StartTitle();
            }
            // If start and a new stage fall into the same step, the stage change wins, because
            // StartTitle has just cleared the end flag.
            if (title->IsEnd())
            {
                if (AudioManager* audio = game.GetAudioManager())
                {
                    audio->SetBgmState(AudioManager::EnBgmState::Game);
                    audio->PlaySfx(AudioManager::EnSfxType::Engine);
                }
                // From the next fixed step on, the other branch runs and SwitchPrompts brings back
                // the prompts hidden above.
                game.SetIsPause(false);
                SetActive(m_Settings.m_Title, false);
                if (CollectableGenerator* generator = m_Settings.m_CollectableGenerator.Get())
                {
                    // Takes back the true that StartTitle passes.
                    generator->SetIsStart(false);
                }
            }
        }
    }
    else
    {
        SwitchPrompts();
    }
    LatchRunEnd();
}

// All four prompts wait for a built course. The stage name then stays until the goal, while the
// other three go as soon as the car starts: on a built course with the car under way, only the
// name shows. The same holds without a player, as both player tests are then false.
void GameSceneCtrl::SwitchPrompts()
{
    const PlayerCtrl* player = m_PlayerCtrl.Get();
    const bool isBuilt = m_Settings.m_CourseGenerator.Get() == nullptr || IsCourseReady();
    const bool isGoal = player != nullptr && player->IsGoal();
    const bool isWaiting = player != nullptr && !player->IsStart();
    SetActive(m_Settings.m_StageName, isBuilt && !isGoal);
    SetActive(m_Settings.m_TapToStart, isBuilt && isWaiting);
    SetActive(m_Settings.m_HandleBar, isBuilt && isWaiting);
    SetActive(m_Settings.m_StartButton, isBuilt && isWaiting);
}

void GameSceneCtrl::LatchRunEnd()
{
    const PlayerCtrl* player = m_PlayerCtrl.Get();
    if (player == nullptr)
    {
        return;
    }
    SceneManager& scenes = GetObject().GetManager();
    // The latch lets this block run once per run. Without it the result scene would be loaded
    // again on each step for as long as the player reports the failure; Restart opens the latch
    // again.
    if (!m_isGameOver && player->IsGameOver())
    {
        m_isGameOver = true;
        if (VirtualCamera* camera = m_Settings.m_VCamFailed.Get())
        {
            m_VCamPriorityBackup = camera->GetPriority();
            // The camera stays where it is and watches the car fall away.
            camera->SetFollow(nullptr);
            camera->SetLookAt(nullptr);
            camera->SetPriority(c_RaisedPriority);
        }
        // Additive loading keeps this scene and its course in place, so this object is still there
        // to be restarted from the result screen.
        scenes.LoadScene(c_ResultSceneName, SceneManager::EnLoadMode::Additive);
    }
    if (!m_isGoal && player->IsGoal())
    {
        m_isGoal = true;
        // This camera keeps its targets, so Restart only has to give it back its priority.
        if (VirtualCamera* camera = m_Settings.m_VCamSuccess.Get())
        {
            m_VCamPriorityBackup = camera->GetPriority();
            camera->SetPriority(c_RaisedPriority);
        }
        scenes.LoadScene(c_ResultSceneName, SceneManager::EnLoadMode::Additive);
    }
}

void GameSceneCtrl::Restart()
{
    SetBgmState(GameParam::Instance(*this), AudioManager::EnBgmState::Game);
    m_isGameOver = false;
    m_isGoal = false;
    // Null without a player, which leaves the failure camera with no target.
    Node* playerNode = m_Settings.m_Player ? &m_Settings.m_Player->GetNode() : nullptr;
    if (VirtualCamera* failed = m_Settings.m_VCamFailed.Get())
    {
        failed->SetFollow(playerNode);
        failed->SetLookAt(playerNode);
        // Both cameras share one backup. It is 0 until a run ends, so the Restart during boot
        // gives both of them priority 0.
        failed->SetPriority(m_VCamPriorityBackup);
    }
    if (VirtualCamera* success = m_Settings.m_VCamSuccess.Get())
    {
        success->SetPriority(m_VCamPriorityBackup);
    }
    SetupCollectables();
    if (PlayerCtrl* player = m_PlayerCtrl.Get())
    {
        player->Restart();
    }
    // Comes after the vehicle's restart, because the rig centres itself behind the place where the
    // car now stands.
    if (FollowCameraCtrl* follow = m_Settings.m_FollowCamera.Get())
    {
        follow->Restart();
    }
    // The run starts over where the car now stands: no sweep from the last run's camera.
    if (CameraBrain* brain = GetEngine().GetModule<CameraBrain>())
    {
        brain->Cut();
    }
}

// Runs twice for a stage picked in the menu, once when the pick is noticed and once when the new
// course is ready. Both calls end in the same state: paused, menu shown and re-armed.
void GameSceneCtrl::StartTitle()
{
    GameParam& game = GameParam::Instance(*this);
    if (AudioManager* audio = game.GetAudioManager())
    {
        audio->SetBgmState(AudioManager::EnBgmState::Menu);
        // Stops the engine sound that OnFixedUpdate starts when the title closes.
        audio->StopSfx(AudioManager::EnSfxType::Engine);
    }
    game.SetIsPause(true);
    SetActive(m_Settings.m_Title, true);
    if (TitleMenu* title = m_TitleCtrl.Get())
    {
        title->Restart();
    }
    if (CollectableGenerator* generator = m_Settings.m_CollectableGenerator.Get())
    {
        generator->SetIsStart(true);
    }
}

void GameSceneCtrl::SetupCollectables()
{
    m_Collectables.SetupCollectables(m_Settings.m_CollectableGenerator.Get());
}

} // namespace fr
