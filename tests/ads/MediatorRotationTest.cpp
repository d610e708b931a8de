/*
 * Checks which network the mediator asks for a full-screen ad, and when it asks none. The turn
 * starts at PlatformAds and goes on to AdMob and AppLovin; within one request a network without an
 * ad passes it to the next. Attempts shows from the log who was asked, OnScreen who served. The
 * later tests cover refused requests and the loading indicator.
 */
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

using Strings = std::vector<std::string>;

TEST(MediatorRotation, ThreeReadyNetworksTakeTurns)
{
    AdsWorld world;
    world.Frames(1); // every network has loaded
    Strings served;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(world.ads->ShowAd()) << "request " << i;
        served.push_back(world.OnScreen());
        world.Frames(3); // watched to the end and reported
        ASSERT_FALSE(world.ads->IsShowAd());
    }
    EXPECT_EQ(served, (Strings{"PlatformAds", "AdMob", "AppLovin", "PlatformAds"}));
    // Equal lists mean that each request was served by the first network asked.
    EXPECT_EQ(world.Attempts(), served);
}

TEST(MediatorRotation, OnlyAppLovinServesEveryRequest)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUsePlatformAds(false);
                       ads.SetUseAdMob(false);
                   });
    world.Frames(1);
    for (int i = 0; i < 3; ++i)
    {
        // Interstitial and rewarded requests alternate, and both kinds go through the same
        // rotation.
        ASSERT_TRUE(i % 2 == 0 ? world.ads->ShowAd() : world.ads->ShowAd_Reward());
        EXPECT_EQ(world.OnScreen(), "AppLovin");
        world.Frames(3);
    }
    EXPECT_EQ(world.Attempts(), (Strings{"AppLovin", "AppLovin", "AppLovin"}));
}

TEST(MediatorRotation, ANetworkWithoutAnAdIsLoggedAndTheNextOneTried)
{
    AdsWorld world(QuickStandIns("platformads:off"));
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd_Reward());
    EXPECT_EQ(world.OnScreen(), "AdMob");
    EXPECT_EQ(world.Attempts(), (Strings{"PlatformAds", "AdMob"}));
}

TEST(MediatorRotation, NoNetworkReadyStillRotates)
{
    AdsWorld world(QuickStandIns("all:off"));
    world.Frames(1);
    EXPECT_FALSE(world.ads->IsShowInterstitialAd());
    EXPECT_FALSE(world.ads->ShowAd());
    EXPECT_FALSE(world.ads->ShowAd());
    // Each request asks all three networks once. The second starts one place further on, at AdMob,
    // although nothing was served.
    EXPECT_EQ(world.Attempts(),
              (Strings{"PlatformAds", "AdMob", "AppLovin", "AdMob", "AppLovin", "PlatformAds"}));
}

TEST(MediatorRotation, FullScreenRequestsAreRefusedWhileOff)
{
    AdsWorld off(QuickStandIns(), [](Ads& ads) { ads.SetMovieAd(false); });
    off.Frames(1);
    EXPECT_FALSE(off.ads->ShowAd());
    EXPECT_FALSE(off.ads->ShowAd_Reward());
    EXPECT_FALSE(off.ads->AbsoluteShowAd());
    // The refusal comes before any network is asked, for AbsoluteShowAd too.
    EXPECT_TRUE(off.Attempts().empty());
}

TEST(MediatorRotation, FullScreenRequestsAreRefusedWhileAnAdRuns)
{
    // A manual viewer keeps the ad up until PressClose, however many frames run.
    AdsWorld busy(QuickStandIns("all:player=manual"));
    busy.Frames(1);
    ASSERT_TRUE(busy.ads->ShowAd());
    EXPECT_FALSE(busy.ads->ShowAd_Reward());
    EXPECT_FALSE(busy.ads->AbsoluteShowAd());
    busy.platform.GetScreen().PressClose();
    // The close reaches the mediator in this frame; only then is the next request accepted.
    busy.Frames(1);
    EXPECT_FALSE(busy.ads->IsShowAd());
    EXPECT_TRUE(busy.ads->ShowAd_Reward());
}

TEST(MediatorRotation, TheLoadingIndicatorLivesWhileTheAdRuns)
{
    AdsWorld world(QuickStandIns("all:player=manual"),
                   [](Ads& ads)
                   {
                       // The template is created apart from the live scenes, so the lookups below
                       // find only the indicator shown with the ad.
                       SceneObject& icon = ads.GetObject().GetManager().Templates().CreateObject("Loading");
                       ads.SetLoadIconTemplate(&icon);
                   });
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd());
    EXPECT_NE(world.engine.GetScenes().FindObject("Loading"), nullptr);
    world.platform.GetScreen().PressClose();
    world.Frames(1);
    EXPECT_EQ(world.engine.GetScenes().FindObject("Loading"), nullptr);
}

} // namespace
} // namespace fr::testing
