/*
 * Checks how a pool lays its coins out on a course, how a coin goes from pickup back to reuse, how
 * the pool is filled ahead of time, and how pickup effects are chosen by level. The coin tests tag
 * spots in the scene, let SetupCollectables find them and show a coin on each, then call Got() and
 * step the engine in 0.02 s frames to follow animation, collider, sound and vibration. Coins are
 * made from the template the pool points to, so a test changes the template before the pool grows.
 * The effect tests need only a bare engine and one controller, whose index carries over between
 * calls.
 */
#include "course/CourseFixture.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/course/CollectableGenerator.h"
#include "game/course/CollectablePool.h"
#include "game/course/CollectablesCtrl.h"
#include "game/course/GotEffectCtrl.h"
#include "game/data/SceneNames.h"

#include <vector>

namespace fr::test
{
namespace
{

class CollectablesTest : public CourseFixture
{
protected:
    void SetUp() override
    {
        // One record with a single piece is enough: it gives the engine its context and GameParam,
        // whose vibration setting the pickup test changes. No course is built from it; coin
        // positions come from MakePositions.
        UseCourses({{{"ST"}}});
        // A short chime, so the pickup sound can be heard to play without generated media.
        const std::vector<float> chime(2400, 0.25f);
        m_Kit = std::make_unique<CourseKit>(m_Engine.GetScenes());
        // Set on the template before any coin exists, so that the coins made from it have the
        // chime too. 2400 samples at 48000 per second last 0.05 s.
        m_Kit->GetCoinTemplate().GetComponent<AudioSource>()->SetClip(
            AudioClip::FromSamples("chime", chime, 1, 48000));
        m_Pool.m_CollectablesTemplate = &m_Kit->GetCoinTemplate();
        m_Pool.m_CollectablesParent = &m_Engine.GetScenes().CreateObject("Collectables Parent");
    }

    // Coin positions along a line, as a course would have them.
    std::vector<SceneObject*> MakePositions(int count)
    {
        std::vector<SceneObject*> positions;
        SceneObject& course = m_Engine.GetScenes().CreateObject("Course");
        for (int i = 0; i < count; ++i)
        {
            SceneObject& spot = course.CreateChild(SceneNames::c_CollectablesPos);
            // SetupCollectables is given no list of spots and looks them up in the scene by this
            // tag. Spots from earlier calls therefore still count until their tag is cleared or
            // their course is destroyed.
            spot.SetTag(SceneTags::c_CollectablesPos);
            // No two spots of a call share a place, so a coin on the wrong spot shows up. Spot 2,
            // for example, is at z 8 with a yaw of 20.
            spot.GetNode().SetPlacement(Vec3{0.0f, 1.0f, 4.0f * static_cast<float>(i)},
                                        EulerToQuat(0.0f, 10.0f * static_cast<float>(i), 0.0f));
            positions.push_back(&spot);
        }
        return positions;
    }

    // Adds to whatever the pool already holds, with the new coins all shown or all hidden.
    void Fill(int count, bool isActive = false)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Pool.AddCoin(isActive);
        }
    }

    int ActiveCoins() const
    {
        int active = 0;
        for (const SceneObject* coin : m_Pool.m_Collectables)
        {
            active += coin->IsActiveSelf() ? 1 : 0;
        }
        return active;
    }

    // Coin i must stand on position i, so the pool has to take positions in the order they were
    // made. The pool must hold at least as many coins as there are positions, since the index is
    // not checked. Coins beyond them are not looked at.
    void ExpectPlacedOn(const std::vector<SceneObject*>& positions) const
    {
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            const SceneObject& coin = *m_Pool.m_Collectables[i];
            EXPECT_TRUE(coin.IsActiveSelf()) << i;
            EXPECT_LT(glm::length(coin.GetNode().GetPosition() - positions[i]->GetNode().GetPosition()),
                      1e-4f)
                << i;
            EXPECT_LT(Angle(coin.GetNode().GetRotation(), positions[i]->GetNode().GetRotation()), 0.01f) << i;
        }
    }

    // Members of the base class are built first, so m_Engine is ready to take the module here.
    // Loopback output lets a test render the mix itself and measure how loud it is.
    AudioSystem& m_Audio = m_Engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Loopback);
    CollectablePool m_Pool;
};

TEST_F(CollectablesTest, SetupShowsACoinOnEveryPositionGrowingThePoolAndHidesTheRest)
{
    struct Case
    {
        int poolSize;
        int positionCount;
        // The larger of the two counts above, because setup adds coins but removes none: 20 coins
        // on 12 positions stay 20 with 8 hidden, and no coins on 5 positions become 5.
        int expectedPoolSize;
        // Coins still showing from the previous course.
        bool isActiveBefore = false;
    };
    // Fewer positions than coins hide the spare ones; more grow the pool in the same call.
    for (const Case& c :
         {Case{20, 12, 20}, Case{20, 12, 20, true}, Case{20, 40, 40}, Case{0, 5, 5}, Case{8, 0, 8, true}})
    {
        SCOPED_TRACE(::testing::Message() << c.poolSize << " coins (showing: " << c.isActiveBefore << "), "
                                          << c.positionCount << " positions");
        // A fresh pool forgets the last case's coins, and its template and parent as well, so both
        // are set again. The new parent also tells this case's coins from earlier ones in the
        // parent check below.
        m_Pool = CollectablePool{};
        m_Pool.m_CollectablesTemplate = &m_Kit->GetCoinTemplate();
        m_Pool.m_CollectablesParent = &m_Engine.GetScenes().CreateObject("Collectables Parent");
        Fill(c.poolSize, c.isActiveBefore);
        const auto positions = MakePositions(c.positionCount);
        m_Pool.SetupCollectables(nullptr);
        // An ASSERT, because ExpectPlacedOn would index past the end of a shorter pool. Coins,
        // animators and controllers are parallel lists in which index i means the same coin, so
        // all three must grow together.
        ASSERT_EQ(m_Pool.GetCount(), c.expectedPoolSize);
        EXPECT_EQ(m_Pool.m_CollectableAnims.size(), static_cast<std::size_t>(c.expectedPoolSize));
        EXPECT_EQ(m_Pool.m_CollectableCtrls.size(), static_cast<std::size_t>(c.expectedPoolSize));
        EXPECT_EQ(ActiveCoins(), c.positionCount);
        ExpectPlacedOn(positions);
        for (const SceneObject* coin : m_Pool.m_Collectables)
        {
            EXPECT_EQ(coin->GetParent(), m_Pool.m_CollectablesParent);
        }
        // The positions of this case leave the scene before the next one looks for them.
        for (SceneObject* spot : positions)
        {
            spot->SetTag("");
        }
    }
}

TEST_F(CollectablesTest, SetupHoldsTheFillerOffAndRestoresIt)
{
    SceneObject& object = m_Engine.GetScenes().CreateObject("Collectable Generator");
    auto& generator = object.AddComponent<CollectableGenerator>();
    // Each coin the setup makes notes whether the filler was running while it was made.
    struct FillerWatch : Component
    {
        // Both pointers are null until the test sets them on the template, so adding the component
        // there notes nothing. Coins made later must have them by the time OnCreate runs, or seen
        // would stay empty and the comparison fail.
        CollectableGenerator* m_Generator = nullptr;
        std::vector<bool>* m_Seen = nullptr;
        void OnCreate() override
        {
            if (m_Generator != nullptr && m_Seen != nullptr)
            {
                m_Seen->push_back(m_Generator->IsStart());
            }
        }
    };
    std::vector<bool> seen;
    auto& watch = m_Kit->GetCoinTemplate().AddComponent<FillerWatch>();
    watch.m_Generator = &generator;
    watch.m_Seen = &seen;
    int positionCount = 0;
    // Both states are tried because setup has to put back the one it found, not simply start the
    // filler afterwards.
    for (const bool wasStarted : {true, false})
    {
        SCOPED_TRACE(wasStarted);
        seen.clear();
        generator.SetIsStart(wasStarted);
        MakePositions(3);
        // The first round's spots keep their tag, so the second finds 6 positions for a pool of 3
        // and again has to make exactly three coins.
        positionCount += 3;
        m_Pool.SetupCollectables(&generator);
        EXPECT_EQ(seen, std::vector<bool>(3, false)) << "three new coins, none made while the filler runs";
        EXPECT_EQ(generator.IsStart(), wasStarted);
        EXPECT_EQ(m_Pool.GetCount(), positionCount);
    }
}

TEST_F(CollectablesTest, PickupPlaysItsEffectsAndVibratesOnlyWhenAllowed)
{
    // The second round uses the coin of the first again, so it also shows that a coin works after
    // a complete pickup.
    for (const bool isUseVibration : {false, true})
    {
        SCOPED_TRACE(isUseVibration);
        GameParam::Instance(m_Engine).GetProgress().SetVibration(isUseVibration);
        MakePositions(1);
        m_Pool.SetupCollectables(nullptr);
        m_Engine.Frame(0.02f);
        // Drops the pulses recorded so far, which leaves only those of this pickup to compare.
        m_Vibrator.Clear();
        CollectablesCtrl& ctrl = *m_Pool.m_CollectableCtrls[0];
        ctrl.Got();
        SceneObject& coin = *m_Pool.m_Collectables[0];
        // The checks up to the next frame must hold as soon as Got() returns. Only the animator's
        // change of state waits for a frame.
        EXPECT_TRUE(ctrl.IsGot());
        EXPECT_FALSE(coin.GetComponent<SphereCollider>()->IsEnabled()) << "cannot be hit twice";
        const auto* burst = coin.FindChild("GotEffect")->GetComponent<ParticleSystem>();
        EXPECT_TRUE(burst->GetObject().IsActiveSelf());
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_TRUE(coin.GetComponent<AudioSource>()->IsPlaying());
        EXPECT_EQ(m_Vibrator.GetPulses(), isUseVibration ? std::vector<int>{30} : std::vector<int>{});
        m_Engine.Frame(0.02f);
        EXPECT_TRUE(
            m_Pool.m_CollectableAnims[0]->GetCurrentAnimatorStateInfo(0).IsName("CollectablesGotAnim"));
        // 40 frames of 0.02 s make 0.8 s, long enough for the pickup animation to end. The coin is
        // then hidden, with its collider on and its got flag cleared for the next use.
        m_Engine.RunFrames(40, 0.02f);
        EXPECT_FALSE(coin.IsActiveSelf()) << "hidden once the pickup reached End";
        EXPECT_FALSE(ctrl.IsGot());
        EXPECT_TRUE(coin.GetComponent<SphereCollider>()->IsEnabled());
        // Without this the next round would find two positions, and the pool would grow to two
        // coins.
        m_Engine.GetScenes().Destroy(*m_Engine.GetScenes().FindObject("Course"));
        m_Engine.Frame(0.02f);
    }
}

// More coins than the sound library has sources (256; the longest stage has 192): collected ones
// stay in the pool, and every pickup is still heard.
TEST_F(CollectablesTest, EveryPickupOfALongCoursePlaysItsSound)
{
    constexpr int Coins = 320;
    MakePositions(Coins);
    m_Pool.SetupCollectables(nullptr);
    m_Engine.Frame(0.02f);
    LogCapture log;
    for (int i = 0; i < Coins; ++i)
    {
        m_Pool.m_CollectableCtrls[static_cast<std::size_t>(i)]->Got();
        EXPECT_TRUE(
            m_Pool.m_Collectables[static_cast<std::size_t>(i)]->GetComponent<AudioSource>()->IsPlaying())
            << "coin " << i;
        // Sound is measured once for each four pickups. The 480 samples lie within the 2400 of the
        // chimes just started, so the level shows that they are heard and not merely reported as
        // playing.
        if (i % 4 == 3)
        {
            EXPECT_GT(AudioLevels::Rms(m_Audio.RenderLoopback(480)), 0.05f) << "coin " << i;
            // Renders past the end of these chimes, so that the next reading cannot pass on sound
            // left over from them.
            m_Audio.RenderLoopback(2400);
            m_Engine.Frame(0.02f);
        }
    }
    EXPECT_FALSE(log.Contains("No more sounds")) << ::testing::PrintToString(log.Texts());
}

TEST_F(CollectablesTest, ATakenCoinFliesAheadUpAndLeftTowardTheCounterAndShrinks)
{
    // The camera follows from behind: a coin that grew or stayed put would sweep past it over the
    // road. It goes the way the car goes, and up and left, where the coin counter is.
    MakePositions(1);
    m_Pool.SetupCollectables(nullptr);
    m_Engine.Frame(0.02f);
    m_Pool.m_CollectableCtrls[0]->Got();
    // The animator enters the pickup on the next frame.
    m_Engine.Frame(0.02f);
    // The local position measures the flight from the coin itself, wherever the course has put it.
    const Node& model = m_Pool.m_Collectables[0]->FindChild("Model")->GetNode();
    Vec3 last = model.GetLocalPosition();
    // 19 frames make 0.38 s. Every one of them must move the model further forward, up and left,
    // so the flight may not pause or turn back in that time. The scale may stay at 1 but not
    // exceed it.
    for (int frame = 0; frame < 19; ++frame)
    {
        m_Engine.Frame(0.02f);
        const Vec3 now = model.GetLocalPosition();
        EXPECT_GT(now.z, last.z) << "frame " << frame;
        EXPECT_GT(now.y, last.y) << "frame " << frame;
        EXPECT_LT(now.x, last.x) << "frame " << frame;
        EXPECT_LE(model.GetLocalScale().x, 1.0f) << "frame " << frame;
        last = now;
    }
    EXPECT_GT(last.z, 10.0f) << "about as far as the car goes meanwhile";
}

TEST_F(CollectablesTest, ResetAfterPickupsShowsEveryCoinReady)
{
    const auto positions = MakePositions(5);
    m_Pool.SetupCollectables(nullptr);
    m_Engine.Frame(0.02f);
    m_Pool.m_CollectableCtrls[1]->Got();
    m_Pool.m_CollectableCtrls[3]->Got();
    // Three frames are only 0.06 s, so coins 1 and 3 are still in the middle of their pickup and
    // the setup below has to break it off.
    m_Engine.RunFrames(3, 0.02f);
    m_Pool.SetupCollectables(nullptr);
    ExpectPlacedOn(positions);
    for (int i = 0; i < 5; ++i)
    {
        const SceneObject& coin = *m_Pool.m_Collectables[static_cast<std::size_t>(i)];
        EXPECT_TRUE(coin.GetComponent<SphereCollider>()->IsEnabled()) << i;
        EXPECT_FALSE(coin.FindChild("GotEffect")->IsActiveSelf()) << i;
        EXPECT_FALSE(m_Pool.m_CollectableCtrls[static_cast<std::size_t>(i)]->IsGot()) << i;
        // Read with no frame in between: setup itself must put the animator at the very start of
        // its wait state.
        const AnimatorStateInfo state =
            m_Pool.m_CollectableAnims[static_cast<std::size_t>(i)]->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName("CollectablesWaitAnim")) << i;
        EXPECT_FLOAT_EQ(state.normalizedTime, 0.0f) << i;
        EXPECT_TRUE(coin.FindChild("Model")->IsActiveSelf()) << i;
    }
}

TEST_F(CollectablesTest, ACoinWithoutAnimationHidesInTheNextPhysicsStep)
{
    // This coin has a collider and a controller but no animator, sound or effect child, so Got()
    // has to manage without them.
    SceneObject& plain = m_Engine.GetScenes().Templates().CreateObject("Plain Coin");
    plain.SetTag("Collectables");
    plain.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    plain.AddComponent<CollectablesCtrl>();
    m_Pool.m_CollectablesTemplate = &plain;
    MakePositions(1);
    m_Pool.SetupCollectables(nullptr);
    // A missing animator keeps its place in the list as null, so the indices still match the other
    // lists. Code that reads this list has to check for null.
    EXPECT_EQ(m_Pool.m_CollectableAnims[0], nullptr);
    m_Engine.Frame(0.02f);
    m_Pool.m_CollectableCtrls[0]->Got();
    m_Engine.Frame(0.02f);
    EXPECT_FALSE(m_Pool.m_Collectables[0]->IsActiveSelf());
}

TEST_F(CollectablesTest, FillerReachesItsTargetOneCoinPerStepAndNeverMore)
{
    SceneObject& owner = m_Engine.GetScenes().CreateObject("GameSceneCtrl");
    SceneObject& object = m_Engine.GetScenes().CreateObject("Collectable Generator");
    auto& generator = object.AddComponent<CollectableGenerator>();
    // The filler needs both a controller and a pool before it adds coins. A bare Component will do
    // as the controller.
    generator.SetSceneCtrl(&owner.AddComponent<Component>(), &m_Pool);
    generator.SetGenerateNum(50);
    generator.SetIsStart(true);
    // At one coin for each frame, 25 frames give 25 coins and the next 25 reach the target of 50.
    m_Engine.RunFrames(25, 0.02f);
    EXPECT_EQ(m_Pool.GetCount(), 25);
    m_Engine.RunFrames(25, 0.02f);
    EXPECT_EQ(m_Pool.GetCount(), 50);
    EXPECT_EQ(ActiveCoins(), 0) << "filled coins wait hidden";
    m_Engine.RunFrames(1000, 0.02f); // past several 16-second waits
    EXPECT_EQ(m_Pool.GetCount(), 50);
    generator.SetIsStart(false);
    m_Engine.RunFrames(10, 0.02f);
    EXPECT_EQ(m_Pool.GetCount(), 50);
}

TEST_F(CollectablesTest, FillerDoesNothingWithoutItsSceneController)
{
    SceneObject& object = m_Engine.GetScenes().CreateObject("Collectable Generator");
    auto& generator = object.AddComponent<CollectableGenerator>();
    // SetSceneCtrl is not called, so the filler has neither controller nor pool. Although started
    // and given a target, it must get through ten frames without using either.
    generator.SetGenerateNum(5);
    generator.SetIsStart(true);
    m_Engine.RunFrames(10, 0.02f);
    EXPECT_EQ(m_Pool.GetCount(), 0);
}

// Uses a bare engine, as effects need no course. m_Effects must stay declared after m_Engine,
// because its initializer creates an object in that engine's scenes.
class GotEffectCtrlTest : public ::testing::Test
{
protected:
    // Makes a one-shot effect with a burst of five at time 0. It does not start by itself and its
    // object is inactive, so an effect found active and playing was switched on by Play().
    ParticleSystem& MakeEffect(const char* name)
    {
        SceneObject& object = m_Engine.GetScenes().CreateObject(name);
        ParticleSystem::Settings settings;
        settings.isLooping = false;
        settings.isPlayOnAwake = false;
        settings.bursts = {{0.0f, 5}};
        auto& particle = object.AddComponent<ParticleSystem>(settings);
        object.SetActive(false);
        return particle;
    }

    Engine m_Engine;
    GotEffectCtrl& m_Effects = m_Engine.GetScenes().CreateObject("Effects").AddComponent<GotEffectCtrl>();
};

TEST_F(GotEffectCtrlTest, LevelsBeyondTheLastGroupUseTheLastGroupsNextEffect)
{
    ParticleSystem& small = MakeEffect("Small");
    ParticleSystem& bigA = MakeEffect("Big A");
    ParticleSystem& bigB = MakeEffect("Big B");
    m_Effects.SetEffectGroups(
        {{{Ref<ParticleSystem>(small)}}, {{Ref<ParticleSystem>(bigA), Ref<ParticleSystem>(bigB)}}});
    // One index serves all groups. Level 7 falls back to the last group and plays entry 0, leaving
    // 1; level 1 plays entry 1, leaving 2; level 9 finds 2 past the end and starts over at entry
    // 0. Level 0 also starts over, as its group has one effect. A negative level plays nothing and
    // leaves the index alone.
    const struct
    {
        int level;
        ParticleSystem* played;
        int nextIndex;
    } cases[] = {{7, &bigA, 1}, {1, &bigB, 2},  {9, &bigA, 1},
                 {9, &bigB, 2}, {0, &small, 1}, {-1, nullptr, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        // The place depends on the level, so Big A has to move from x 7 to x 9 when it is played
        // again.
        const Vec3 where{static_cast<float>(c.level), 2.0f, 3.0f};
        m_Effects.Play(c.level, where);
        if (c.played != nullptr)
        {
            EXPECT_TRUE(c.played->GetObject().IsActiveSelf());
            EXPECT_TRUE(c.played->IsPlaying());
            EXPECT_LT(glm::length(c.played->GetNode().GetPosition() - where), 1e-5f);
        }
        EXPECT_EQ(m_Effects.GetEfxIndex(), c.nextIndex);
    }
}

TEST_F(GotEffectCtrlTest, NoGroupsOrAnEmptyGroupPlayNothing)
{
    m_Effects.Play(0, Vec3{0.0f});
    EXPECT_EQ(m_Effects.GetEfxIndex(), 0);
    // One group with no effects in it: level 3 falls back to this group, finds nothing to play and
    // leaves the index at 0.
    m_Effects.SetEffectGroups({{}});
    m_Effects.Play(3, Vec3{0.0f});
    EXPECT_EQ(m_Effects.GetEfxIndex(), 0);
}

} // namespace
} // namespace fr::test
