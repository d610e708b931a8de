/*
 * Checks the smoke, skid trails and squeal of the player's wheels by starting and stopping the
 * effects directly, without driving the car into a skid. StartEffects is called again on each step
 * of a skid and StopEffects ends it; the results are read from the wheels, the particle system and
 * the trails. The sound tests build their own rig with audio mixed into memory, because the rig
 * skips sounds by default. The last test uses no rig and runs a single bare wheel.
 */
#include "game/vehicle/WheelEffects.h"

#include "VehicleRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

class WheelEffectsTest : public ::testing::Test
{
protected:
    PlayerWheelEfxCtrl& Efx() const { return *rig.vehicle.player->GetComponent<PlayerWheelEfxCtrl>(); }
    ParticleSystem& Smoke() const { return *rig.vehicle.player->GetComponentInChildren<ParticleSystem>(); }

    // Counts the trails still parented to a wheel. A detached trail hangs elsewhere and shows up
    // in the rig's DetachedTrailCount instead.
    int AttachedTrailCount() const
    {
        int count = 0;
        for (int i = 0; i < PlayerWheelEfxCtrl::c_WheelMax; ++i)
        {
            count +=
                static_cast<int>(rig.Wheel(i).GetObject().GetComponentsInChildren<TrailRenderer>().size());
        }
        return count;
    }

    // Counts the wheels' own playing marks, not the state of their audio sources; the two differ
    // once a clip has run out.
    int PlayingCount() const
    {
        int count = 0;
        for (int i = 0; i < PlayerWheelEfxCtrl::c_WheelMax; ++i)
        {
            count += rig.Wheel(i).IsPlayingAudio() ? 1 : 0;
        }
        return count;
    }

    // gtest builds a new fixture for each test, so particle and trail counts start from a fresh
    // car.
    VehicleRig rig;
};

TEST_F(WheelEffectsTest, FourWheelsGiveOneSoundFourSmokeParticlesAStepAndFourTrails)
{
    // Starting again during a skid adds smoke only: the particles go 4, 8, 12 while the sound
    // stays at one and the trails at four.
    for (int step = 1; step <= 3; ++step)
    {
        Efx().StartEffects();
        EXPECT_EQ(Smoke().GetParticleCount(), 4 * step);
        EXPECT_EQ(PlayingCount(), 1);
        EXPECT_TRUE(rig.Wheel(0).IsPlayingAudio()) << "the first wheel's sound";
        EXPECT_EQ(AttachedTrailCount(), 4);
        rig.Step();
    }
    // Smoke is laid at each tyre's contact point and stays where it was emitted.
    const float radius = rig.Wheel(3).GetComponent<WheelCollider>()->GetRadius();
    // The contact point is one radius below the wheel's centre along its own up axis. The smoke
    // object is shared and ends the step at the last wheel, hence wheel 3.
    const Vec3 contact = rig.Wheel(3).GetNode().GetPosition() - rig.Wheel(3).GetNode().GetUp() * radius;
    EXPECT_NEAR(Length(Smoke().GetNode().GetPosition() - contact), 0.0f, 1e-3f);
}

TEST_F(WheelEffectsTest, StoppingTwiceDetachesEachTrailOnce)
{
    Efx().StartEffects();
    Efx().StopEffects();
    EXPECT_EQ(rig.DetachedTrailCount(), 4);
    EXPECT_EQ(PlayingCount(), 0);
    // With no trail left on a wheel, a second stop has nothing to detach and the count stays at
    // four.
    Efx().StopEffects();
    EXPECT_EQ(rig.DetachedTrailCount(), 4);
    EXPECT_EQ(AttachedTrailCount(), 0);
}

TEST_F(WheelEffectsTest, DetachedTrailsStayUntilARestartRemovesThemAll)
{
    // Each skid leaves its four trails behind, so the count goes 4, 8, 12.
    for (int skid = 1; skid <= 3; ++skid)
    {
        Efx().StartEffects();
        rig.Step(3);
        Efx().StopEffects();
        rig.Step();
        EXPECT_EQ(rig.DetachedTrailCount(), 4 * skid);
    }
    // The restart comes in the middle of a skid, so it has to clear four attached trails as well
    // as the twelve detached ones.
    Efx().StartEffects();
    rig.Player().Restart();
    EXPECT_EQ(PlayingCount(), 0);
    // The trails are counted after a step, which gives their removal a frame to take effect.
    rig.Step();
    EXPECT_EQ(rig.DetachedTrailCount(), 0);
    EXPECT_EQ(AttachedTrailCount(), 0);

    Efx().StartEffects();
    EXPECT_EQ(AttachedTrailCount(), 4) << "the next skid starts fresh trails";
}

TEST(WheelSoundTest, AFinishedClipKeepsTheSoundMarkedPlayingUntilStopped)
{
    VehicleRig::Layout layout;
    layout.hasAudio = true;
    VehicleRig rig(layout);
    auto& efx = *rig.vehicle.player->GetComponent<PlayerWheelEfxCtrl>();
    auto& audio = *rig.engine.GetModule<AudioSystem>();
    // A squeal of a tenth of a second that does not loop, so that it runs out during the skid.
    AudioSource& squeal = *rig.Wheel(0).GetComponent<AudioSource>();
    // 4800 samples at 48000 a second make the tenth of a second.
    squeal.SetClip(AudioClip::FromSamples("short squeal", std::vector<float>(4800, 0.25f), 1, 48000));
    squeal.SetIsLoop(false);

    efx.StartEffects();
    ASSERT_TRUE(squeal.IsPlaying());
    // Renders ten times the length of the clip, so its end is well passed.
    audio.RenderLoopback(48000);
    rig.Step();
    ASSERT_FALSE(squeal.IsPlaying()) << "the clip has run out";
    // The wheel's mark outlives the clip, and that is what keeps another wheel from taking over
    // the squeal on this second start.
    efx.StartEffects();
    EXPECT_TRUE(rig.Wheel(0).IsPlayingAudio());
    for (int i = 1; i < PlayerWheelEfxCtrl::c_WheelMax; ++i)
    {
        EXPECT_FALSE(rig.Wheel(i).IsPlayingAudio()) << "no second squeal for wheel " << i;
        EXPECT_FALSE(rig.Wheel(i).GetComponent<AudioSource>()->IsPlaying()) << i;
    }
    EXPECT_FALSE(squeal.IsPlaying()) << "a running skid does not restart the squeal";
    efx.StopEffects();
    EXPECT_FALSE(rig.Wheel(0).IsPlayingAudio());
}

TEST(WheelSoundTest, OneWheelSquealsUntilTheSkidEnds)
{
    VehicleRig::Layout layout;
    layout.hasAudio = true;
    VehicleRig rig(layout);
    auto& efx = *rig.vehicle.player->GetComponent<PlayerWheelEfxCtrl>();
    auto& audio = *rig.engine.GetModule<AudioSystem>();
    // Gives the highest absolute sample of the next stretch of mixed sound. Each call renders
    // further, so it hears what plays at that moment.
    const auto loudness = [&audio]
    {
        float peak = 0.0f;
        for (float sample : audio.RenderLoopback(2400))
        {
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    };
    // Silence before the skid shows that the sound heard later comes from the squeal.
    EXPECT_EQ(loudness(), 0.0f);
    efx.StartEffects();
    rig.Step();
    efx.StartEffects();
    EXPECT_TRUE(rig.Wheel(0).GetComponent<AudioSource>()->IsPlaying());
    for (int i = 1; i < PlayerWheelEfxCtrl::c_WheelMax; ++i)
    {
        EXPECT_FALSE(rig.Wheel(i).GetComponent<AudioSource>()->IsPlaying());
    }
    EXPECT_GT(loudness(), 0.01f) << "the skid loop is heard";
    efx.StopEffects();
    EXPECT_FALSE(rig.Wheel(0).GetComponent<AudioSource>()->IsPlaying());
    EXPECT_EQ(loudness(), 0.0f);
}

TEST(WheelEffectsSetupTest, WheelWithoutSmokeWarnsOnItsFirstFrame)
{
    Engine engine;
    engine.GetScenes().CreateScene("Bare");
    // Set up before the first frame, so that the warning logged there is caught.
    LogCapture capture;
    SceneObject& car = engine.GetScenes().CreateObject("Bare Car");
    SceneObject& wheel = car.CreateChild("Wheel FL");
    wheel.AddComponent<WheelCollider>(0.3f);
    wheel.AddComponent<WheelEffects>();
    engine.Frame(0.02f);
    EXPECT_EQ(capture.Count("Wheel FL no particle system found on car to generate smoke particles"), 1u);
    // Fatal because the next line dereferences the parent. It exists after one frame even though
    // this car has no smoke and has laid no trail.
    ASSERT_NE(WheelEffects::GetSkidTrailsDetachedParent(), nullptr);
    EXPECT_EQ(WheelEffects::GetSkidTrailsDetachedParent()->GetName(), "Skid Trails - Detached");
}

} // namespace
} // namespace fr
