/*
 * Drives a real engine frame by frame and checks when component hooks run, when objects die and
 * when scenes change. Most tests attach a Recorder, act on objects or the scene manager, run
 * frames and compare the journal with the exact sequence expected. Frame takes the elapsed
 * seconds: 0.02 is enough for one fixed step, while 0 runs a frame without any. Destruction and
 * queued scene loads take effect during a frame, so the tests check state on both sides of it.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

using Journal = std::vector<std::string>;

// Writes every hook it receives into a shared journal as "<label> <hook>".
class Recorder : public Component
{
public:
    // The journal is borrowed, not owned, and must outlive the component because OnDestroy still
    // writes to it.
    Recorder(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override
    {
        // Noted before the callback runs, so whatever the callback causes appears after this
        // update in the journal.
        Note("update");
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* hook) { m_journal->push_back(m_label + " " + hook); }

    Journal* m_journal;
    std::string m_label;
};

class LifecycleTest : public ::testing::Test
{
protected:
    Journal journal; // outlives the engine, whose teardown still runs hooks
    Engine engine;
    // Must stay below engine, since members are initialised in the order they are declared.
    SceneManager& scenes = engine.GetScenes();
};

TEST_F(LifecycleTest, HooksRunInTheirDocumentedOrder)
{
    SceneObject& object = scenes.CreateObject("A");
    object.AddComponent<Recorder>(&journal, "A");
    // Both hooks have already run when AddComponent returns on an active object; OnStart waits for
    // the next frame.
    EXPECT_EQ(journal, (Journal{"A create", "A enable"}));

    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"A create", "A enable", "A start", "A fixed", "A update"}));

    journal.clear();
    scenes.Destroy(object);
    // Destroy only marks the object. The next frame still updates it once, then disables and
    // destroys it.
    EXPECT_TRUE(journal.empty());
    engine.Frame(0.0f);
    EXPECT_EQ(journal, (Journal{"A update", "A disable", "A destroy"}));
}

TEST_F(LifecycleTest, ObjectsMadeAndDestroyedInsideHooks)
{
    SceneObject& spawner = scenes.CreateObject("Spawner");
    Recorder& recorder = spawner.AddComponent<Recorder>(&journal, "S");
    SceneObject* spawned = nullptr;
    recorder.onUpdate = [&](Recorder& self)
    {
        // The first frame takes this branch and makes the child; the second finds the pointer set
        // and destroys it.
        if (spawned == nullptr)
        {
            spawned = &scenes.CreateObject("Child");
            spawned->AddComponent<Recorder>(&journal, "C");
        }
        else
        {
            scenes.Destroy(*spawned);
            self.onUpdate = nullptr;
        }
    };
    engine.Frame(0.0f);
    // The new component starts within the frame that made it, before it is drawn; its first
    // frame hook comes in the next frame.
    EXPECT_EQ(journal,
              (Journal{"S create", "S enable", "S start", "S update", "C create", "C enable", "C start"}));

    journal.clear();
    engine.Frame(0.0f);
    // Destroyed at the end of this frame.
    EXPECT_EQ(journal, (Journal{"S update", "C update", "C disable", "C destroy"}));
    EXPECT_EQ(scenes.FindObject("Child"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation)
{
    SceneObject& parent = scenes.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(&journal, "C");
    engine.Frame(0.02f);
    // Even OnCreate is held back while a parent is inactive, although the child's own flag stays
    // on.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());

    parent.SetActive(true);
    // Activating the parent runs the waiting hooks at once, without a frame; OnStart still needs
    // one.
    EXPECT_EQ(journal, (Journal{"C create", "C enable"}));
    engine.Frame(0.0f);
    EXPECT_EQ(journal, (Journal{"C create", "C enable", "C start", "C update"}));

    journal.clear();
    parent.SetActive(false);
    engine.Frame(0.02f);
    parent.SetActive(true);
    // Creation and start happen once in a component's life, so switching off and on again repeats
    // only disable and enable. The 0.02 frame in between leaves no trace.
    EXPECT_EQ(journal, (Journal{"C disable", "C enable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks)
{
    SceneObject& object = scenes.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(&journal, "A");
    recorder.SetIsEnabled(false);
    engine.Frame(0.02f);
    // The missing start is the point here: a component disabled before its first frame has not
    // started yet.
    EXPECT_EQ(journal, (Journal{"A create", "A enable", "A disable"}));
    recorder.SetIsEnabled(true);
    engine.Frame(0.0f);
    EXPECT_EQ(journal.back(), "A update");
}

// A component created but switched off before its first frame starts only once it is switched
// back on, however many quiet frames pass in between.
TEST_F(LifecycleTest, ComponentSwitchedOffBeforeItsFirstFrameStartsWhenSwitchedOn)
{
    struct Case
    {
        const char* name;
        // The flag gives the state to set, so one function switches both off and on, either
        // through the component or through its object.
        std::function<void(SceneObject&, Recorder&, bool)> switchOn;
    };
    const Case cases[] = {
        {"component",
         [](SceneObject&, Recorder& recorder, bool isOn)
         {
             recorder.SetIsEnabled(isOn);
         }},
        {"object",
         [](SceneObject& object, Recorder&, bool isOn)
         {
             object.SetActive(isOn);
         }},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Both cases share one engine and journal, so the hooks left by the previous case's
        // teardown are dropped here.
        journal.clear();
        SceneObject& object = scenes.CreateObject(testCase.name);
        Recorder& recorder = object.AddComponent<Recorder>(&journal, "A");
        testCase.switchOn(object, recorder, false);
        engine.RunFrames(5, 0.02f);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "A start"), 0);

        testCase.switchOn(object, recorder, true);
        engine.RunFrames(3, 0.02f);
        // Three frames pass after switching on, so a count of exactly 1 also shows that the start
        // is not repeated.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "A start"), 1);
        scenes.Destroy(object);
        // Destruction needs a frame to complete; without it the old recorder would still write
        // into the next case's journal.
        engine.Frame(0.0f);
    }
}

TEST_F(LifecycleTest, HooksReachOverridesWhereverTheyAreDeclared)
{
    struct Base : Component
    {
        int updates = 0;
        void OnUpdate() override { ++updates; }
    };
    // Declares nothing itself, so its updates count only if the engine finds the override
    // inherited from Base.
    struct Derived : Base
    {
    };
    class Hidden : public Component
    {
    public:
        int steps = 0;

    private:
        // Private on purpose: access is checked against the type a call is made through, so a
        // virtual call through Component still arrives here.
        void OnFixedUpdate() override { ++steps; }
    };
    SceneObject& object = scenes.CreateObject("A");
    Derived& derived = object.AddComponent<Derived>();
    Hidden& hidden = object.AddComponent<Hidden>();
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(derived.updates, 2);
    EXPECT_EQ(hidden.steps, 2);
}

TEST_F(LifecycleTest, DestroyedObjectStaysAliveUntilTheEndOfTheFrame)
{
    SceneObject& object = scenes.CreateObject("Doomed");
    object.SetTag("Enemy");
    Ref<SceneObject> ref(object);
    scenes.Destroy(object);
    EXPECT_TRUE(object.IsDestroyPending());
    // A Ref keeps resolving while destruction is pending and turns false once the frame has
    // removed the object.
    EXPECT_EQ(ref.Get(), &object);
    EXPECT_EQ(object.GetName(), "Doomed");
    engine.Frame(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scenes.FindObject("Doomed", true), nullptr);
}

TEST_F(LifecycleTest, SceneBuildersCreateAfterEverythingIsSet)
{
    // Three values tell the outcomes apart: -1 means OnCreate has not run, 0 that it ran before
    // the builder set the field, and 42 that it ran afterwards.
    int seenSetting = -1;
    struct Reads : Component
    {
        int setting = 0;
        int* seen = nullptr;
        void OnCreate() override { *seen = setting; }
    };
    scenes.RegisterScene("Level",
                         [&](Scene& scene)
                         {
                             Reads& reads = scene.CreateObject("R").AddComponent<Reads>();
                             // Set after AddComponent has returned, so this works only because
                             // OnCreate is held back until the builder is done. Run any earlier,
                             // it would write through a null pointer.
                             reads.seen = &seenSetting;
                             reads.setting = 42;
                         });
    scenes.LoadScene("Level");
    // LoadScene only queues the load; the builder runs in the next frame.
    EXPECT_EQ(seenSetting, -1);
    engine.Frame(0.0f);
    EXPECT_EQ(seenSetting, 42);
    EXPECT_TRUE(scenes.IsSceneLoaded("Level"));
}

TEST_F(LifecycleTest, ScenesLoadInPlaceOnTopAndUnload)
{
    scenes.RegisterScene("Main", [](Scene& scene) { scene.CreateObject("MainThing"); });
    scenes.RegisterScene("Overlay", [](Scene& scene) { scene.CreateObject("OverlayThing"); });
    // Loads without waiting for a frame, so Main is in place before the next object is made.
    scenes.LoadSceneNow("Main");
    SceneObject& kept = scenes.CreateObject("Kept");
    // Exempts the object from the replacing load further down, which removes MainThing.
    scenes.DontDestroyOnLoad(kept);

    scenes.LoadScene("Overlay", SceneManager::EnLoadMode::Additive);
    engine.Frame(0.0f);
    EXPECT_NE(scenes.FindObject("MainThing"), nullptr);
    EXPECT_NE(scenes.FindObject("OverlayThing"), nullptr);

    scenes.UnloadScene("Overlay");
    engine.Frame(0.0f);
    EXPECT_EQ(scenes.FindObject("OverlayThing"), nullptr);
    EXPECT_NE(scenes.FindObject("MainThing"), nullptr);

    // Without a mode, the load replaces what is there, unlike the additive one above.
    scenes.LoadScene("Overlay");
    engine.Frame(0.0f);
    EXPECT_EQ(scenes.FindObject("MainThing"), nullptr);
    EXPECT_NE(scenes.FindObject("OverlayThing"), nullptr);
    EXPECT_NE(scenes.FindObject("Kept"), nullptr);
}

} // namespace
} // namespace fr
