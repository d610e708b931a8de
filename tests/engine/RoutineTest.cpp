/*
 * Checks when routines started on a component run, wait and end. Worker's routines write to its
 * log and counter, while the tests advance the engine frame by frame and compare what was written.
 * A started routine runs at once up to its first wait, then resumes in a later frame once the
 * frame, time or physics step it awaits has come. Stopping by name or deactivating the object ends
 * it early.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

struct Worker : Component
{
    std::vector<std::string> log;
    int shared = 0;

    // The name is taken by value, so the coroutine holds its own copy; a reference to the caller's
    // temporary would dangle after the first wait.
    Routine Count(std::string name, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            ++shared;
            log.push_back(name + std::to_string(shared));
            co_await WaitFrame{};
        }
    }
    Routine Timed()
    {
        log.push_back("begin " + std::to_string(GetTime().FrameCount()));
        co_await WaitSeconds{0.1f};
        log.push_back("game " + std::to_string(GetTime().FrameCount()));
        co_await WaitRealSeconds{0.05f};
        log.push_back("real " + std::to_string(GetTime().FrameCount()));
        co_await WaitFixedStep{};
        log.push_back("step " + std::to_string(GetTime().FixedStepCount()));
    }
    Routine Inner()
    {
        log.push_back("inner");
        co_await WaitFrame{};
        log.push_back("inner done");
    }
    Routine Outer()
    {
        co_await Inner();
        log.push_back("outer done");
    }
};

class RoutineTest : public ::testing::Test
{
protected:
    Engine engine;
    // Declared after engine because its initializer already uses the engine.
    Worker& worker = engine.GetScenes().CreateObject("W").AddComponent<Worker>();
};

TEST_F(RoutineTest, RoutinesShareStateAndStopTogetherByName)
{
    worker.StartRoutine("count", worker.Count("a", 100));
    worker.StartRoutine("count", worker.Count("b", 100));
    worker.StartRoutine("other", worker.Count("c", 2));
    EXPECT_EQ(worker.log, (std::vector<std::string>{"a1", "b2", "c3"})) << "each runs at once until it waits";
    EXPECT_EQ(worker.RoutineCount("count"), 2);

    // All three routines take one more turn, so shared goes from 3 to 6.
    engine.Frame(0.01f);
    EXPECT_EQ(worker.shared, 6);
    worker.StopRoutine("count");
    EXPECT_EQ(worker.RoutineCount("count"), 0);
    // Here c resumes from its second wait, leaves its loop without counting and ends.
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(worker.shared, 6) << "c ended after two turns";
    EXPECT_EQ(engine.GetScenes().GetRoutines().RunningCount(), 0);
}

TEST_F(RoutineTest, WaitsOnGameTimeRealTimeAndPhysicsSteps)
{
    engine.GetTime().SetTimeScale(0.5f);
    worker.StartRoutine("timed", worker.Timed());
    // 0.1 game seconds at half speed take 0.2 real seconds: frame 10 of 0.02 s.
    engine.RunFrames(10, 0.02f);
    ASSERT_EQ(worker.log.size(), 1u);
    engine.Frame(0.02f);
    ASSERT_EQ(worker.log.size(), 2u);
    EXPECT_EQ(worker.log[1], "game 11");
    // The real-time wait ignores the time scale: 0.05 s needs three frames of 0.02 s, from frame
    // 11 to 14.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(worker.log[2], "real 14");
    // Read before the frames run, since the wait must end at the first step after this count.
    const std::int64_t steps = engine.GetTime().FixedStepCount();
    engine.RunFrames(5, 0.02f);
    ASSERT_EQ(worker.log.size(), 4u);
    EXPECT_EQ(worker.log[3], "step " + std::to_string(steps + 1));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst)
{
    worker.StartRoutine("outer", worker.Outer());
    EXPECT_EQ(worker.log, (std::vector<std::string>{"inner"}));
    // A frame of zero length is enough, as WaitFrame counts frames and not time. The outer routine
    // goes on in the same frame in which the inner one ends.
    engine.Frame(0.0f);
    EXPECT_EQ(worker.log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutines)
{
    worker.StartRoutine("count", worker.Count("a", 100));
    worker.GetObject().SetActive(false);
    engine.RunFrames(3, 0.01f);
    EXPECT_EQ(worker.shared, 1);
    // An inactive object starts nothing, and 0 is returned in place of a routine's id.
    EXPECT_EQ(worker.StartRoutine("count", worker.Count("x", 1)), 0u);
}

// A routine's waits run on its own engine's clock, whichever engine was made last.
TEST_F(RoutineTest, EachEngineTimesItsOwnRoutines)
{
    Engine later;
    later.RunFrames(50, 0.1f); // five seconds ahead of the fixture's engine
    Worker& other = later.GetScenes().CreateObject("W").AddComponent<Worker>();
    worker.StartRoutine("timed", worker.Timed());
    other.StartRoutine("timed", other.Timed());
    // 0.125 s outlasts the game wait of 0.1 s, but the real-time wait begins only in this frame
    // and is still pending afterwards.
    engine.RunFrames(1, 0.125f);
    later.RunFrames(1, 0.125f);
    EXPECT_EQ(worker.log, (std::vector<std::string>{"begin 0", "game 1"}));
    EXPECT_EQ(other.log, (std::vector<std::string>{"begin 50", "game 51"}));
}

} // namespace
} // namespace fr
