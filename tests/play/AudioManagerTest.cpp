/*
 * Drives the sound manager frame by frame against a silent audio system and reads the results off
 * its three speakers. Music runs through the phases Wait, Playing and FadeOut: a test asks for a
 * state or changes a saved setting, runs frames, then looks at phase, clip and volume. Nothing
 * about the music moves between frames, so the frame counts are part of what is tested. Effects
 * differ: PlaySfx and StopSfx act on their speaker at once, without a frame in between.
 */
#include "game/audio/AudioManager.h"

#include "engine/ComingFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/SmartPhoneVibration.h"
#include "game/play/PlaySoundFeedback.h"
#include "play/PlayFixture.h"

#include <vector>

namespace fr::test
{
namespace
{

using EnBgmState = AudioManager::EnBgmState;
using EnBgmPhase = AudioManager::EnBgmPhase;
using EnSfxType = AudioManager::EnSfxType;

// Builds a mono clip of constant level at 8000 samples a second, so 0.5 s gives 4000 samples. The
// length counts: the 30 s tracks outlast every test here, while the spin clip is short enough to
// run out.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds)
{
    const std::vector<float> samples(static_cast<std::size_t>(seconds * 8000.0f), 0.25f);
    return AudioClip::FromSamples(name, samples, 1, 8000);
}

// A sound manager with its three speakers and a clip for every slot. Frames of 1/8 s add up
// exactly, so fade steps can be compared as they are.
class AudioManagerTest : public PlayFixture
{
protected:
    // With the fade of 0.5 s set below, one frame is a quarter of the fade.
    static constexpr float c_Frame = 0.125f;

    void SetUp() override
    {
        PlayFixture::SetUp();
        AddContext(engine);
        SceneObject& root = engine.GetScenes().CreateObject("AudioManager");
        bgm = &root.CreateChild("Bgm").AddComponent<AudioSource>();
        sfx = &root.CreateChild("Sfx").AddComponent<AudioSource>();
        car = &root.CreateChild("CarSfx").AddComponent<AudioSource>();
        // The settings point at the speakers, so those are created first and the manager is added
        // last.
        AudioManager::Settings settings;
        settings.m_BgmSpeaker = bgm;
        settings.m_SfxSpeaker = sfx;
        settings.m_CarSfxSpeaker = car;
        settings.m_MenuBgm = menuClip;
        // The slots are indexed by EnBgm. The null ones stand for tracks the scene left without a
        // clip.
        settings.m_GameBgm = {tokyoClip, envyClip, nullptr, nullptr, nullptr};
        settings.m_ButtonSfx = buttonClip;
        settings.m_EngineSfx = engineClip;
        settings.m_SpinSfx = spinClip;
        settings.m_FadeoutSec = 0.5f;
        manager = &root.AddComponent<AudioManager>(settings);
    }

    void Frames(int count) { engine.RunFrames(count, c_Frame); }
    Progress& Saved() { return GameParam::Instance(engine).GetProgress(); }

    // The engine has to be declared before the audio system, because members are initialised in
    // declaration order and the next initialiser calls into the engine.
    Engine engine;
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Silent);
    std::shared_ptr<const AudioClip> menuClip = Clip("menu", 30.0f);
    std::shared_ptr<const AudioClip> tokyoClip = Clip("tokyo", 30.0f);
    std::shared_ptr<const AudioClip> envyClip = Clip("envy", 30.0f);
    std::shared_ptr<const AudioClip> buttonClip = Clip("button", 0.1f);
    std::shared_ptr<const AudioClip> engineClip = Clip("engine", 0.5f);
    std::shared_ptr<const AudioClip> spinClip = Clip("spin", 0.3f);
    AudioSource* bgm = nullptr;
    AudioSource* sfx = nullptr;
    AudioSource* car = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, StaysSilentUntilMusicIsAskedFor)
{
    Frames(3);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Wait);
    EXPECT_FALSE(bgm->IsPlaying());
}

// A change of music takes six frames at this fade length. The first enters FadeOut with the volume
// still untouched, the next three play at 0.75, 0.5 and 0.25, the fifth stops the speaker and
// returns to Wait, and the sixth starts the new track. Other tests that run six frames after a
// change rely on this count.
TEST_F(AudioManagerTest, MenuToGameFadesOutThenStartsTheCourseTrackOnTheNextFrame)
{
    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_EQ(bgm->GetClip(), menuClip);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 1.0f);

    manager->SetBgmState(EnBgmState::Game);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::FadeOut);
    // Three frames into the half-second fade the volume has fallen linearly.
    for (const float expected : {0.75f, 0.5f, 0.25f})
    {
        Frames(1);
        EXPECT_FLOAT_EQ(bgm->GetVolume(), expected);
        EXPECT_EQ(bgm->GetClip(), menuClip);
    }
    // This is the fourth fading frame, 4 x 0.125 = 0.5 s, so the fade is complete. The new clip
    // must not start in the same frame.
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Wait);
    EXPECT_FALSE(bgm->IsPlaying());

    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_EQ(bgm->GetClip(), tokyoClip);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 1.0f);
}

// A tenth of the gap is left after each frame: from 1.0 towards 0.0 the volume goes to 0.1, then
// to 0.01. Outside a fade the volume therefore approaches its target without a jump. The
// comparison needs a tolerance because these tenths have no exact binary form.
TEST_F(AudioManagerTest, PlayingVolumeClosesNinetyPercentOfItsGapEachFrame)
{
    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    manager->SetBgmVolume(0.0f);
    Frames(1);
    EXPECT_NEAR(bgm->GetVolume(), 0.1f, 1e-6f);
    Frames(1);
    EXPECT_NEAR(bgm->GetVolume(), 0.01f, 1e-6f);
}

// A fade of no length still passes through FadeOut, one frame to enter it and one to stop, so code
// that waits for the phases sees the same order as with a real fade.
TEST_F(AudioManagerTest, ZeroFadeStopsOnTheFirstFadeFrame)
{
    manager->GetSettings().m_FadeoutSec = 0.0f;
    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    manager->SetBgmState(EnBgmState::Game);
    Frames(1);
    ASSERT_EQ(manager->GetBgmPhase(), EnBgmPhase::FadeOut);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Wait);
    EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(AudioManagerTest, MusicSwitchOffFadesToSilenceAndOnRestartsTheTrack)
{
    manager->SetBgmState(EnBgmState::Game);
    Frames(1);
    // The first flag is the music and the second the effects. The requested state stays Game
    // throughout, so the switch alone has to end the music and bring it back.
    Saved().SetSound(false, true);
    // One frame enters the fade and four complete it; the sixth would restart the track if Wait
    // ignored the switch. The five frames after it make sure that the silence lasts.
    Frames(6);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Wait);
    EXPECT_FALSE(bgm->IsPlaying());
    Frames(5);
    EXPECT_FALSE(bgm->IsPlaying());

    Saved().SetSound(true, true);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_EQ(bgm->GetClip(), tokyoClip);
    EXPECT_TRUE(bgm->IsPlaying());
}

// The menu plays the same clip before and after the course change, so the clip cannot show a
// restart. The test looks for the fade instead: none between stages 1 and 2, which share a track,
// and a full one on going to stage 3.
TEST_F(AudioManagerTest, CourseChangeRestartsTheMenuMusicOnlyForAnotherTrack)
{
    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    GameParam::Instance(engine).SetPlayLevel(2); // same track as stage 1
    Frames(2);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);

    GameParam::Instance(engine).SetPlayLevel(3);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::FadeOut);
    Frames(4);
    EXPECT_FALSE(bgm->IsPlaying());
    Frames(1);
    EXPECT_EQ(bgm->GetClip(), menuClip);
    EXPECT_TRUE(bgm->IsPlaying());

    manager->SetBgmState(EnBgmState::Game);
    Frames(6);
    EXPECT_EQ(bgm->GetClip(), envyClip);
}

TEST_F(AudioManagerTest, TrackWithoutAClipKeepsTheSpeakersClip)
{
    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    // One slot is left, so the index of stage 3's track lies past the end of the list. The manager
    // has to treat that like an empty slot: it goes on to Playing with the menu clip still on the
    // speaker.
    manager->GetSettings().m_GameBgm.resize(1);
    GameParam::Instance(engine).SetPlayLevel(3); // Envy_KVR, past the shortened list
    manager->SetBgmState(EnBgmState::Game);
    Frames(6);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_EQ(bgm->GetClip(), menuClip);
}

// A course's track the scene left empty is asked for when that course first plays, once, and
// played; a course whose track is at hand asks for nothing.
TEST_F(AudioManagerTest, ACoursesTrackIsLoadedWhenItFirstPlays)
{
    std::vector<EnBgm> asked;
    const std::shared_ptr<const AudioClip> loaded = Clip("loaded", 30.0f);
    manager->GetSettings().m_LoadGameBgm = [&](EnBgm track)
    {
        asked.push_back(track);
        return loaded;
    };
    GameParam::Instance(engine).SetPlayLevel(3); // Envy_KVR, whose clip is set
    manager->SetBgmState(EnBgmState::Game);
    Frames(1);
    EXPECT_EQ(bgm->GetClip(), envyClip);
    EXPECT_TRUE(asked.empty());

    manager->GetSettings().m_GameBgm[static_cast<std::size_t>(EnBgm::Envy_KVR)] = nullptr;
    // The first round makes the manager load the track, and the second shows that the loaded clip
    // is kept, since the list of requests still holds one entry at the end. Each round passes
    // through the menu so that the course track has to start anew.
    for (int round = 0; round < 2; ++round)
    {
        manager->SetBgmState(EnBgmState::Menu);
        Frames(6);
        manager->SetBgmState(EnBgmState::Game);
        Frames(6);
        EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
        EXPECT_EQ(bgm->GetClip(), loaded);
        EXPECT_TRUE(bgm->IsPlaying());
    }
    EXPECT_EQ(asked, std::vector<EnBgm>{EnBgm::Envy_KVR});
}

// The title's track and a course's whose files have not come yet (the web build fetches the music
// after the title): the speaker stays silent without asking for the file every frame, asks again
// when another file has come, and plays the track once its file is there.
class AudioManagerLateTrackTest : public AudioManagerTest, public ::testing::WithParamInterface<EnBgmState>
{
};

TEST_P(AudioManagerLateTrackTest, StartsWhenItsFileHasArrived)
{
    ComingFiles coming;
    bool isThere = false;
    int asked = 0;
    const std::shared_ptr<const AudioClip> late = Clip("late", 30.0f);
    // Both the menu and the course loader end up here, so one counter serves either parameter. A
    // null result means that the file has not come yet.
    const auto load = [&]() -> std::shared_ptr<const AudioClip>
    {
        ++asked;
        return isThere ? late : nullptr;
    };
    AudioManager::Settings& settings = manager->GetSettings();
    settings.m_MenuBgm = nullptr;
    settings.m_LoadMenuBgm = load;
    settings.m_GameBgm[static_cast<std::size_t>(EnBgm::TokyoNight)] = nullptr; // stage 1's track
    settings.m_LoadGameBgm = [&](EnBgm)
    {
        return load();
    };
    // The phase reaches Playing although there is nothing to play. Four frames cause one request,
    // which shows that a failed load is remembered rather than repeated.
    manager->SetBgmState(GetParam());
    Frames(4);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_EQ(asked, 1);

    coming.OneArrived(); // some other file
    Frames(2);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_EQ(asked, 2);

    // The file being there is not enough; the arrival notice is what prompts the third request.
    // The track then starts in the next frame, without another pass through Wait.
    isThere = true;
    coming.OneArrived();
    Frames(1);
    EXPECT_EQ(bgm->GetClip(), late);
    EXPECT_TRUE(bgm->IsPlaying());
    coming.LastArrived();
    Frames(2);
    EXPECT_EQ(asked, 3) << "a track that plays is not asked for again";
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
}

INSTANTIATE_TEST_SUITE_P(TitleAndCourse, AudioManagerLateTrackTest,
                         ::testing::Values(EnBgmState::Menu, EnBgmState::Game),
                         [](const auto& info)
                         { return info.param == EnBgmState::Menu ? "Title" : "Course"; });

TEST_F(AudioManagerTest, SpinReplacesTheEngineLoopAndEndsSilent)
{
    manager->PlaySfx(EnSfxType::Engine);
    EXPECT_EQ(car->GetClip(), engineClip);
    EXPECT_TRUE(car->IsLoop());
    EXPECT_TRUE(car->IsPlaying());

    // Engine and spin share the car speaker, so the spin has to replace the clip and also clear
    // the loop flag, or it would repeat. Four frames are 0.5 s, longer than the 0.3 s clip, and
    // the engine loop does not come back by itself.
    manager->PlaySfx(EnSfxType::Spin);
    EXPECT_EQ(car->GetClip(), spinClip);
    EXPECT_FALSE(car->IsLoop());
    EXPECT_TRUE(car->IsPlaying());
    Frames(4);
    EXPECT_FALSE(car->IsPlaying());
}

// Stopping either car effect stops their common speaker, whichever clip is on it. The button sound
// has a speaker of its own.
TEST_F(AudioManagerTest, StoppingTheSpinStopsTheEngineLoopToo)
{
    manager->PlaySfx(EnSfxType::Engine);
    manager->StopSfx(EnSfxType::Spin);
    EXPECT_FALSE(car->IsPlaying());

    manager->PlaySfx(EnSfxType::Button);
    EXPECT_EQ(sfx->GetClip(), buttonClip);
    EXPECT_TRUE(sfx->IsPlaying());
    manager->StopSfx(EnSfxType::Button);
    EXPECT_FALSE(sfx->IsPlaying());
}

// The engine loop starts while effects are on. If the switch blocked stopping as well, a loop
// begun earlier could not be ended after the player turned effects off.
TEST_F(AudioManagerTest, EffectsSwitchOffIgnoresPlayButNotStop)
{
    manager->PlaySfx(EnSfxType::Engine);
    Saved().SetSound(true, false);
    manager->PlaySfx(EnSfxType::Button);
    EXPECT_FALSE(sfx->IsPlaying());
    manager->StopSfx(EnSfxType::Engine);
    EXPECT_FALSE(car->IsPlaying());
}

// Without the effects speaker the car sounds stay quiet too, although the car speaker is still
// set. The music phases advance without a speaker, so code that watches them does not get stuck.
TEST_F(AudioManagerTest, MissingSpeakerKeepsEffectsQuietAndMusicPhasesMoving)
{
    manager->GetSettings().m_SfxSpeaker.Reset();
    manager->GetSettings().m_BgmSpeaker.Reset();
    manager->PlaySfx(EnSfxType::Engine);
    EXPECT_FALSE(car->IsPlaying());

    manager->SetBgmState(EnBgmState::Menu);
    Frames(1);
    EXPECT_EQ(manager->GetBgmPhase(), EnBgmPhase::Playing);
    EXPECT_FALSE(bgm->IsPlaying());
}

// The saved switch is off and the pulse still comes: this call does not consult the setting.
TEST_F(AudioManagerTest, VibrationPulsesThirtyMillisecondsWhateverTheSwitch)
{
    Saved().SetVibration(false);
    SmartPhoneVibration::Vibration(vibrator);
    EXPECT_EQ(vibrator.GetPulses(), std::vector<int>{30});
}

TEST_F(AudioManagerTest, VehicleCuesReachTheSoundManager)
{
    // The feedback component sits on an unrelated object and is given no reference to the manager,
    // so it has to find the manager itself.
    PlaySoundFeedback& feedback = engine.GetScenes().CreateObject("Player").AddComponent<PlaySoundFeedback>();
    feedback.PlayEngineSound();
    EXPECT_EQ(car->GetClip(), engineClip);
    feedback.PlaySpinSound();
    EXPECT_EQ(car->GetClip(), spinClip);
    feedback.SetGameMusic();
    EXPECT_EQ(manager->GetBgmState(), EnBgmState::Game);
    feedback.Vibrate();
    EXPECT_EQ(vibrator.GetPulses(), std::vector<int>{30});
}

} // namespace
} // namespace fr::test
