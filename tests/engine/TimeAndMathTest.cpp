/*
 * Checks the conventions that movement code depends on: how Euler angles in degrees turn the axes,
 * how blending and angle differences behave, how frame time becomes physics steps, which clock is
 * seen inside a step, and how seeded random numbers are spread. The rotation and random tests call
 * free functions and generators directly, while the frame tests drive a fresh engine with chosen
 * frame lengths.
 */
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerConventions, DirectionsTurnAsTheGameExpects)
{
    struct Case
    {
        Vec3 euler;
        Vec3 forward; // where +Z ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},              // yaw right turns +Z toward +X
        {{0, -90, 0}, {-1, 0, 0}},            // yaw left
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}}, // positive pitch lowers the nose
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},
        {{0, 0, 45}, {0, 0, 1}},   // roll leaves the nose in place
        {{90, 90, 0}, {0, -1, 0}}, // straight down whatever the yaw
    };
    for (const Case& c : cases)
    {
        ExpectNear(EulerToQuat(c.euler) * Axis::Forward, c.forward);
    }
    // Roll first, then pitch, then yaw: the right axis after pitch 90 and roll 90 points down.
    ExpectNear(EulerToQuat({0, 0, 90}) * Axis::Right, {0, 1, 0});
    // Roll carries +X to +Y, and pitch then carries +Y to +Z.
    ExpectNear(EulerToQuat({90, 0, 90}) * Axis::Right, {0, 0, 1});
    // Yaw is applied last and turns that +Z back to +X; another order of the three turns would end
    // elsewhere.
    ExpectNear(EulerToQuat({90, 90, 90}) * Axis::Right, {1, 0, 0});
}

TEST(EulerConventions, AnglesReadBackInZeroTo360)
{
    struct Case
    {
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 0, 0}, {10, 0, 0}},   // nose down reads back in [0, 90]
        {{89, 0, 0}, {89, 0, 0}},         {{-10, 0, 0}, {350, 0, 0}}, // nose up reads back in [270, 360)
        {{-89, 0, 0}, {271, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},
        {{20, 200, 300}, {20, 200, 300}}, {{350, 10, 5}, {350, 10, 5}},
    };
    for (const Case& c : cases)
    {
        // The tolerance is in degrees here, and wider than for the direction vectors.
        ExpectNear(QuatToEuler(EulerToQuat(c.in)), c.out, 2e-3f);
    }
    // Round trips through angles give back the same rotation.
    Random random(7);
    for (int i = 0; i < 200; ++i)
    {
        // Pitch is drawn beyond 90 degrees, where other angles describe the same rotation: pitch
        // 120 equals pitch 60 with yaw and roll 180. That is why rotations are compared and not
        // angles.
        const Quat q = EulerToQuat(
            {random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f)});
        EXPECT_LT(Angle(q, EulerToQuat(QuatToEuler(q))), 0.05f);
    }
}

TEST(MathHelpers, LerpClampsAndBlendsAlongTheShorterPath)
{
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // Factors outside 0 to 1 give the nearer end instead of running past it.
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    const Quat a = EulerToQuat({0, 10, 0});
    const Quat b = EulerToQuat({0, 350, 0});
    // A quaternion and its negative are the same rotation, but blending their raw components would
    // take the long way round, so Lerp has to allow for the sign.
    const Quat negatedB(-b.w, -b.x, -b.y, -b.z);
    const Quat mid = Lerp(a, negatedB, 0.5f);
    // A plain blend of two unit quaternions is shorter than 1, so the result must have been
    // normalized.
    EXPECT_NEAR(glm::length(glm::vec4(mid.x, mid.y, mid.z, mid.w)), 1.0f, 1e-6f);
    EXPECT_LT(Angle(mid, QuatIdentity), 0.01f) << "halfway between 10 and -10 is 0, not 180";
    // From 30 to 300 is 270 degrees one way and 90 the other; the smaller is returned.
    EXPECT_NEAR(Angle(EulerToQuat({0, 30, 0}), EulerToQuat({0, 300, 0})), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(QuatIdentity, EulerToQuat({0, 180, 0})), 180.0f, 1e-3f);
}

TEST(FrameLoop, PhysicsStepsFollowTheFrameDeltas)
{
    struct Case
    {
        std::vector<float> deltas;
        std::vector<int> steps;
    };
    // A step takes 0.02 s and the remainder is carried over. With frames of 0.03 s, the first runs
    // one step and leaves 0.01, so the second has 0.04 and runs two.
    const Case cases[] = {
        {{0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {{1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60}, {0, 1, 1, 1, 1, 1}},
        {{0.03f, 0.03f, 0.03f, 0.03f}, {1, 2, 1, 2}},
        {{0.05f, 0.05f}, {2, 3}},
        {{5.0f}, {10}}, // a stall is capped at 0.2 s
        {{0.0f, 0.0f}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        Engine engine;
        std::vector<int> steps;
        for (float delta : c.deltas)
        {
            // The counter runs on over all frames, so a frame's steps are the difference across
            // it.
            const std::int64_t before = engine.GetTime().FixedStepCount();
            engine.Frame(delta);
            steps.push_back(static_cast<int>(engine.GetTime().FixedStepCount() - before));
        }
        EXPECT_EQ(steps, c.steps) << "first delta " << c.deltas.front();
    }
}

TEST(FrameLoop, ClocksInsideAndOutsideTheStep)
{
    Engine engine;
    struct Probe : Component
    {
        std::vector<double> fixedTimes;
        std::vector<float> fixedDeltas;
        // Inside a step the clock shows the step's own time and length, not the frame's.
        void OnFixedUpdate() override
        {
            fixedTimes.push_back(GetTime().GameTime());
            fixedDeltas.push_back(GetTime().DeltaTime());
        }
    };
    Probe& probe = engine.GetScenes().CreateObject("P").AddComponent<Probe>();
    engine.Frame(0.05f);
    // A frame of 0.05 s holds two whole steps. The products start from the float 0.02f, so they
    // can be compared exactly with the recorded doubles.
    EXPECT_EQ(probe.fixedTimes, (std::vector<double>{0.02f * 1.0, 0.02f * 2.0}));
    EXPECT_EQ(probe.fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_NEAR(engine.GetTime().GameTime(), 0.05, 1e-7);
    // After the steps the frame's own length is back in place.
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.05f);
    EXPECT_NEAR(engine.GetTime().RealTimeSinceStartup(), 0.05, 1e-7);
}

TEST(RandomGenerator, SeededDrawsRepeatAndStayInRange)
{
    Random a(123);
    Random b(123);
    Random other(124);
    std::vector<int> counts(100, 0);
    int sameAsOtherSeed = 0;
    for (int i = 0; i < 1000; ++i)
    {
        // The upper end is excluded for integers, so x can index the 100 counters.
        const int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 100);
        ++counts[static_cast<std::size_t>(x)];
        sameAsOtherSeed += x == other.Range(0, 100) ? 1 : 0;
    }
    // A generator stuck on one value, or one that ignores its seed, fails here: every value of the
    // range turns up and another seed gives another sequence.
    for (std::size_t value = 0; value < counts.size(); ++value)
    {
        EXPECT_GT(counts[value], 0) << "never drew " << value;
    }
    // Two unrelated sequences agree about 10 times in 1000 draws from 100 values, so 50 leaves
    // ample room.
    EXPECT_LT(sameAsOtherSeed, 50);
    // An empty range gives back its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);

    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1000; ++i)
    {
        const float v = a.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Each outer tenth is 2% of the range, so about 20 of the 1000 draws should fall there.
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 2.9f);
}

} // namespace
} // namespace fr
