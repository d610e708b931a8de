#pragma once

#include "engine/scene/Component.h"
#include "game/ads/AdsManager.h"
#include "game/data/SceneNames.h"

#include <vector>

namespace fr
{

class GameSceneCtrl;
class LootBoxCtrl;
class PlayerCtrl;
class Text;

// The result screen laid over the course when a run ends, in the scene "Result". It pays the
// run's coins as money and counts the shown balance up, shows the success or the failure
// screen, records a perfect clear with the vehicle's rarity, offers the bonus video, may show an
// interstitial when a cleared stage is left, opens the review request and the loot box after a
// success, and on leaving saves and tells the game scene what comes next.
class ResultSceneCtrl : public Component
{
public:
    static constexpr const char* c_SceneName = SceneNames::c_ResultScene;

    // Set by the scene.
    struct Settings
    {
        // Active exactly when the run reached the goal; drawn in front of the main camera.
        Ref<SceneObject> m_ScreenSuccess;
        // Active exactly when the run ended by falling.
        Ref<SceneObject> m_ScreenFailed;
        // Presentations of a clear that missed coins and of a perfect one: activating starts them,
        // and they bring up the leave buttons and the bonus button.
        Ref<SceneObject> m_TimelineSuccess;
        Ref<SceneObject> m_TimelinePerfect;
        // Badges of a perfect clear with a vehicle of rarity 3, 2 and 1.
        Ref<SceneObject> m_PerfectStar1;
        Ref<SceneObject> m_PerfectStar2;
        Ref<SceneObject> m_PerfectStar3;
        Ref<SceneObject> m_AdsButtonSuccess;
        Ref<SceneObject> m_AdsButtonFailed;
        // The success screen's leave buttons; the review and the loot box wait until they show.
        Ref<SceneObject> m_ButtonGroupSuccess;
        Ref<SceneObject> m_RequestPreview;
        // Carries the LootBoxCtrl.
        Ref<SceneObject> m_LootBox;
        // Shown while some vehicle can be bought.
        std::vector<Ref<SceneObject>> m_PossibleBuyMarks;
        Ref<Text> m_TextMoneySuccess;
        Ref<Text> m_TextMoneyFailed;
        // The hint under a fall: its shadow and face say how far the run got (their authored
        // text is a format given the percentage, "62"), or this near the goal.
        std::vector<Ref<Text>> m_FailedHintTexts;
        std::string m_FailedHintNearGoal;
        // Length of the money count-up, at 60 physics steps a second.
        float m_AddMoneyAnimSec = 1.0f;
        // Payout factor of the bonus video; the bonus is the part above 1.
        float m_AdsBonusRate = 2.0f;
    };

    ResultSceneCtrl() = default;
    explicit ResultSceneCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    // From this share of the course on, a fall is near the goal.
    static constexpr float c_NearGoalProgress = 0.8f;

    int GetDispMoneyValue() const { return m_DispMoenyValue; }
    int GetAnimAddMoney() const { return m_AnimAddMoney; }
    bool IsShowAds() const { return m_isShowAds; }

    void OnClick_ButtonNext();
    void OnClick_ButtonRetry();
    void OnClick_ButtonTitle();
    void OnClick_ButtonAds();
    // Shows the current balance at once, for a presentation that skips the count-up.
    void UpdateMoenyText();

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    // Both return the rarity of the perfect clear the screen shows, 0 for none.
    int SetupScreens();
    int SetupPerfectClear();
    // How far the fallen run got, or that it was near the goal.
    void WriteFailedHint();
    // False while an ad started from this screen is still on.
    bool UpdateAdsEnd();
    void UpdateSuccessMenus();
    void WriteMoneyTexts();
    // Starts an ad unless this screen has shown one; interstitials only on courses that allow
    // them. True when it started.
    bool ShowAds(AdsManager::EnPlacementID id);

    Settings m_Settings;
    Ref<PlayerCtrl> m_PlayerCtrl;
    Ref<GameSceneCtrl> m_GameSceneCtrl;
    int m_DispMoenyValue = 0;
    int m_AnimAddMoney = 0;
    bool m_isShowAds = false;
    bool m_isReward = false;
    bool m_isPressNext = false;
    bool m_isPressRetry = false;
    bool m_isShowRequestPreview = false;
    // The highest stage reached before this run's clear moved it on.
    int m_LevelBeforeRun = 0;
    bool m_isUseLootBox = false;
    bool m_isShowLootBox = false;
    Ref<LootBoxCtrl> m_LootBoxCtrl;
};

} // namespace fr
