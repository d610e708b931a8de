/*
 * Checks how objects, components and modules are looked up, how templates are copied, and how a
 * parent affects its children's placement and activity. Each test gets a fresh engine and works
 * through its scene manager. Marker shows what a copy carried over, since it holds a value, a
 * reference to another object and a count of its creation hook. Searches skip inactive objects
 * unless asked for them, and a component marked for destruction leaves the lookups before it is
 * removed at the end of the frame.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

struct Marker : Component
{
    int value = 0;
    SceneObject* partner = nullptr;
    int created = 0;
    void OnCreate() override { ++created; }
    // On entry partner still points into the original tree; the map exchanges it for the matching
    // object of the copy.
    void OnCloned(const CloneMap& map) override { partner = map.Remap(partner); }
};

struct Other : Component
{
};

// Adds nothing to Marker; it is there so that a lookup for the base can be answered by a derived
// component.
struct Special : Marker
{
};

struct Counter : EngineModule
{
};

struct Later : EngineModule
{
};

class SceneQueryTest : public ::testing::Test
{
protected:
    Engine engine;
    // Must follow engine, which it refers to.
    SceneManager& scenes = engine.GetScenes();
};

TEST_F(SceneQueryTest, FindByNameTagAndTypeWithInactiveObjects)
{
    SceneObject& root = scenes.CreateObject("Root");
    // Hidden comes before Shown and holds value 1 against Deep's 2, so the value found tells
    // whether the inactive branch was searched.
    SceneObject& hidden = root.CreateChild("Hidden");
    hidden.SetTag("Coin");
    hidden.AddComponent<Marker>().value = 1;
    hidden.SetActive(false);
    SceneObject& shown = root.CreateChild("Shown");
    shown.SetTag("Coin");
    shown.CreateChild("Deep").AddComponent<Marker>().value = 2;

    EXPECT_EQ(scenes.FindObject("Hidden"), nullptr);
    EXPECT_EQ(scenes.FindObject("Hidden", true), &hidden);
    EXPECT_EQ(scenes.FindObject("Deep")->GetName(), "Deep");
    EXPECT_EQ(scenes.FindObjectsWithTag("Coin"), std::vector<SceneObject*>{&shown});

    EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->value, 1);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(scenes.FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), nullptr);
    // A slash in the path steps down one level, from Shown to its child Deep.
    EXPECT_EQ(root.FindChild("Shown/Deep"), scenes.FindObject("Deep"));
    // The search upwards starts at the object itself: the marker found is Deep's own, as neither
    // Shown nor Root has one.
    EXPECT_EQ(scenes.FindObject("Deep")->GetComponentInParent<Marker>()->value, 2);
}

// Lookups are remembered, so each change of the components must show in the next answer:
// an absent type that is added, a base found through a derived one, one marked for destruction,
// one removed at the end of the frame, and modules added after a lookup.
TEST_F(SceneQueryTest, RememberedLookupsFollowEveryChangeOfTheComponents)
{
    SceneObject& object = scenes.CreateObject("Car");
    // Asked before anything is added, so that a remembered "none" has to give way once a component
    // arrives.
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<Special>(), nullptr);
    Other& other = object.AddComponent<Other>();
    EXPECT_EQ(object.GetComponent<Other>(), &other);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);

    Special& special = object.AddComponent<Special>();
    EXPECT_EQ(object.GetComponent<Marker>(), &special);
    EXPECT_EQ(object.GetComponent<Special>(), &special);
    // Both components match the common base, and the one added first is returned.
    EXPECT_EQ(object.GetComponent<Component>(), &other);

    // Marked: gone from lookups at once, though it lives until the frame ends.
    scenes.Destroy(special);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    // Added while the marked Special is still alive, so the lookup has to pass over the old one
    // and find this.
    Marker& plain = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &plain);
    engine.Frame(0.02f);
    EXPECT_EQ(object.GetComponent<Special>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), &plain);
    EXPECT_EQ(object.GetComponents<Marker>(), std::vector<Marker*>{&plain});

    scenes.Destroy(other);
    engine.Frame(0.02f);
    EXPECT_EQ(object.GetComponent<Other>(), nullptr);
    // With Other gone, the base lookup moves on to the remaining component.
    EXPECT_EQ(object.GetComponent<Component>(), &plain);

    EXPECT_EQ(engine.GetModule<Counter>(), nullptr);
    Counter& counter = engine.AddModule<Counter>();
    EXPECT_EQ(engine.GetModule<Counter>(), &counter);
    // A miss is remembered for modules too, and adding Later must replace it.
    EXPECT_EQ(engine.GetModule<Later>(), nullptr);
    Later& later = engine.AddModule<Later>();
    EXPECT_EQ(engine.GetModule<Later>(), &later);
}

TEST_F(SceneQueryTest, TemplateCopiesAreIndependent)
{
    SceneObject& original = scenes.Templates().CreateObject("Coin");
    original.SetTag("Collectables");
    original.GetNode().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Marker& marker = original.AddComponent<Marker>();
    marker.value = 7;
    SceneObject& spin = original.CreateChild("Spin");
    // Points at the template's own child, so a copy that was not remapped would show up below.
    marker.partner = &spin;
    EXPECT_EQ(marker.created, 0) << "templates never run hooks";

    SceneObject& parent = scenes.CreateObject("Parent");
    parent.GetNode().SetPosition({10.0f, 0.0f, 0.0f});
    // The copy keeps its local position under the parent, so its world x is 10 + 1 = 11.
    SceneObject& a = scenes.Instantiate(original, &parent);
    SceneObject& b = scenes.Instantiate(original);

    Marker* ma = a.GetComponent<Marker>();
    Marker* mb = b.GetComponent<Marker>();
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(ma->created, 1);
    EXPECT_EQ(ma->value, 7);
    EXPECT_EQ(ma->partner, a.FindChild("Spin")) << "references inside the tree point into the copy";
    EXPECT_EQ(a.GetTag(), "Collectables");
    EXPECT_EQ(a.GetNode().GetLocalPosition(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(a.GetNode().GetPosition(), Vec3(11.0f, 2.0f, 3.0f));

    // Changes one copy; the other copy and the template must keep their value and their child's
    // name.
    ma->value = 99;
    a.FindChild("Spin")->SetName("Changed");
    EXPECT_EQ(mb->value, 7);
    EXPECT_EQ(marker.value, 7);
    EXPECT_NE(b.FindChild("Spin"), nullptr);
    EXPECT_NE(original.FindChild("Spin"), nullptr);
}

TEST_F(SceneQueryTest, ATemplateMadeOnDemandIsBuiltOnceBeforeItsFirstCopy)
{
    int builds = 0;
    // Counts its runs by reference, so it must not be called after this test has returned.
    const auto build = [&builds](SceneObject& root)
    {
        ++builds;
        root.AddComponent<Marker>().value = 5;
        root.CreateChild("Spin");
    };
    SceneObject& copied = scenes.CreateTemplate("Copied", build);
    SceneObject& prepared = scenes.CreateTemplate("Prepared", build);
    scenes.CreateTemplate("Unused", build);
    EXPECT_EQ(builds, 0) << "nothing is built until it is needed";
    EXPECT_EQ(copied.FindChild("Spin"), nullptr);

    // The first copy triggers the build and the second reuses its result, so builds stays at 1.
    SceneObject& first = scenes.Instantiate(copied);
    SceneObject& second = scenes.Instantiate(copied, {1.0f, 0.0f, 0.0f}, QuatIdentity);
    EXPECT_EQ(builds, 1);
    for (SceneObject* copy : {&first, &second})
    {
        ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
        EXPECT_EQ(copy->GetComponent<Marker>()->value, 5);
        EXPECT_EQ(copy->GetComponent<Marker>()->created, 1);
        EXPECT_NE(copy->FindChild("Spin"), nullptr);
    }
    EXPECT_EQ(copied.GetComponent<Marker>()->created, 0) << "the template itself runs no hooks";

    // Preparing builds the template without copying it, and a second call does nothing: builds
    // goes from 1 to 2.
    scenes.PrepareTemplate(prepared);
    scenes.PrepareTemplate(prepared);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(prepared.FindChild("Spin"), nullptr);
    // A part of a template waits for the first copy of the tree that holds it.
    SceneObject& card = scenes.Templates().CreateObject("Card");
    SceneObject& picture = card.CreateChild("Picture");
    scenes.BuildOnFirstCopy(picture, build);
    EXPECT_EQ(builds, 2);
    // Copying the card builds its Picture child first, so the copy already contains Spin.
    SceneObject& shown = scenes.Instantiate(card);
    EXPECT_EQ(builds, 3);
    ASSERT_NE(shown.FindChild("Picture"), nullptr);
    EXPECT_NE(shown.FindChild("Picture")->FindChild("Spin"), nullptr);
    EXPECT_EQ(shown.FindChild("Picture")->GetComponent<Marker>()->created, 1);
    // An ordinary object is left as it is.
    SceneObject& plain = scenes.CreateObject("Plain");
    scenes.PrepareTemplate(plain);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(plain.GetComponent<Marker>(), nullptr);
}

TEST_F(SceneQueryTest, ReparentingKeepsWorldOrLocalPlacement)
{
    SceneObject& a = scenes.CreateObject("A");
    SceneObject& b = scenes.CreateObject("B");
    a.GetNode().SetPosition({5.0f, 0.0f, 0.0f});
    a.GetNode().SetEulerAngles({0.0f, 90.0f, 0.0f});
    b.GetNode().SetPosition({0.0f, 0.0f, 1.0f});

    // With true the world position is kept: b stays at (0, 0, 1) although its new parent stands at
    // x = 5 and is turned.
    b.SetParent(&a, true);
    EXPECT_NEAR(glm::distance(b.GetNode().GetPosition(), Vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
    // Detaching with the world position kept makes (0, 0, 1) b's local position again, which the
    // next call then reads relative to a.
    b.SetParent(nullptr, true);
    b.SetParent(&a, false);
    // Local (0,0,1) under a parent turned right by 90 degrees lands at +X of the parent.
    EXPECT_NEAR(glm::distance(b.GetNode().GetPosition(), Vec3(6.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(a.GetChildCount(), 1);

    // Only the parent is moved after this, so a new stamp on b has to come from a.
    const std::uint64_t stamp = b.GetNode().GetChangeStamp();
    a.GetNode().SetPosition({0.0f, 3.0f, 0.0f});
    EXPECT_NE(b.GetNode().GetChangeStamp(), stamp) << "moving a parent moves its children";
}

TEST_F(SceneQueryTest, DeactivatedParentHidesChildrenFromQueries)
{
    SceneObject& parent = scenes.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    child.AddComponent<Marker>();
    // The child's own setting is not touched; it becomes inactive through its parent.
    parent.SetActive(false);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(true), nullptr);
}

} // namespace
} // namespace fr
