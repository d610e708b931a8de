#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

using Result = Ads::EnShowResult;
using Results = std::vector<Result>;

// Passed as configure, so it runs before the mediator goes live and AppLovin is the only network
// left in the rotation.
void OnlyAppLovin(Ads& ads)
{
    ads.SetUsePlatformAds(false);
    ads.SetUseAdMob(false);
}

// The texts sent during one showing and the outcomes they must produce. An empty reported list
// means that the ad is still running afterwards.
struct EventCase
{
    const char* name;
    bool isRewarded;
    std::vector<const char*> events;
    Results reported;
};

// The texts arrive as the network sends them; the viewer at the stand-in does nothing.
TEST(MediatorAppLovin, EventSequencesDecideTheOutcome)
{
    // The mediator looks for a word inside the text, so "AD_HIDDEN_EVENT" counts as HIDDEN. A
    // rewarded video hidden without a reward text before it is Failed, but a plain interstitial
    // needs only HIDDEN to be Finished.
    const EventCase cases[] = {
        {"reward then hidden", true, {"REWARDAPPROVED", "HIDDEN"}, {Result::Finished}},
        {"declined then hidden", true, {"USERDECLINED", "HIDDEN"}, {Result::Skipped}},
        {"hidden alone", true, {"HIDDEN"}, {Result::Failed}},
        {"texts in longer messages", true, {"event:REWARDAPPROVED:1", "AD_HIDDEN_EVENT"}, {Result::Finished}},
        {"other texts are ignored", true, {"DISPLAYED", "VIDEOBEGAN", "CLICKED"}, {}},
        {"plain interstitial", false, {"DISPLAYED", "HIDDEN"}, {Result::Finished}},
        {"load failure ends nothing while on screen", true, {"LOADFAILED"}, {}},
    };
    for (const EventCase& c : cases)
    {
        AdsWorld world(QuickStandIns("applovin:player=manual"), OnlyAppLovin);
        Reports reports(*world.ads);
        world.Frames(1);
        ASSERT_TRUE(c.isRewarded ? world.ads->ShowAd_Reward() : world.ads->ShowAd()) << c.name;
        world.Frames(1); // the network's own "DISPLAYED"
        for (const char* event : c.events)
        {
            world.ads->onAppLovinEventReceived(event);
        }
        // The whole list is compared, so an outcome reported twice fails as well. The other kind's
        // list must stay empty.
        EXPECT_EQ(c.isRewarded ? reports.rewarded : reports.interstitial, c.reported) << c.name;
        EXPECT_EQ(c.isRewarded ? reports.interstitial : reports.rewarded, Results{}) << c.name;
        EXPECT_EQ(world.ads->IsShowAd(), c.reported.empty()) << c.name;
    }
}

TEST(MediatorAppLovin, AShowingClosedEarlyIsNotRewardedByThePreviousOne)
{
    AdsWorld world(QuickStandIns("applovin:player=manual"), OnlyAppLovin);
    Reports reports(*world.ads);
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd_Reward());
    world.ads->onAppLovinEventReceived("REWARDAPPROVED");
    world.ads->onAppLovinEventReceived("HIDDEN");
    world.Frames(1); // preloaded again after HIDDEN
    ASSERT_TRUE(world.ads->IsShowRewardAd());
    world.platform.GetScreen().PressClose(); // the first placeholder goes; its own events follow
    world.Frames(2);
    // Drops the first showing's Finished and whatever its late events added, so that only the
    // second showing is judged.
    reports.rewarded.clear();
    ASSERT_TRUE(world.ads->ShowAd_Reward());
    // No reward text came in this showing. A reward remembered from the first one would make this
    // Finished.
    world.ads->onAppLovinEventReceived("HIDDEN");
    EXPECT_EQ(reports.rewarded, Results{Result::Failed});
}

TEST(MediatorAppLovin, ALoadFailureWithNothingOnScreenReportsFailed)
{
    AdsWorld world(QuickStandIns(), OnlyAppLovin);
    Reports reports(*world.ads);
    world.Frames(1);
    // No ad was asked for, yet the failure is reported, and to the interstitial's subscribers. The
    // same text during a showing reports nothing.
    world.ads->onAppLovinEventReceived("LOADFAILED");
    EXPECT_EQ(reports.interstitial, Results{Result::Failed});
}

// A viewer's behaviour, in the option's own wording, and the single outcome expected from it.
struct ViewerCase
{
    const char* player;
    bool isRewarded;
    Result reported;
};

// End to end: the stand-in sends its texts from its own thread to the object "Ads".
TEST(MediatorAppLovin, TheStandInsViewerDecidesTheOutcome)
{
    // Closing early costs a rewarded video its reward and gives Failed, while a plain interstitial
    // closed early is still Finished.
    const ViewerCase cases[] = {
        {"finish", true, Result::Finished}, {"skip", true, Result::Skipped},
        {"close", true, Result::Failed},    {"finish", false, Result::Finished},
        {"close", false, Result::Finished},
    };
    for (const ViewerCase& c : cases)
    {
        AdsWorld world(QuickStandIns(std::string("applovin:length=1,player=") + c.player), OnlyAppLovin);
        Reports reports(*world.ads);
        world.Frames(1);
        ASSERT_TRUE(c.isRewarded ? world.ads->ShowAd_Reward() : world.ads->ShowAd());
        // The ad lasts 8 frames; the 2 further ones leave time for the closing texts and the next
        // preload.
        world.Frames(10);
        EXPECT_EQ(c.isRewarded ? reports.rewarded : reports.interstitial, Results{c.reported})
            << c.player << (c.isRewarded ? " rewarded" : " interstitial");
        EXPECT_FALSE(world.ads->IsShowAd());
        EXPECT_TRUE(world.ads->IsShowInterstitialAd()) << "preloaded again after HIDDEN";
    }
}

} // namespace
} // namespace fr::testing
