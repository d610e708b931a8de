#pragma once

#include "engine/scene/Component.h"
#include "game/course/CollectablePool.h"
#include "game/data/SceneNames.h"

namespace fr
{

class CollectableGenerator;
class CourseGenerator;
class FollowCameraCtrl;
class PlayerCtrl;
class StageNameTxtCtrl;
class TitleMenu;
class VirtualCamera;

// Runs the main game scene, on the object "GameSceneCtrl": creates the shared game state, brings
// the scene up one step a frame (course, coins, vehicle, title menu), switches the in-play
// prompts, latches the end of a run with its camera and lays the result screen over the course.
// The result screen and the title menu choose the next move through Restart, ChangeStage and
// StartTitle.
class GameSceneCtrl : public Component
{
public:
    enum class EnBootStep
    {
        StartCourseGenerator = 0,
        WaitCourseGenerator = 1,
        StartCollectablesGenerate = 2,
        WaitCollectablesGenerate = 3,
        StartTitle = 4,
        End = 5,
    };
    enum class EnChangeStageStep
    {
        StartCourseGenerator = 0,
        WaitCourseGenerator = 1,
        End = 2,
    };

    static constexpr const char* c_ObjectName = "GameSceneCtrl";
    static constexpr const char* c_ResultSceneName = SceneNames::c_ResultScene;
    // Above any priority a scene gives its cameras.
    static constexpr int c_RaisedPriority = 2147483647;

    // Set by the scene.
    struct Settings
    {
        Ref<SceneObject> m_Title;
        Ref<SceneObject> m_Player;
        Ref<SceneObject> m_StageName;
        Ref<SceneObject> m_TapToStart;
        Ref<SceneObject> m_HandleBar;
        Ref<SceneObject> m_StartButton;
        Ref<VirtualCamera> m_VCamFailed;
        Ref<VirtualCamera> m_VCamSuccess;
        // The follow camera's rig: centred behind the car again on a restart.
        Ref<FollowCameraCtrl> m_FollowCamera;
        Ref<CourseGenerator> m_CourseGenerator;
        const SceneObject* m_CollectablesTemplate = nullptr;
        SceneObject* m_CollectablesParent = nullptr;
        Ref<CollectableGenerator> m_CollectableGenerator;
    };

    GameSceneCtrl() = default;
    explicit GameSceneCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsGameOver() const { return m_isGameOver; }
    bool IsGoal() const { return m_isGoal; }
    EnBootStep GetBootStep() const { return m_BootStep; }
    EnChangeStageStep GetChangeStageStep() const { return m_ChangeStageStep; }
    CollectablePool& GetCollectables() { return m_Collectables; }

    // A new run on the same stage.
    void Restart();
    // Rebuilds the course of the current PlayLevel from the next frame on.
    void ChangeStage() { m_ChangeStageStep = EnChangeStageStep::StartCourseGenerator; }
    // Shows the title menu and pauses.
    void StartTitle();

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void AdvanceBoot();
    void AdvanceChangeStage();
    bool IsCourseReady() const;
    void SetupCollectables();
    void SwitchPrompts();
    void LatchRunEnd();
    static void SetActive(const Ref<SceneObject>& object, bool isActive);

    Settings m_Settings;
    EnBootStep m_BootStep = EnBootStep::StartCourseGenerator;
    EnChangeStageStep m_ChangeStageStep = EnChangeStageStep::End;
    bool m_isGameOver = false;
    bool m_isGoal = false;
    Ref<TitleMenu> m_TitleCtrl;
    Ref<PlayerCtrl> m_PlayerCtrl;
    Ref<StageNameTxtCtrl> m_StageNameCtrl;
    int m_VCamPriorityBackup = 0;
    CollectablePool m_Collectables;
};

} // namespace fr
