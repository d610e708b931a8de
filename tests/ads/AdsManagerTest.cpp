/*
 * Checks what a caller sees who starts an ad with Show and then polls IsEnd and Result. A refused
 * Show ends at once with Failed, while a started one leaves IsEnd false and Result as it was until
 * the outcome arrives in a later frame. Options switch networks off or make them fail, so that
 * each test knows who answers. The frame before most Show calls lets the first loads arrive.
 */
#include "game/ads/AdsManager.h"

#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

using EnPlacementID = AdsManager::EnPlacementID;
using EnResult = AdsManager::EnResult;

TEST(AdsManagerContract, ABannerPlacementStartsNothing)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    world.Frames(1);
    // Not ended even before the first Show, so the true below comes from the refused request.
    EXPECT_FALSE(manager.IsEnd());
    EXPECT_FALSE(manager.Show(EnPlacementID::banner));
    EXPECT_TRUE(manager.IsEnd());
    EXPECT_EQ(manager.Result(), EnResult::Failed);
    EXPECT_FALSE(world.ads->IsShowAd());
}

TEST(AdsManagerContract, ADeclinedVideoEndsAtOnceWithFailed)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialCounter(true);
                       // With a period of 3 the first request is only 1 of 3, so the mediator
                       // declines it although the networks are loaded.
                       ads.SetMovieAdCount(3);
                   });
    AdsManager manager(world.engine);
    world.Frames(1);
    EXPECT_FALSE(manager.Show(EnPlacementID::video));
    EXPECT_TRUE(manager.IsEnd());
    EXPECT_EQ(manager.Result(), EnResult::Failed);
}

// One viewer's behaviour on one kind of ad, with the result the manager must give and the log line
// that must appear exactly once.
struct OutcomeCase
{
    const char* option;
    EnPlacementID placement;
    EnResult result;
    const char* line;
};

TEST(AdsManagerContract, AStartedAdEndsWithItsOutcome)
{
    // AdMob alone, so that each case shows AdMob's own contract.
    const OutcomeCase cases[] = {
        {"admob:player=finish", EnPlacementID::video, EnResult::Finished, "OnAdsClose : Finished"},
        {"admob:player=close", EnPlacementID::video, EnResult::Finished, "OnAdsClose : Finished"},
        {"admob:player=finish", EnPlacementID::rewardedVideo, EnResult::Finished, "OnAdsClose : Finished"},
        {"admob:player=close", EnPlacementID::rewardedVideo, EnResult::Skipped, "OnAdsClose : Skipped"},
    };
    for (const OutcomeCase& c : cases)
    {
        // One second is 8 frames of 0.125 s. After 2 frames even the viewer who closes halfway, at
        // 0.5 s, is still watching; after 10 frames, 1.25 s, both kinds of viewer are done.
        AdsWorld world(QuickStandIns(std::string(c.option) + ",length=1;applovin:off;platformads:off"));
        AdsManager manager(world.engine);
        world.Frames(1);
        ASSERT_TRUE(manager.Show(c.placement)) << c.option;
        world.Frames(2);
        EXPECT_FALSE(manager.IsEnd()) << c.option << ": the ad is still on screen";
        EXPECT_EQ(manager.Result(), EnResult::Failed) << c.option << ": unchanged until the outcome";
        world.Frames(8);
        EXPECT_TRUE(manager.IsEnd()) << c.option;
        EXPECT_EQ(manager.Result(), c.result) << c.option;
        EXPECT_EQ(world.log.Count(c.line), 1u) << c.option;
    }
}

TEST(AdsManagerContract, ALoadFailureWithNothingOnScreenEndsAWaitingCaller)
{
    AdsWorld world(QuickStandIns("admob:fail=1;applovin:off;platformads:off"));
    AdsManager manager(world.engine);
    // No Show is made in this test: the failed load alone turns IsEnd from false to true.
    EXPECT_FALSE(manager.IsEnd());
    world.Frames(1); // the interstitial's first load fails
    EXPECT_TRUE(manager.IsEnd());
    EXPECT_EQ(manager.Result(), EnResult::Failed);
    EXPECT_EQ(world.log.Count("OnAdsClose : Failed"), 1u);
}

TEST(AdsManagerContract, ALoadFailureDoesNotEndAnotherNetworksAd)
{
    // PlatformAds shows the video while AdMob's reload fails.
    AdsWorld world(QuickStandIns("admob:fill=0;applovin:off;platformads:length=10"));
    AdsManager manager(world.engine);
    world.Frames(1);
    ASSERT_TRUE(manager.Show(EnPlacementID::rewardedVideo));
    // 48 frames: past the reload, which comes 5 s after the failure in the first frame, but short
    // of the 10 s the ad lasts.
    world.Frames(static_cast<int>(6.0 / AdsWorld::FrameSeconds)); // the reload at 5 s fails
    EXPECT_FALSE(manager.IsEnd());
    // 40 more frames make 11 s since Show, so the ad has ended by itself.
    world.Frames(static_cast<int>(5.0 / AdsWorld::FrameSeconds));
    EXPECT_TRUE(manager.IsEnd());
    EXPECT_EQ(manager.Result(), EnResult::Finished);
}

TEST(AdsManagerContract, ANewShowOverwritesTheLastOutcome)
{
    AdsWorld world(QuickStandIns("all:player=skip"));
    AdsManager manager(world.engine);
    world.Frames(1);
    ASSERT_TRUE(manager.Show(EnPlacementID::rewardedVideo));
    world.Frames(2);
    ASSERT_EQ(manager.Result(), EnResult::Skipped);
    ASSERT_TRUE(manager.Show(EnPlacementID::video));
    EXPECT_FALSE(manager.IsEnd());
    EXPECT_EQ(manager.Result(), EnResult::Skipped) << "a started ad keeps the last result until its own";
    // The refusal writes Failed over the kept Skipped even though the ad started just before is
    // still running.
    EXPECT_FALSE(manager.Show(EnPlacementID::video)) << "one ad at a time";
    EXPECT_EQ(manager.Result(), EnResult::Failed);
}

TEST(AdsManagerContract, WithoutTheMediatorNothingStarts)
{
    // A bare engine instead of an AdsWorld, so there is no object "Ads" for the manager to find.
    Engine engine;
    engine.AddModule<GameContext>(engine, GameServices{});
    LogCapture log;
    AdsManager manager(engine);
    EXPECT_FALSE(manager.Show(EnPlacementID::video));
    EXPECT_TRUE(manager.IsEnd());
    // Unlike Show, a banner request returns true without a mediator.
    EXPECT_TRUE(manager.ShowBanner(AdPosition::Bottom, manager.AdMobBannerUnitId()));
    EXPECT_TRUE(log.Contains("no Ads mediator"));
}

TEST(AdsManagerContract, TheFacadeMayOutliveTheMediator)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    // From here on world.ads points into a destroyed object, so the test goes through the manager
    // only.
    world.engine.GetScenes().Destroy(world.ads->GetObject());
    world.Frames(1);
    EXPECT_FALSE(manager.Show(EnPlacementID::video)) << "no mediator to ask";
}

} // namespace
} // namespace fr::testing
