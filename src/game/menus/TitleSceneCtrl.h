#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/play/TitleMenu.h"

#include <string>
#include <vector>

namespace fr
{

class NoticeCtrl;
class UiImage;
class StageNameTxtCtrl;
class StageSelectSubMenu;
class TitleSubMenu;

// The title menu laid over the freshly built course while the game is paused: start, the
// garage, the stage select, one switch for music and effects, the vibration switch and the
// privacy-policy links. It never changes the flow itself: it raises IsEnd (start pressed) and
// IsChangeStage (another stage picked), which the game scene controller polls.
class TitleSceneCtrl : public TitleMenu
{
public:
    static constexpr Color4 c_SwitchOnColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color4 c_SwitchOffColor{0.5f, 0.5f, 0.5f, 1.0f};

    // Set by the scene. Those marked optional may be missing.
    struct Settings
    {
        Ref<SceneObject> m_StageName; // optional
        // Its copy carries a TitleSubMenu on itself or an active descendant.
        const SceneObject* m_CollectionMenuTemplate = nullptr;
        // Its copy carries a StageSelectSubMenu on its root.
        const SceneObject* m_StageSelectMenuTemplate = nullptr;
        Ref<SceneObject> m_TitleScreen;
        Ref<SceneObject> m_PossibleBuyMark;  // optional
        Ref<UiImage> m_SoundButtonImage;     // optional
        Ref<UiImage> m_VibrationButtonImage; // optional
        Ref<SceneObject> m_ButtonGroup;      // optional
        std::vector<Ref<SceneObject>> m_StageSelectHideObjects;
        std::string m_PrivacyPolicyUrlEng;
        std::string m_PrivacyPolicyUrlJpn;
        // Says that a page could not be opened.
        Ref<NoticeCtrl> m_OpenUrlFailedNotice; // optional
    };

    TitleSceneCtrl() = default;
    explicit TitleSceneCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsEnd() const override { return m_isEnd; }
    bool IsChangeStage() const override { return m_isChangeStage; }
    SceneObject* GetCollectionMenu() const { return m_CollectionMenu.Get(); }
    SceneObject* GetStageSelectMenu() const { return m_StageSelectMenu.Get(); }

    // Re-arms the title each time it is shown.
    void Restart() override;

    void OnClick_StartButton();
    void OnClick_GarageButton();
    void OnClick_StageButton();
    void OnClick_SoundButton();
    void OnClick_VibrationButton();
    void OnClick_PrivacyPolicy_Eng();
    void OnClick_PrivacyPolicy_Jpn();

    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void UpdateSoundButtonColor();
    void UpdateVibraionButtonColor();
    void UpdatePossibleBuyMark();
    void SetMasterVolume(float volume);
    void OpenUrl(const std::string& address);

    Settings m_Settings;
    bool m_isEnd = false;
    bool m_isChangeStage = false;
    Ref<StageNameTxtCtrl> m_StageNameCtrl;
    Ref<SceneObject> m_CollectionMenu;
    Ref<TitleSubMenu> m_CollectionCtrl;
    Ref<SceneObject> m_StageSelectMenu;
    Ref<StageSelectSubMenu> m_StageSelectControl;
};

} // namespace fr
