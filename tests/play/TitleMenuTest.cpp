/*
 * Tests the title's menu on a small hand-built scene instead of a whole game. Buttons are pressed
 * by calling the title's handlers, and the effects are read from the save, the tints, the volume,
 * the log and the recorded pulses, links and save counts. What a handler changes itself can be
 * checked at once, but components that follow the save or the clock need frames to run between the
 * press and the check.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/menus/GhostSwitchCtrl.h"
#include "game/menus/LocalizeCtrl.h"
#include "game/menus/MoneyTextCtrl.h"
#include "game/menus/NoticeCtrl.h"
#include "game/menus/SwitchStateCtrl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "play/PlayFixture.h"

#include <algorithm>
#include <functional>

namespace fr::test
{
namespace
{

// Matches a whole line and not a part of it, so a check that a line is absent holds only for
// exactly this wording.
bool HasLine(const LogCapture& log, const std::string& text)
{
    const std::vector<std::string> lines = log.Texts();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A title with its screen and the two switch pictures, over a fresh save.
class TitleMenuTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base's has to be called by hand,
        // before anything here builds on it.
        PlayFixture::SetUp();
        AddContext(engine);
        SceneObject& root = engine.GetScenes().CreateObject("Title");
        screen = &root.CreateChild("TitleScreen");
        TitleSceneCtrl::Settings settings;
        settings.m_TitleScreen = screen;
        settings.m_SoundButtonImage = &AddImage(root, "SoundButton");
        settings.m_VibrationButtonImage = &AddImage(root, "VibrationButton");
        settings.m_PrivacyPolicyUrlEng = "https://example.org/privacy/en";
        settings.m_PrivacyPolicyUrlJpn = "https://example.org/privacy/ja";
        title = &root.AddComponent<TitleSceneCtrl>(settings);
        // The title gets a first frame before any test presses its buttons.
        engine.RunFrames(1, 0.02f);
    }

    static UiImage& AddImage(SceneObject& parent, const char* name)
    {
        SceneObject& object = parent.CreateChild(name);
        RectNode::Of(object);
        return object.AddComponent<UiImage>();
    }

    // Looks the progress up on each call, so a check after a press reads the save as it stands
    // then.
    const SaveData& Save() { return GameParam::Instance(engine).GetProgress().GetSaveData(); }
    Progress& Saved() { return GameParam::Instance(engine).GetProgress(); }
    Color4 SoundTint() { return title->GetSettings().m_SoundButtonImage->GetColor(); }
    Color4 VibrationTint() { return title->GetSettings().m_VibrationButtonImage->GetColor(); }

    Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above this
    // line, which uses it. The output is silent, but the master volume can still be read.
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Silent);
    SceneObject* screen = nullptr;
    TitleSceneCtrl* title = nullptr;
};

TEST_F(TitleMenuTest, SoundSwitchTurnsBothOffUnlessBothAreOff)
{
    struct Case
    {
        bool bgm;
        bool sfx;
        bool isOnAfter;
    };
    // One button drives two flags. If either is on, both go off, so music without effects ends as
    // silence; only from both off do both come on.
    for (const Case& c : {Case{true, true, false}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}})
    {
        Saved().SetSound(c.bgm, c.sfx);
        // Counted after SetSound, so that a save made while preparing the case is not taken for
        // the button's.
        const int saves = store.SaveCount();
        title->OnClick_SoundButton();
        const std::string label = std::to_string(c.bgm) + std::to_string(c.sfx);
        EXPECT_EQ(Save().m_isUseBgm, c.isOnAfter) << label;
        EXPECT_EQ(Save().m_isUseSfx, c.isOnAfter) << label;
        EXPECT_EQ(audio.GetMasterVolume(), c.isOnAfter ? 1.0f : 0.0f) << label;
        EXPECT_EQ(SoundTint(),
                  c.isOnAfter ? TitleSceneCtrl::c_SwitchOnColor : TitleSceneCtrl::c_SwitchOffColor)
            << label;
        // Both flags change in a single save, not one each.
        EXPECT_EQ(store.SaveCount(), saves + 1) << label;
    }
}

TEST_F(TitleMenuTest, VibrationPulsesOnlyWhenSwitchedOnAndSavesEachPress)
{
    // The fresh save starts with vibration on, so the first press switches it off and the second
    // on again.
    ASSERT_TRUE(Save().m_isUseVibration);
    EXPECT_EQ(VibrationTint(), TitleSceneCtrl::c_SwitchOnColor);
    const int saves = store.SaveCount();
    title->OnClick_VibrationButton();
    EXPECT_FALSE(Save().m_isUseVibration);
    EXPECT_TRUE(vibrator.GetPulses().empty());
    EXPECT_EQ(VibrationTint(), TitleSceneCtrl::c_SwitchOffColor);
    title->OnClick_VibrationButton();
    EXPECT_TRUE(Save().m_isUseVibration);
    // The list still holds every pulse since the start, so a single entry shows that switching off
    // gave none.
    EXPECT_EQ(vibrator.GetPulses(), std::vector<int>{30});
    EXPECT_EQ(VibrationTint(), TitleSceneCtrl::c_SwitchOnColor);
    EXPECT_EQ(store.SaveCount(), saves + 2);
}

TEST_F(TitleMenuTest, RestartShowsTheBannerAndStartHidesItAndEnds)
{
    const LogCapture log;
    // The screen is hidden first, so that Restart has something to bring back.
    screen->SetActive(false);
    title->Restart();
    EXPECT_TRUE(screen->IsActiveSelf());
    EXPECT_FALSE(title->IsEnd());
    EXPECT_TRUE(HasLine(log, "Show Banner(Restart())"));
    title->OnClick_StartButton();
    EXPECT_TRUE(title->IsEnd());
    EXPECT_TRUE(HasLine(log, "Hide Banner(OnClick_StartButton())"));
    // A second Restart clears the end, so the same title can be used again after a start.
    title->Restart();
    EXPECT_FALSE(title->IsEnd());
}

TEST_F(TitleMenuTest, MissingMenuTemplatesDoWhatTheyCan)
{
    const LogCapture log;
    // SetUp names no menu templates. Without one the stage button changes nothing, while the
    // garage button has already hidden the screen by the time it finds no menu.
    title->OnClick_StageButton();
    EXPECT_TRUE(screen->IsActiveSelf());
    EXPECT_EQ(title->GetStageSelectMenu(), nullptr);
    // Without its screen the garage button leaves the title screen hidden, the banner up.
    title->OnClick_GarageButton();
    EXPECT_FALSE(screen->IsActiveSelf());
    EXPECT_EQ(title->GetCollectionMenu(), nullptr);
    EXPECT_FALSE(HasLine(log, "Hide Banner(OnClick_GarageButton())"));
    // Restart is the way back from that hidden screen.
    title->Restart();
    EXPECT_TRUE(screen->IsActiveSelf());
}

TEST_F(TitleMenuTest, PrivacyLinksOpenTheirPages)
{
    // Pressed in the opposite order to the one the settings are filled in, so swapped links would
    // show in the list.
    title->OnClick_PrivacyPolicy_Jpn();
    title->OnClick_PrivacyPolicy_Eng();
    EXPECT_EQ(app.GetRequestedUrls(),
              (std::vector<std::string>{"https://example.org/privacy/ja", "https://example.org/privacy/en"}));
}

// The switches say ON or OFF in words, and the title shows the money as it stands.
TEST_F(TitleMenuTest, SwitchWordsAndMoneyFollowTheSave)
{
    // Expects its switch to be on in the save and leaves it off, so each kind can be checked once
    // per test. The frame after the click is needed because the words follow the save in a frame,
    // not in the click itself.
    const auto checkSwitch = [this](SwitchStateCtrl::EnSwitch kind, const std::function<void()>& click)
    {
        SceneObject& object = screen->CreateChild("Switch");
        SwitchStateCtrl::Settings settings;
        settings.m_Switch = kind;
        settings.m_OnObject = &object.CreateChild("StateOn");
        settings.m_OffObject = &object.CreateChild("StateOff");
        object.AddComponent<SwitchStateCtrl>(settings);
        engine.RunFrames(1, 0.02f);
        EXPECT_TRUE(settings.m_OnObject->IsActiveSelf());
        EXPECT_FALSE(settings.m_OffObject->IsActiveSelf());
        click();
        engine.RunFrames(1, 0.02f);
        EXPECT_FALSE(settings.m_OnObject->IsActiveSelf());
        EXPECT_TRUE(settings.m_OffObject->IsActiveSelf());
    };
    checkSwitch(SwitchStateCtrl::EnSwitch::Sound, [this] { title->OnClick_SoundButton(); });
    checkSwitch(SwitchStateCtrl::EnSwitch::Vibration, [this] { title->OnClick_VibrationButton(); });
    GhostSwitchCtrl& ghost = screen->AddComponent<GhostSwitchCtrl>();
    checkSwitch(SwitchStateCtrl::EnSwitch::Ghost, [&ghost] { ghost.OnClick_GhostButton(); });

    SceneObject& money = screen->CreateChild("MoneyText");
    RectNode::Of(money);
    Text& text = money.AddComponent<Text>();
    // The text is set before the next frame runs, so the component has it when it first writes the
    // sum.
    money.AddComponent<MoneyTextCtrl>().GetSettings().m_Text = text;
    Saved().Earn(1234);
    engine.RunFrames(1, 0.02f);
    EXPECT_EQ(text.GetText(), "1234");
}

TEST_F(TitleMenuTest, AnAddressThatCannotBeOpenedShowsANoticeForAMoment)
{
    SceneObject& noticeObject = screen->CreateChild("OpenUrlFailedNotice");
    NoticeCtrl& notice = noticeObject.AddComponent<NoticeCtrl>();
    // The notice starts hidden, so it can only be showing later because an address was refused.
    noticeObject.SetActive(false);
    title->GetSettings().m_OpenUrlFailedNotice = notice;
    title->OnClick_PrivacyPolicy_Eng();
    EXPECT_FALSE(notice.IsShown()) << "an address handed on needs no notice";

    // This address is not handed on to the platform, which is what brings the notice up.
    title->GetSettings().m_PrivacyPolicyUrlEng = "file:///etc/passwd";
    title->OnClick_PrivacyPolicy_Eng();
    EXPECT_TRUE(notice.IsShown());
    // Frames last 0.02 seconds. Five frames short of its time the notice still shows, and ten more
    // end five frames past it, so rounding by a frame does not matter.
    engine.RunFrames(static_cast<int>(NoticeCtrl::c_ShowSeconds / 0.02) - 5, 0.02f);
    EXPECT_TRUE(notice.IsShown());
    engine.RunFrames(10, 0.02f);
    EXPECT_FALSE(notice.IsShown());
}

TEST_F(TitleMenuTest, LocalisationShowsOneListByTheSystemLanguage)
{
    struct Case
    {
        const char* language;
        bool isJapanese;
    };
    // Only "ja" selects the Japanese list; a language with no list of its own, such as "fr", gets
    // the English one.
    for (const Case& c : {Case{"ja", true}, Case{"en", false}, Case{"fr", false}, Case{"", false}})
    {
        app.SetSystemLanguage(c.language);
        SceneObject& root = engine.GetScenes().CreateObject(std::string("Labels ") + c.language);
        // The root stays off while it is put together, so the component does not run before its
        // labels are ready.
        root.SetActive(false);
        SceneObject& english = root.CreateChild("English");
        SceneObject& japanese = root.CreateChild("Japanese");
        LocalizeCtrl::Settings settings;
        // The null entries have to be skipped. One follows the real object and the other comes
        // before it, so stopping at the first null would leave the Japanese label untouched.
        settings.m_EnglishObjectList = {&english, nullptr};
        settings.m_JapaneseObjectList = {nullptr, &japanese};
        root.AddComponent<LocalizeCtrl>(settings);
        root.SetActive(true);
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(english.IsActiveSelf(), !c.isJapanese) << c.language;
        EXPECT_EQ(japanese.IsActiveSelf(), c.isJapanese) << c.language;
        // Read once: a later change of language changes nothing.
        app.SetSystemLanguage(c.isJapanese ? "en" : "ja");
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(japanese.IsActiveSelf(), c.isJapanese) << c.language;
    }
}

} // namespace
} // namespace fr::test
