/*
 * Plays small state machines over animation clips and checks both the state reported and the pose
 * written to the scene. Animator keeps the current state, its time and its triggers for one
 * object, while AnimatorController holds the states and transitions and can be shared by many.
 * Advance moves the time, follows transitions and poses the child the tracks name; Play jumps to a
 * state directly. The later tests check the clip's own arithmetic and the hashes that stand for
 * names.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <set>

namespace fr
{
namespace
{

using Property = AnimationClip::EnProperty;

// Idle spin, a triggered pickup that lifts and hides the model, and a resting end state.
std::shared_ptr<AnimatorController> MakePickupMachine()
{
    auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
    // One turn per second, so the expected angle is 360 times the fraction of the loop: 0.25 gives
    // 90 degrees.
    spin->AddTrack("Model", Property::LocalEulerAngles,
                   {{0.0f, Vec3{0.0f}}, {1.0f, Vec3{0.0f, 360.0f, 0.0f}}});
    // Switches the model on while Wait plays, which brings it back after the pickup has hidden it.
    spin->AddActiveTrack("Model", {{0.0f, true}});
    auto pickup = std::make_shared<AnimationClip>("Pickup", 0.5f, false);
    pickup->AddTrack("Model", Property::LocalPosition, {{0.0f, Vec3{0.0f}}, {0.5f, Vec3{0.0f, 2.0f, 0.0f}}});
    pickup->AddActiveTrack("Model", {{0.0f, true}, {0.5f, false}});

    auto machine = std::make_shared<AnimatorController>();
    const int layer = machine->AddLayer("Base Layer");
    const int wait = machine->AddState(layer, "Wait", spin);
    const int got = machine->AddState(layer, "Got", pickup);
    // A state without a clip writes no pose, so the model stays as the pickup left it.
    const int end = machine->AddState(layer, "End", nullptr);
    machine->AddTriggerTransition(layer, wait, got, "IsGot");
    // Leaves at normalised time 1, that is after the clip's full 0.5 seconds, without a trigger.
    machine->AddExitTransition(layer, got, end, 1.0f);
    return machine;
}

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        // The child gets the name the clips' tracks use, and is there before the animator that
        // poses it.
        model = &root.CreateChild("Model");
        animator = &root.AddComponent<Animator>(MakePickupMachine());
    }

    Engine engine;
    // Initialised from engine, so it must stay declared below it: members are initialised in the
    // order of their declaration.
    SceneObject& root = engine.GetScenes().CreateObject("Coin");
    SceneObject* model = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsAndCountsLoopsInNormalisedTime)
{
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    // A quarter past one full loop. The normalised time keeps the loops and reads 1.25, while the
    // pose uses the remainder, 0.25 * 360 = 90 degrees.
    animator->Advance(1.25f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, AnimatorController::StringToHash("Wait"));
    EXPECT_NEAR(info.normalizedTime, 1.25f, 1e-5f);
    EXPECT_NEAR(model->GetNode().GetLocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerLeadsThroughThePickupToTheEndState)
{
    animator->Advance(0.3f);
    animator->SetTrigger("IsGot");
    EXPECT_TRUE(animator->IsTriggerSet("IsGot"));
    // A step of no length is enough to take the transition, and leaves Got at its start, so the
    // next 0.25 seconds are exactly half the lift of 2.
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Got"));
    EXPECT_FALSE(animator->IsTriggerSet("IsGot")) << "the transition uses the trigger up";
    animator->Advance(0.25f);
    EXPECT_NEAR(model->GetNode().GetLocalPosition().y, 1.0f, 1e-4f);
    EXPECT_TRUE(model->IsActiveSelf());
    // This step runs to 0.55 seconds, past the clip's end at 0.5. The key that hides the model
    // sits on that end, so it must be applied before the state changes.
    animator->Advance(0.3f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("End"));
    EXPECT_FALSE(model->IsActiveSelf()) << "the pickup's last key hides the model";
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt)
{
    animator->Play("End", 0, 0.0f);
    // No transition out of End uses this trigger, so it stays set until Wait is current again and
    // takes it on the next step.
    animator->SetTrigger("IsGot");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("End"));
    animator->Play("Wait", 0, 0.0f);
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Got"));
}

TEST_F(AnimatorTest, PlayByHashPosesAtOnceFromTheGivenTime)
{
    animator->Play("End", 0, 0.0f);
    // Hidden by hand, so that the active model and the 180 degrees below can only come from Play
    // itself; no Advance follows.
    model->SetActive(false);
    animator->Play(AnimatorController::StringToHash("Wait"), 0, 0.5f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Wait"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-6f);
    EXPECT_TRUE(model->IsActiveSelf());
    EXPECT_NEAR(model->GetNode().GetLocalEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven)
{
    animator->Advance(0.4f);
    // Without a time, playing the state that already runs leaves it at 0.4. Given a time of 0, the
    // second call restarts it.
    animator->Play("Wait");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    animator->Play("Wait", -1, 0.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersChangeNothing)
{
    animator->Advance(0.2f);
    // The machine has one layer and no state of this name, so neither call may disturb the running
    // state. Asking about a missing layer gives a hash of 0 instead of reading out of range.
    animator->Play("Nowhere", 0, 0.0f);
    animator->Play("Wait", 3, 0.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(5).shortNameHash, 0);
}

TEST_F(AnimatorTest, EngineFramesAdvanceTheMachineAndCopiesRunTheirOwn)
{
    SceneObject& coinTemplate = engine.GetScenes().Templates().CreateObject("Template");
    coinTemplate.CreateChild("Model");
    coinTemplate.AddComponent<Animator>(MakePickupMachine());
    SceneObject& first = engine.GetScenes().Instantiate(coinTemplate);
    SceneObject& second = engine.GetScenes().Instantiate(coinTemplate);
    first.GetComponent<Animator>()->SetTrigger("IsGot");
    // Together 0.8 seconds, enough for the half-second pickup to finish and End to be reached. The
    // second copy got no trigger and stays in Wait although both use the same controller.
    engine.RunFrames(40, 0.02f);
    EXPECT_TRUE(first.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("End"));
    EXPECT_FALSE(first.FindChild("Model")->IsActiveSelf());
    EXPECT_TRUE(second.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    EXPECT_EQ(first.GetComponent<Animator>()->GetController(),
              second.GetComponent<Animator>()->GetController());
}

TEST_F(AnimatorTest, ObjectsSharingAClipPoseByTheirOwnTimes)
{
    // In-step objects share the clip's evaluation; one out of step must still get its own pose,
    // whichever order they are sampled in.
    const auto controller = animator->GetController();
    SceneObject* models[3] = {model, nullptr, nullptr};
    Animator* animators[3] = {animator, nullptr, nullptr};
    for (int i = 1; i < 3; ++i)
    {
        SceneObject& coin = engine.GetScenes().CreateObject("Coin");
        models[i] = &coin.CreateChild("Model");
        animators[i] = &coin.AddComponent<Animator>(controller);
    }
    for (const float step : {0.25f, 0.125f})
    {
        animators[0]->Advance(step);
        // The object out of step is sampled between the two in step, so a pose kept from the
        // previous sample would show on its neighbour. After both rounds the times are 0.375 and
        // 0.75, which gives 135 and 270 degrees.
        animators[1]->Advance(step * 2.0f);
        animators[2]->Advance(step);
    }
    EXPECT_NEAR(models[0]->GetNode().GetLocalEulerAngles().y, 135.0f, 1e-3f);
    EXPECT_NEAR(models[1]->GetNode().GetLocalEulerAngles().y, 270.0f, 1e-3f);
    // Compared exactly: the same clip at the same time has to give the same rotation to the last
    // bit.
    EXPECT_EQ(models[2]->GetNode().GetLocalRotation(), models[0]->GetNode().GetLocalRotation());
}

TEST(AnimationClipTest, TracksHoldOutsideTheirKeysAndSwitchesStep)
{
    AnimationClip clip("Clip", 2.0f, false);
    // The keys are passed latest first, so the track has to put them in order before it can
    // interpolate.
    clip.AddTrack("", Property::LocalScale, {{1.5f, Vec3{3.0f}}, {0.5f, Vec3{1.0f}}});
    clip.AddActiveTrack("", {{0.0f, false}, {1.0f, true}});
    const auto& scale = clip.GetTracks()[0];
    const auto& active = clip.GetTracks()[1];
    const struct
    {
        float time;
        float scale;
        float active;
    } cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {0.99f, 1.98f, 0.0f}, {5.0f, 3.0f, 1.0f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(AnimationClip::Evaluate(scale, c.time).x, c.scale, 1e-5f) << c.time;
        EXPECT_EQ(AnimationClip::Evaluate(active, c.time).x, c.active) << c.time;
    }
}

TEST(AnimationClipTest, LocalTimeWrapsLoopsAndHoldsTheEndOtherwise)
{
    const AnimationClip loop("Loop", 2.0f, true);
    const AnimationClip once("Once", 2.0f, false);
    const AnimationClip empty("Empty", 0.0f, true);
    struct Case
    {
        const AnimationClip* clip;
        float played;
        float expected;
    };
    // The loop is asked for 0.5 again after 5.0, so an answer that depended on the previous call
    // would be caught. 5.0 wraps to 1.0 in the loop and stops at 2.0 in the other clip, and a clip
    // without length gives 0 rather than a division by zero.
    const Case cases[] = {
        {&loop, 0.5f, 0.5f}, {&loop, 5.0f, 1.0f}, {&loop, 0.5f, 0.5f},
        {&once, 0.5f, 0.5f}, {&once, 5.0f, 2.0f}, {&empty, 3.0f, 0.0f},
    };
    for (const Case& testCase : cases)
    {
        EXPECT_FLOAT_EQ(testCase.clip->LocalTime(testCase.played), testCase.expected)
            << testCase.clip->GetName() << " " << testCase.played;
    }
}

TEST(AnimatorControllerTest, NamesHashStablyAndDistinctly)
{
    // Published FNV-1a (32 bits) values: the same numbers on every run, compiler and platform.
    struct Case
    {
        const char* name;
        std::uint32_t hash;
    };
    for (const Case& c : {Case{"", 0x811c9dc5u}, Case{"a", 0xe40c292cu}, Case{"foobar", 0xbf9cf968u}})
    {
        // The hash is a signed number and these values have their top bit set, so it is cast
        // before it is compared with the unsigned constants.
        EXPECT_EQ(static_cast<std::uint32_t>(AnimatorController::StringToHash(c.name)), c.hash) << c.name;
    }
    EXPECT_NE(AnimatorController::StringToHash(""), 0) << "0 means no trigger in a transition";
    std::set<std::int32_t> hashes;
    for (const char* name : {"Wait", "IsGot", "End", "Idle", "Open", "Pickup", "Base Layer"})
    {
        // The insertion fails if the hash is already in the set, which is how two names with the
        // same hash would be found.
        EXPECT_TRUE(hashes.insert(AnimatorController::StringToHash(name)).second) << name;
    }
}

} // namespace
} // namespace fr
