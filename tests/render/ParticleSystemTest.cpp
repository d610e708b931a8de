/*
 * Drives particle systems in an engine without a window or renderer, so emission, ageing and
 * motion can be checked as plain numbers. Each test starts from the same quiet settings, switches
 * on what it examines, and then emits by hand or plays the system. Emit, Play, Stop and Clear act
 * at once, while ageing, movement and later bursts need the engine to run frames. Those frames
 * have a fixed length, which lets the expected counts and positions be worked out beforehand.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// Fifty of these steps make one second, so a number of frames times 0.02 gives the time passed.
constexpr float Frame = 0.02f;

class ParticleSystemTest : public ::testing::Test
{
protected:
    // Puts each system on a new object of its own, so several can live side by side in one test.
    // The object is already active, so play on awake would start it here.
    ParticleSystem& Make(ParticleSystem::Settings settings)
    {
        SceneObject& object = engine.GetScenes().CreateObject("Effect");
        return object.AddComponent<ParticleSystem>(settings);
    }

    // The quiet starting point: nothing plays or emits by itself, particles do not move, and each
    // lives exactly one second. Speed and lifetime are ranges, and equal ends take the chance out
    // of them. Looping keeps its default.
    static ParticleSystem::Settings Still()
    {
        ParticleSystem::Settings s;
        s.isPlayOnAwake = false;
        s.emissionRate = 0.0f;
        s.startSpeed = {0.0f, 0.0f};
        s.startLifetime = {1.0f, 1.0f};
        return s;
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves)
{
    auto& smoke = Make(Still());
    smoke.GetNode().SetPosition({1.0f, 0.0f, 2.0f});
    smoke.Emit(3);
    smoke.GetNode().SetPosition({50.0f, 0.0f, 0.0f});
    smoke.Emit(1);
    // Five frames are 0.1 s, well within the one second of life, so all four particles must
    // remain.
    engine.RunFrames(5, Frame);

    // The checks below index up to 3 and would run past the end of a shorter list. New particles
    // go to the end, so the last one is from the second place.
    ASSERT_EQ(smoke.GetParticleCount(), 4);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(smoke.GetParticles()[static_cast<std::size_t>(i)].position, Vec3(1.0f, 0.0f, 2.0f));
    }
    EXPECT_EQ(smoke.GetParticles()[3].position, Vec3(50.0f, 0.0f, 0.0f));
}

TEST_F(ParticleSystemTest, RateEmissionRunsBetweenPlayAndStopAndParticlesLiveOut)
{
    auto settings = Still();
    settings.emissionRate = 100.0f;
    settings.startLifetime = {0.5f, 0.5f};
    auto& system = Make(settings);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    engine.RunFrames(10, Frame); // 0.2 s
    // 100 a second for 0.2 s gives 20, and none has yet reached its 0.5 s. The margin of one
    // allows for rounding in the time added up per frame.
    EXPECT_NEAR(system.GetParticleCount(), 20, 1);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    const int atStop = system.GetParticleCount();
    // Stop ends emission but leaves living particles alone. After 0.1 s more the oldest is about
    // 0.3 s old; the 30 frames after that add 0.6 s, longer than any particle lives.
    engine.RunFrames(5, Frame);
    EXPECT_LE(system.GetParticleCount(), atStop);
    EXPECT_GT(system.GetParticleCount(), 0);
    engine.RunFrames(30, Frame);
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearRemovesEveryParticleAtOnceAndEmitWorksWhileStopped)
{
    auto& system = Make(Still());
    system.Emit(25);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetParticleCount(), 25);
    system.Clear();
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleLimit)
{
    auto settings = Still();
    settings.maxParticles = 10;
    auto& system = Make(settings);
    // The 15 particles beyond the limit are dropped.
    system.Emit(25);
    EXPECT_EQ(system.GetParticleCount(), 10);
}

TEST_F(ParticleSystemTest, AOneShotBurstFiresOnPlayAndOnTimeThenTheSystemEnds)
{
    auto settings = Still();
    settings.isLooping = false;
    settings.duration = 1.0f;
    settings.startLifetime = {0.3f, 0.3f};
    // Each burst is a time in the cycle and a number of particles.
    settings.bursts = {{0.0f, 30}, {0.5f, 20}};
    auto& system = Make(settings);

    system.Play();
    // A burst at time zero fires inside Play itself, before any frame has run.
    EXPECT_EQ(system.GetParticleCount(), 30);
    engine.RunFrames(20, Frame); // 0.4 s: the first burst has died, the second not yet out
    EXPECT_EQ(system.GetParticleCount(), 0);
    // The duration decides when a one-shot system ends, not an empty particle list: 0.4 s of 1 s
    // have passed.
    EXPECT_TRUE(system.IsPlaying());
    // Now at 0.52 s, just past the second burst at 0.5 s.
    engine.RunFrames(6, Frame);
    EXPECT_EQ(system.GetParticleCount(), 20);
    // Now at 1.52 s: the duration is over, and the second burst's particles died at about 0.8 s.
    engine.RunFrames(50, Frame);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemRepeatsItsBurstsEveryCycle)
{
    auto settings = Still();
    settings.duration = 0.5f;
    // With a life far longer than the test nothing dies, so the count is the total ever emitted.
    settings.startLifetime = {10.0f, 10.0f};
    settings.bursts = {{0.0f, 5}, {0.25f, 1}};
    auto& system = Make(settings);
    system.Play();
    engine.RunFrames(60, Frame); // 1.2 s: two laps begun after the first
    // The bursts fall at 0, 0.25, 0.5, 0.75 and 1.0 s; the next, at 1.25 s, is not reached.
    EXPECT_EQ(system.GetParticleCount(), 5 + 1 + 5 + 1 + 5);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown)
{
    auto settings = Still();
    settings.gravityModifier = 1.0f;
    auto& system = Make(settings);
    system.Emit(1);
    engine.RunFrames(25, Frame); // 0.5 s
    const auto& particle = system.GetParticles().front();
    EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-3f);
    // The exact fall is about 1.23. Moving in steps of 0.02 s can miss it by about 0.05, so the
    // margin is wider than for the velocity.
    EXPECT_NEAR(particle.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetimeCurves)
{
    auto settings = Still();
    settings.startSize = {2.0f, 2.0f};
    settings.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    // The start colour is picked between two ends; making them equal keeps it fixed.
    settings.startColorMax = settings.startColor;
    // The keys are placed by the fraction of life passed, not by seconds. Halfway, green and alpha
    // have fallen from 1 to 0.5 while red stays at 1.
    settings.colorOverLifetime.keys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 0.0f, 0.0f, 0.0f}}};
    settings.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    auto& system = Make(settings);
    system.Emit(1);
    engine.RunFrames(25, Frame); // half of a 1 s life

    const auto& particle = system.GetParticles().front();
    const Color4 color = system.GetColorOf(particle);
    EXPECT_NEAR(color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(color.r, 1.0f, 1e-3f);
    // The curve scales the start size: 2 times 0.5 is 1.
    EXPECT_NEAR(system.GetSizeOf(particle), 1.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ConeEmissionSpreadsAroundTheNodeForward)
{
    auto settings = Still();
    settings.startSpeed = {4.0f, 4.0f};
    settings.shapeAngle = 20.0f;
    auto& system = Make(settings);
    system.GetNode().SetRotation(EulerToQuat(0.0f, 90.0f, 0.0f)); // forward is +X
    system.Emit(200);
    // No frame has run, so these are the velocities given at emission. The angle is measured from
    // the axis, with 0.01 degrees allowed for rounding.
    for (const auto& particle : system.GetParticles())
    {
        EXPECT_NEAR(glm::length(particle.velocity), 4.0f, 1e-3f);
        EXPECT_LE(Angle(particle.velocity, Vec3{1.0f, 0.0f, 0.0f}), 20.01f);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectBecomesActive)
{
    auto settings = Still();
    settings.isPlayOnAwake = true;
    settings.bursts = {{0.0f, 8}};
    SceneObject& object = engine.GetScenes().CreateObject("Pickup");
    // The object is switched off before the component is added; otherwise the system would start
    // playing straight away.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>(settings);
    engine.Frame(Frame);
    EXPECT_FALSE(system.IsPlaying());

    // Activation alone starts the system and fires its burst at zero, with no frame in between.
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.GetParticleCount(), 8);
}

TEST_F(ParticleSystemTest, ACopiedSystemTakesTheSettingsButNoParticles)
{
    auto settings = Still();
    // A recognisable value that shows the settings came across with the copy.
    settings.randomSeed = 7;
    SceneObject& source = engine.GetScenes().Templates().CreateObject("Smoke");
    source.AddComponent<ParticleSystem>(settings);
    SceneObject& copy = engine.GetScenes().Instantiate(source);
    auto* system = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetSettings().randomSeed, 7u);
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    auto settings = Still();
    settings.startSpeed = {1.0f, 5.0f};
    settings.shape = ParticleSystem::EnShape::Sphere;
    settings.shapeRadius = 2.0f;
    // The lambda changes the shared settings, but each system is made from its own copy, so
    // earlier ones keep their seed. Every object stays at the default place, which leaves the seed
    // as the only difference between clouds.
    const auto emit = [&](std::uint64_t seed)
    {
        settings.randomSeed = seed;
        auto& system = Make(settings);
        system.Emit(50);
        return &system;
    };
    const ParticleSystem* a = emit(42);
    const ParticleSystem* b = emit(42);
    const ParticleSystem* other = emit(43);
    engine.RunFrames(10, Frame);
    // After 0.2 s of a one second life all 50 are still there, so the loop can index each list.
    ASSERT_EQ(a->GetParticleCount(), 50);
    ASSERT_EQ(b->GetParticleCount(), 50);
    ASSERT_EQ(other->GetParticleCount(), 50);
    int sameAsOtherSeed = 0;
    for (std::size_t i = 0; i < 50; ++i)
    {
        EXPECT_EQ(a->GetParticles()[i].position, b->GetParticles()[i].position) << i;
        sameAsOtherSeed += a->GetParticles()[i].position == other->GetParticles()[i].position ? 1 : 0;
    }
    // A system that ignores its seed (or draws from one shared generator) gives the same cloud here.
    EXPECT_EQ(sameAsOtherSeed, 0);
}

} // namespace
} // namespace fr
