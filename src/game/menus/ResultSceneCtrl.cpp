#include "game/menus/ResultSceneCtrl.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"
#include "game/data/SceneNames.h"
#include "game/menus/LabelTexts.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/menus/RequestReviewMenuControl.h"
#include "game/menus/ResultMoney.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/RunRecorder.h"

#include <algorithm>
#include <string>

namespace fr
{
namespace
{

constexpr float c_ScreenPlaneDistance = 1.0f;

// An empty reference is passed over, so callers can switch optional parts of the scene without
// checking them first.
void SetActive(const Ref<SceneObject>& object, bool isActive)
{
    if (SceneObject* target = object.Get())
    {
        target->SetActive(isActive);
    }
}

bool IsActiveInHierarchy(const Ref<SceneObject>& object)
{
    // A missing object counts as hidden, so the loot box does not wait for a review dialog that
    // the scene lacks.
    const SceneObject* target = object.Get();
    return target != nullptr && target->IsActiveInHierarchy();
}

void SetText(const Ref<Text>& label, int value)
{
    if (Text* text = label.Get())
    {
        text->SetText(std::to_string(value));
    }
}

} // namespace

void ResultSceneCtrl::OnCreate()
{
    GameParam& game = GameParam::Instance(*this);
    Progress& progress = game.GetProgress();
    const SceneManager& scenes = GetObject().GetManager();

    if (const SceneObject* player = scenes.FindObject(SceneNames::c_Player))
    {
        m_PlayerCtrl = player->GetComponent<PlayerCtrl>();
    }
    // The balance as it stands, also when there is no run to pay, so the labels never show 0.
    m_DispMoenyValue = progress.GetSaveData().m_Money;
    Progress::FinishedRun run;
    if (const PlayerCtrl* player = m_PlayerCtrl.Get())
    {
        m_AnimAddMoney = ResultMoney::CountUpStep(player->GetScore(), m_Settings.m_AddMoneyAnimSec);
        run.coins = player->GetScore();
    }

    if (const SceneObject* gameScene = scenes.FindObject(GameSceneCtrl::c_ObjectName))
    {
        m_GameSceneCtrl = gameScene->GetComponent<GameSceneCtrl>();
    }
    if (m_GameSceneCtrl)
    {
        run.perfectRarity = SetupScreens();
        if (m_GameSceneCtrl->IsGoal())
        {
            // The review asks on a clear of the newest stage: the highest reached before this one.
            m_LevelBeforeRun = progress.GetSaveData().m_Level;
            run.isClear = true;
        }
    }
    // What the run earned is kept as soon as it shows: the coins, the perfect clear and the next
    // stage survive the game being closed on this screen. Its replay follows the store.
    progress.KeepRun(run);
    if (PlayerCtrl* player = m_PlayerCtrl.Get())
    {
        if (RunRecorder* recorder = player->GetComponent<RunRecorder>())
        {
            recorder->KeepFinishedRun();
        }
    }
    WriteMoneyTexts();

    if (const LevelSettingsCourses* course = game.GetCurrentCourseSetting())
    {
        m_isUseLootBox = course->isUseLootBox;
    }
    if (const SceneObject* lootBox = m_Settings.m_LootBox.Get())
    {
        m_LootBoxCtrl = lootBox->GetComponent<LootBoxCtrl>();
    }
}

int ResultSceneCtrl::SetupScreens()
{
    const GameSceneCtrl& gameScene = *m_GameSceneCtrl;
    int perfectRarity = 0;
    if (SceneObject* success = m_Settings.m_ScreenSuccess.Get())
    {
        success->SetActive(gameScene.IsGoal());
        SceneObject* cameraObject = GetObject().GetManager().FindObject(Camera::MainCameraName);
        const Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Camera>() : nullptr;
        Canvas* canvas = success->GetComponent<Canvas>();
        if (camera != nullptr && canvas != nullptr)
        {
            // In front of the course's camera, so the screen sits in the 3D view of the goal.
            canvas->SetCamera(cameraObject, camera->GetFieldOfView());
            canvas->SetPlaneDistance(c_ScreenPlaneDistance);
        }
        // Also after a fall: every coin and then a fall still counts as a perfect clear.
        perfectRarity = SetupPerfectClear();
    }
    if (SceneObject* failed = m_Settings.m_ScreenFailed.Get())
    {
        failed->SetActive(gameScene.IsGameOver());
        if (gameScene.IsGameOver())
        {
            WriteFailedHint();
        }
    }
    return perfectRarity;
}

void ResultSceneCtrl::WriteFailedHint()
{
    const PlayerCtrl* player = m_PlayerCtrl.Get();
    const float progress = player != nullptr ? player->GetCourseProgress() : 0.0f;
    if (progress >= c_NearGoalProgress)
    {
        LabelTexts::Set(m_Settings.m_FailedHintTexts, m_Settings.m_FailedHintNearGoal);
        return;
    }
    // Never "0%" for a car that left the start, never "100%" short of the goal.
    const int percent = std::clamp(static_cast<int>(progress * 100.0f), 1, 99);
    LabelTexts::FormatEach(m_Settings.m_FailedHintTexts, std::to_string(percent));
}

int ResultSceneCtrl::SetupPerfectClear()
{
    const PlayerCtrl* player = m_PlayerCtrl.Get();
    if (player == nullptr || !m_Settings.m_PerfectStar1 || !m_Settings.m_PerfectStar2 ||
        !m_Settings.m_PerfectStar3)
    {
        return 0;
    }
    SetActive(m_Settings.m_PerfectStar1, false);
    SetActive(m_Settings.m_PerfectStar2, false);
    SetActive(m_Settings.m_PerfectStar3, false);
    if (player->GetScore() < player->GetScoreMax())
    {
        SetActive(m_Settings.m_TimelineSuccess, true);
        return 0;
    }
    SetActive(m_Settings.m_TimelinePerfect, true);
    const LevelSettingsVehicles* vehicle = GameParam::Instance(*this).GetCurrentVehicleSetting();
    if (vehicle == nullptr)
    {
        return 0;
    }
    switch (vehicle->rarity)
    {
    case 3:
        SetActive(m_Settings.m_PerfectStar1, true);
        break;
    case 2:
        SetActive(m_Settings.m_PerfectStar2, true);
        break;
    case 1:
        SetActive(m_Settings.m_PerfectStar3, true);
        break;
    default:
        break;
    }
    return vehicle->rarity;
}

void ResultSceneCtrl::OnUpdate()
{
    if (!UpdateAdsEnd())
    {
        // Next and Retry wait for the ad to close.
        return;
    }
    if (IsActiveInHierarchy(m_Settings.m_ButtonGroupSuccess))
    {
        UpdateSuccessMenus();
    }
    GameParam& game = GameParam::Instance(*this);
    const bool isPossibleToBuy = game.IsPossibleToBuyVehicle();
    for (const Ref<SceneObject>& mark : m_Settings.m_PossibleBuyMarks)
    {
        SetActive(mark, isPossibleToBuy);
    }
    if (m_isPressNext)
    {
        m_isPressNext = false;
        game.GameLevelUp();
        GetObject().GetManager().UnloadScene(c_SceneName);
        if (GameSceneCtrl* gameScene = m_GameSceneCtrl.Get())
        {
            gameScene->ChangeStage();
        }
    }
    if (m_isPressRetry)
    {
        m_isPressRetry = false;
        GetObject().GetManager().UnloadScene(c_SceneName);
        if (GameSceneCtrl* gameScene = m_GameSceneCtrl.Get())
        {
            gameScene->Restart();
        }
    }
}

bool ResultSceneCtrl::UpdateAdsEnd()
{
    if (!m_isShowAds)
    {
        return true;
    }
    const AdsManager& ads = AdsManager::Of(GetEngine());
    if (!ads.IsEnd())
    {
        return false;
    }
    // One ad per screen, whatever it ended with.
    SetActive(m_Settings.m_AdsButtonSuccess, false);
    SetActive(m_Settings.m_AdsButtonFailed, false);
    if (m_isReward)
    {
        const PlayerCtrl* player = m_PlayerCtrl.Get();
        if (ads.Result() == AdsManager::EnResult::Finished && player != nullptr)
        {
            GameParam::Instance(*this).GetProgress().Earn(
                ResultMoney::Bonus(m_Settings.m_AdsBonusRate, player->GetScore()));
        }
        m_isReward = false;
    }
    return true;
}

void ResultSceneCtrl::UpdateSuccessMenus()
{
    GameParam& game = GameParam::Instance(*this);
    if (!m_isShowRequestPreview && m_Settings.m_RequestPreview &&
        RequestReviewMenuControl::IsOccasion(m_LevelBeforeRun, game.GetPlayLevel()))
    {
        SetActive(m_Settings.m_RequestPreview, true);
        m_isShowRequestPreview = true;
    }
    // The loot box waits for the review dialog to close.
    if (!m_isUseLootBox || IsActiveInHierarchy(m_Settings.m_RequestPreview) || !m_Settings.m_LootBox)
    {
        return;
    }
    if (!m_isShowLootBox)
    {
        SetActive(m_Settings.m_LootBox, true);
        m_isShowLootBox = true;
    }
    else if (m_LootBoxCtrl && m_LootBoxCtrl->IsEnd())
    {
        SetActive(m_Settings.m_LootBox, false);
    }
}

void ResultSceneCtrl::OnFixedUpdate()
{
    const bool isCounting = m_isShowAds ? AdsManager::Of(GetEngine()).IsEnd()
                                        : IsActiveInHierarchy(m_Settings.m_AdsButtonSuccess) ||
                                              IsActiveInHierarchy(m_Settings.m_AdsButtonFailed);
    const int balance = GameParam::Instance(*this).GetProgress().GetSaveData().m_Money;
    if (!isCounting || m_DispMoenyValue == balance)
    {
        return;
    }
    m_DispMoenyValue = ResultMoney::NextShown(m_DispMoenyValue, m_AnimAddMoney, balance);
    WriteMoneyTexts();
}

void ResultSceneCtrl::WriteMoneyTexts()
{
    SetText(m_Settings.m_TextMoneySuccess, m_DispMoenyValue);
    SetText(m_Settings.m_TextMoneyFailed, m_DispMoenyValue);
}

void ResultSceneCtrl::UpdateMoenyText()
{
    m_DispMoenyValue = GameParam::Instance(*this).GetProgress().GetSaveData().m_Money;
}

void ResultSceneCtrl::OnClick_ButtonNext()
{
    // Raised whether or not an ad starts: with an ad OnUpdate leaves after it ends, without one at
    // the next update.
    m_isPressNext = true;
    ShowAds(AdsManager::EnPlacementID::video);
}

void ResultSceneCtrl::OnClick_ButtonRetry()
{
    m_isPressRetry = true;
    // After a fall, Retry never shows an ad.
    if (m_GameSceneCtrl && m_GameSceneCtrl->IsGoal())
    {
        ShowAds(AdsManager::EnPlacementID::video);
    }
}

void ResultSceneCtrl::OnClick_ButtonAds()
{
    // The reward is tied to the ad started by this call, so an interstitial shown earlier cannot
    // pay the bonus.
    if (ShowAds(AdsManager::EnPlacementID::rewardedVideo))
    {
        m_isReward = true;
    }
}

void ResultSceneCtrl::OnClick_ButtonTitle()
{
    // At once: no ad, and no waiting for one that is on.
    GetObject().GetManager().UnloadScene(c_SceneName);
    GameSceneCtrl* gameScene = m_GameSceneCtrl.Get();
    if (gameScene == nullptr)
    {
        return;
    }
    if (gameScene->IsGoal())
    {
        GameParam& game = GameParam::Instance(*this);
        game.GameLevelUp();
        gameScene->ChangeStage();
    }
    else
    {
        gameScene->Restart();
    }
    gameScene->StartTitle();
}

bool ResultSceneCtrl::ShowAds(AdsManager::EnPlacementID id)
{
    if (m_isShowAds)
    {
        return false;
    }
    const LevelSettingsCourses* course = GameParam::Instance(*this).GetCurrentCourseSetting();
    if (id != AdsManager::EnPlacementID::rewardedVideo && course != nullptr && !course->isUseAds)
    {
        return false;
    }
    if (!AdsManager::Of(GetEngine()).Show(id))
    {
        return false;
    }
    m_isShowAds = true;
    // Assets are shared and freed as soon as nothing holds them, and nothing here collects
    // garbage, so the ad starts with nothing left to release.
    return true;
}

} // namespace fr
