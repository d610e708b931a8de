#include "AdsFixture.h"
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

// What the stand-in screen shows: one "network@position" per visible strip.
std::vector<std::string> Strips(AdsWorld& world)
{
    std::vector<std::string> strips;
    for (const StandInScreen::Banner& banner : world.platform.GetScreen().GetVisibleBanners())
    {
        strips.push_back(banner.network + "@" + std::to_string(static_cast<int>(banner.position)));
    }
    return strips;
}

// Builds the text for one expected strip. The format has to match the one in Strips, since the
// tests compare the two as plain strings.
std::string At(const char* network, AdPosition position)
{
    return std::string(network) + "@" + std::to_string(static_cast<int>(position));
}

using Strings = std::vector<std::string>;

class AdsBanner : public ::testing::TestWithParam<AdPosition>
{
};

TEST_P(AdsBanner, AdMobsViewAppearsOnceLoaded)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    manager.ShowBanner(GetParam(), manager.AdMobBannerUnitId());
    EXPECT_EQ(Strips(world), Strings{}) << "nothing before AdMob answers";
    world.Frames(1);
    EXPECT_EQ(Strips(world), Strings{At("AdMob", GetParam())});
    manager.HideBanner(GetParam());
    EXPECT_EQ(Strips(world), Strings{});
    // No frame runs between this call and the check, so a new load could not have answered yet.
    // The strip can be back at once only if the loaded view was kept.
    manager.ShowBanner(GetParam(), manager.AdMobBannerUnitId());
    EXPECT_EQ(Strips(world), Strings{At("AdMob", GetParam())}) << "the same view again";
}

TEST_P(AdsBanner, AViewHiddenBeforeItLoadedHidesItself)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    manager.ShowBanner(GetParam(), manager.AdMobBannerUnitId());
    // The load is still under way here. Its answer arrives in the frames below and must not bring
    // the strip up.
    manager.HideBanner(GetParam());
    world.Frames(2);
    EXPECT_EQ(Strips(world), Strings{});
}

TEST_P(AdsBanner, AppLovinTakesOverAtTheBottomWhenAdMobFails)
{
    AdsWorld world(QuickStandIns("admob:fill=0"));
    AdsManager manager(world.engine);
    manager.ShowBanner(GetParam(), manager.AdMobBannerUnitId());
    world.Frames(1);
    // The expected position is fixed, so in the run for Top the strip still appears at the bottom.
    EXPECT_EQ(Strips(world), Strings{At("AppLovin", AdPosition::Bottom)});
    manager.HideBanner(GetParam());
    EXPECT_EQ(Strips(world), Strings{});
    manager.ShowBanner(GetParam(), manager.AdMobBannerUnitId());
    EXPECT_EQ(Strips(world), Strings{At("AppLovin", AdPosition::Bottom)})
        << "the failed view is not loaded again";
    EXPECT_EQ(world.platform.GetAdMobLoads().GetRequests().size(), 3u); // interstitial, rewarded, one banner
}

INSTANTIATE_TEST_SUITE_P(Positions, AdsBanner, ::testing::Values(AdPosition::Bottom, AdPosition::Top));

TEST(AdsBannerPositions, TwoPositionsHaveTwoViewsAndShareTheWish)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    manager.ShowBanner(AdPosition::Top, manager.AdMobBannerUnitId());
    manager.ShowBanner(AdPosition::Bottom, manager.AdMobBannerUnitId());
    world.Frames(1);
    // The comparison depends on order: Top was asked for first and is listed first. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Strips(world), (Strings{At("AdMob", AdPosition::Top), At("AdMob", AdPosition::Bottom)}));
    manager.HideBanner(AdPosition::Top);
    EXPECT_EQ(Strips(world), Strings{At("AdMob", AdPosition::Bottom)}) << "the other view stays as it was";
}

TEST(AdsBannerPositions, HidingOnePositionMakesALaterLoadHideItself)
{
    AdsWorld world;
    AdsManager manager(world.engine);
    manager.ShowBanner(AdPosition::Top, manager.AdMobBannerUnitId());
    world.Frames(1);
    manager.ShowBanner(AdPosition::Bottom, manager.AdMobBannerUnitId()); // still loading
    // Top is already up and Bottom is not, so this hides one view and also withdraws the wish that
    // Bottom's answer meets in the next frame.
    manager.HideBanner(AdPosition::Top);
    world.Frames(1);
    EXPECT_EQ(Strips(world), Strings{}) << "no position is wanted any more";
}

TEST(AdsBannerPositions, TheMediatorsOwnBannerIsReported)
{
    AdsWorld world(QuickStandIns("admob:banner=168"),
                   [](Ads& ads)
                   {
                       // These run before the object goes live, so the banner is requested without
                       // any ShowBanner call.
                       ads.SetBannerAd(true);
                       ads.SetBannerPosition(AdPosition::Top);
                   });
    EXPECT_FALSE(world.ads->IsBanner());
    world.Frames(1);
    EXPECT_TRUE(world.ads->IsBanner());
    EXPECT_FLOAT_EQ(world.ads->GetBannerHeight(), 168.0f);
    EXPECT_EQ(world.ads->GetBannerPosition(), AdPosition::Top);
    EXPECT_EQ(Strips(world), Strings{At("AdMob", AdPosition::Top)});
}

} // namespace
} // namespace fr::testing
