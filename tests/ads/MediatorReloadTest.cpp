#include "AdsFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

constexpr const char* ReloadRoutine = "RequestGoogleAdsLoad";

// Runs frames and notes when AdMob was asked for an ad and when a failure was reported.
struct ReloadJournal
{
    std::vector<double> loads; // after the two loads at start
    std::vector<std::string> kinds;
    std::vector<double> failures;

    void Run(AdsWorld& world, int frames)
    {
        std::size_t seen = world.platform.GetAdMobLoads().GetRequests().size();
        for (int i = 0; i < frames; ++i)
        {
            world.Frames(1);
            const auto& requests = world.platform.GetAdMobLoads().GetRequests();
            for (; seen < requests.size(); ++seen)
            {
                loads.push_back(world.Now());
                kinds.push_back(requests[seen]);
            }
        }
    }
};

TEST(MediatorReload, FailedLoadsReloadAfterAGrowingDelay)
{
    AdsWorld world(QuickStandIns("admob:fill=0;applovin:off;platformads:off"));
    ReloadJournal journal;
    Reports reports(*world.ads);
    world.ads->userCallBack_InterstitialAdsClose.Add([&](Ads::EnShowResult)
                                                     { journal.failures.push_back(world.Now()); });
    ASSERT_EQ(world.platform.GetAdMobLoads().GetRequests().size(), 2u); // interstitial and rewarded video
    journal.Run(world, static_cast<int>(130.0 / AdsWorld::FrameSeconds));

    // Each reload waits, from the failure before it, the next delay of the table.
    const std::vector<double> expected = {5.0, 10.0, 15.0, 30.0, 60.0};
    ASSERT_GE(journal.loads.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        double lastFailure = -1.0;
        for (double failure : journal.failures)
        {
            if (failure <= journal.loads[i])
            {
                lastFailure = failure;
            }
        }
        EXPECT_NEAR(journal.loads[i] - lastFailure, expected[i], 1e-6) << "reload " << i + 1;
        EXPECT_EQ(journal.kinds[i], "interstitial") << "the last request was an interstitial";
    }
    for (Ads::EnShowResult result : reports.interstitial)
    {
        EXPECT_EQ(result, Ads::EnShowResult::Failed);
    }
}

TEST(MediatorReload, TwoQuickFailuresGiveOneReload)
{
    // Both loads at start fail in the same frame; everything after fills.
    AdsWorld world(QuickStandIns("admob:fail=2;applovin:off;platformads:off"));
    world.Frames(1);
    EXPECT_EQ(world.ads->RoutineCount(ReloadRoutine), 2);
    const std::size_t before = world.platform.GetAdMobLoads().GetRequests().size();
    world.Frames(static_cast<int>(5.0 / AdsWorld::FrameSeconds));
    EXPECT_EQ(world.platform.GetAdMobLoads().GetRequests().size(), before + 1);
    EXPECT_EQ(world.ads->RoutineCount(ReloadRoutine), 0);
    world.Frames(static_cast<int>(30.0 / AdsWorld::FrameSeconds));
    EXPECT_EQ(world.platform.GetAdMobLoads().GetRequests().size(), before + 1);
    EXPECT_TRUE(world.ads->IsShowInterstitialAd());
}

TEST(MediatorReload, TheReloadFollowsTheLastRequestsKind)
{
    // AdMob's interstitial fails at start; a rewarded video is asked for before the reload fires.
    AdsWorld world(QuickStandIns("admob:fill=0;applovin:off"));
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd_Reward());
    EXPECT_EQ(world.OnScreen(), "PlatformAds");
    world.Frames(3);
    const auto& requests = world.platform.GetAdMobLoads().GetRequests();
    const std::size_t before = requests.size();
    world.Frames(static_cast<int>(5.0 / AdsWorld::FrameSeconds));
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back(), "rewarded video");
}

} // namespace
} // namespace fr::testing
