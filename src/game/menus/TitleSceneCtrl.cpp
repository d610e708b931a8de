/*
 * Button handlers open sub-menus, flip saved settings or raise a flag, and OnFixedUpdate notices
 * when an open sub-menu has ended, destroys it and brings the title back. The end and stage-change
 * flags stay raised until Restart clears them, so whoever polls them has to call Restart to arm
 * the title again. Setting changes go to the save first, and the button tints are then read back
 * from it.
 */
#include "game/menus/TitleSceneCtrl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/audio/SmartPhoneVibration.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"
#include "game/menus/NoticeCtrl.h"
#include "game/menus/TitleSubMenu.h"
#include "game/play/StageNameTxtCtrl.h"
#include "platform/AppServices.h"

namespace fr
{
namespace
{

void ShowBottomBanner(const Engine& engine)
{
    AdsManager& ads = AdsManager::Of(engine);
    ads.ShowBanner(AdPosition::Bottom, ads.AdMobBannerUnitId());
}

void HideBottomBanner(const Engine& engine)
{
    // Has to name the same position as ShowBottomBanner, since the position is what picks the
    // banner to hide.
    AdsManager::Of(engine).HideBanner(AdPosition::Bottom);
}

void SetTint(const Ref<UiImage>& image, bool isOn)
{
    if (UiImage* target = image.Get())
    {
        target->SetColor(isOn ? TitleSceneCtrl::c_SwitchOnColor : TitleSceneCtrl::c_SwitchOffColor);
    }
}

} // namespace

void TitleSceneCtrl::OnCreate()
{
    if (SceneObject* stageName = m_Settings.m_StageName.Get())
    {
        m_StageNameCtrl.Reset(stageName->GetComponent<StageNameTxtCtrl>());
    }
    UpdateSoundButtonColor();
    UpdateVibraionButtonColor();
}

void TitleSceneCtrl::Restart()
{
    // The game scene reaches this through StartTitle after it has seen a stage change, so clearing
    // the flags here is what consumes the request.
    m_isEnd = false;
    m_isChangeStage = false;
    m_Settings.m_TitleScreen->SetActive(true);
    if (StageNameTxtCtrl* stageName = m_StageNameCtrl.Get())
    {
        stageName->Restart();
    }
    UpdatePossibleBuyMark();
    UpdateSoundButtonColor();
    UpdateVibraionButtonColor();
    if (SceneObject* group = m_Settings.m_ButtonGroup.Get())
    {
        group->SetActive(true);
    }
    ShowBottomBanner(GetEngine());
    Log::Info("Show Banner(Restart())");
}

void TitleSceneCtrl::OnFixedUpdate()
{
    SceneManager& scenes = GetObject().GetManager();
    // Dropping both references below makes this branch run once for each visit to the garage.
    if (const TitleSubMenu* garage = m_CollectionCtrl.Get(); garage != nullptr && garage->IsEnd())
    {
        if (SceneObject* menu = m_CollectionMenu.Get())
        {
            scenes.Destroy(*menu);
        }
        m_CollectionMenu.Reset();
        m_CollectionCtrl.Reset();
        m_Settings.m_TitleScreen->SetActive(true);
        // A visit to the garage may change what can be bought, so the mark is worked out again.
        UpdatePossibleBuyMark();
        ShowBottomBanner(GetEngine());
        Log::Info("Show Banner(FixedUpdate())");
    }
    if (const StageSelectSubMenu* stageSelect = m_StageSelectControl.Get();
        stageSelect != nullptr && stageSelect->IsEnd())
    {
        GameParam& game = GameParam::Instance(*this);
        // The choice is read before the menu is destroyed, because the component holding it lives
        // on that copy.
        const int chosen = stageSelect->GetSelectStageNo();
        // Closing on the stage already in play changes nothing. With play level 3, a choice of 3
        // only closes the menu, while a choice of 5 stores 5 and raises the flag that has the game
        // scene rebuild the course.
        if (chosen != game.GetPlayLevel())
        {
            m_isChangeStage = true;
            game.SetPlayLevel(chosen);
        }
        if (SceneObject* menu = m_StageSelectMenu.Get())
        {
            scenes.Destroy(*menu);
        }
        m_StageSelectMenu.Reset();
        m_StageSelectControl.Reset();
        m_Settings.m_TitleScreen->SetActive(true);
        // Undoes the hiding done in OnClick_StageButton, which walks the same list.
        for (const Ref<SceneObject>& hidden : m_Settings.m_StageSelectHideObjects)
        {
            if (SceneObject* object = hidden.Get())
            {
                object->SetActive(true);
            }
        }
    }
}

void TitleSceneCtrl::OnClick_StartButton()
{
    HideBottomBanner(GetEngine());
    Log::Info("Hide Banner(OnClick_StartButton())");
    // Only the flag is raised here; the game scene sees it in its fixed step, hides the title and
    // ends the pause.
    m_isEnd = true;
}

void TitleSceneCtrl::OnClick_GarageButton()
{
    m_Settings.m_TitleScreen->SetActive(false);
    if (m_Settings.m_CollectionMenuTemplate == nullptr)
    {
        return;
    }
    SceneObject& menu = GetObject().GetManager().Instantiate(*m_Settings.m_CollectionMenuTemplate);
    // The root is kept so that the copy can be destroyed, the component so that its end can be
    // polled.
    m_CollectionMenu.Reset(&menu);
    m_CollectionCtrl.Reset(menu.GetComponentInChildren<TitleSubMenu>());
    HideBottomBanner(GetEngine());
    Log::Info("Hide Banner(OnClick_GarageButton())");
}

void TitleSceneCtrl::OnClick_StageButton()
{
    // Without a template the press has no effect, since the title is hidden only once the copy
    // exists. The banner is left alone here, so the return from the stage select does not show it
    // again either.
    if (m_Settings.m_StageSelectMenuTemplate == nullptr)
    {
        return;
    }
    SceneObject& menu = GetObject().GetManager().Instantiate(*m_Settings.m_StageSelectMenuTemplate);
    m_StageSelectMenu.Reset(&menu);
    m_StageSelectControl.Reset(menu.GetComponent<StageSelectSubMenu>());
    m_Settings.m_TitleScreen->SetActive(false);
    for (const Ref<SceneObject>& hidden : m_Settings.m_StageSelectHideObjects)
    {
        if (SceneObject* object = hidden.Get())
        {
            object->SetActive(false);
        }
    }
}

void TitleSceneCtrl::OnClick_SoundButton()
{
    Progress& progress = GameParam::Instance(*this).GetProgress();
    const SaveData& save = progress.GetSaveData();
    // One switch for both: either one on counts as on, and the press turns both off.
    const bool isOn = save.m_isUseBgm || save.m_isUseSfx;
    // With music off and effects on, isOn is true: the volume goes to 0 and both are saved as off.
    // The next press saves both as on, so the earlier mix of the two is not restored.
    SetMasterVolume(isOn ? 0.0f : 1.0f);
    progress.SetSound(!isOn, !isOn);
    UpdateSoundButtonColor();
}

void TitleSceneCtrl::OnClick_VibrationButton()
{
    Progress& progress = GameParam::Instance(*this).GetProgress();
    // This is the new state, the opposite of the saved one, whereas isOn in the sound handler is
    // the state before the press.
    const bool isOn = !progress.GetSaveData().m_isUseVibration;
    if (isOn)
    {
        // Feedback that the switch is on.
        SmartPhoneVibration::Vibration(*GameContext::Of(GetEngine()).GetServices().vibrator);
    }
    progress.SetVibration(isOn);
    UpdateVibraionButtonColor();
}

void TitleSceneCtrl::OnClick_PrivacyPolicy_Eng()
{
    OpenUrl(m_Settings.m_PrivacyPolicyUrlEng);
}

void TitleSceneCtrl::OnClick_PrivacyPolicy_Jpn()
{
    OpenUrl(m_Settings.m_PrivacyPolicyUrlJpn);
}

void TitleSceneCtrl::OpenUrl(const std::string& address)
{
    AppServices* app = GameContext::Of(GetEngine()).GetServices().appServices;
    // A missing service and a failed opening end the same way, with the notice if the scene has
    // one.
    if (app == nullptr || !app->OpenUrl(address))
    {
        if (NoticeCtrl* notice = m_Settings.m_OpenUrlFailedNotice.Get())
        {
            notice->Show();
        }
    }
}

void TitleSceneCtrl::SetMasterVolume(float volume)
{
    // Without an audio module the volume is left alone, but the sound handler still saves the
    // setting.
    if (AudioSystem* audio = GetEngine().GetModule<AudioSystem>())
    {
        audio->SetMasterVolume(volume);
    }
}

// Takes no argument and reads the save, so it has to be called after the new setting is stored.
// Music or effects alone is enough for the on colour, the same rule as in the press handler.
void TitleSceneCtrl::UpdateSoundButtonColor()
{
    const SaveData& save = GameParam::Instance(*this).GetProgress().GetSaveData();
    SetTint(m_Settings.m_SoundButtonImage, save.m_isUseBgm || save.m_isUseSfx);
}

void TitleSceneCtrl::UpdateVibraionButtonColor()
{
    SetTint(m_Settings.m_VibrationButtonImage,
            GameParam::Instance(*this).GetProgress().GetSaveData().m_isUseVibration);
}

void TitleSceneCtrl::UpdatePossibleBuyMark()
{
    if (SceneObject* mark = m_Settings.m_PossibleBuyMark.Get())
    {
        mark->SetActive(GameParam::Instance(*this).IsPossibleToBuyVehicle());
    }
}

} // namespace fr
