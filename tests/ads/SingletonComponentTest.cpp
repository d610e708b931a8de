/*
 * Checks that one Ads component serves an engine for its whole life. Scenes that each author their
 * own copy are loaded one after the other, and the first instance has to survive while the later
 * one removes itself. Ads::Instance is the way in throughout, and gives null until a component
 * exists.
 */
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

TEST(SingletonComponentLife, TheFirstMediatorStaysAcrossLoadsAndCopiesRemoveThemselves)
{
    Engine engine;
    engine.AddModule<GameContext>(engine, GameServices{});
    engine.AddModule<StandInAdPlatform>(QuickStandIns());
    SceneManager& scenes = engine.GetScenes();
    scenes.RegisterScene("Boot",
                         [](Scene& scene) { scene.CreateObject(Ads::c_ObjectName).AddComponent<Ads>(); });
    scenes.RegisterScene(
        "MainGame",
        [](Scene& scene)
        {
            scene.CreateObject(Ads::c_ObjectName).AddComponent<Ads>(); // the authored copy in the next scene
            scene.CreateObject("Title");
        });
    ASSERT_NE(scenes.LoadSceneNow("Boot"), nullptr);
    Ads* first = Ads::Instance(engine);
    ASSERT_NE(first, nullptr);

    scenes.LoadScene("MainGame");
    // LoadScene takes effect while frames run, unlike LoadSceneNow above, so the load and the
    // copy's removal are checked after two frames.
    engine.RunFrames(2, 0.125f);
    EXPECT_EQ(Ads::Instance(engine), first);
    EXPECT_EQ(scenes.FindObjectsOfType<Ads>().size(), 1u);
    EXPECT_NE(scenes.FindObject("Title"), nullptr);
    EXPECT_TRUE(first->IsShowInterstitialAd()) << "the survivor still serves";
}

TEST(SingletonComponentLife, NoInstanceWithoutOneInTheScenes)
{
    Engine engine;
    engine.AddModule<GameContext>(engine, GameServices{});
    EXPECT_EQ(Ads::Instance(engine), nullptr);
    // Capturing starts before the component is created so that the message logged on its creation
    // is caught.
    LogCapture log;
    Ads& ads = engine.GetScenes().CreateObject(Ads::c_ObjectName).AddComponent<Ads>();
    EXPECT_EQ(Ads::Instance(engine), &ads);
    EXPECT_TRUE(log.Contains("no ad networks are installed"));
    EXPECT_FALSE(ads.ShowAd());
    EXPECT_FALSE(ads.ShowAd_Reward());
}

} // namespace
} // namespace fr::testing
