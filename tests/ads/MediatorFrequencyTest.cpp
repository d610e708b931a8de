/*
 * Checks the two rules that space out interstitials: a counter that lets every nth request through
 * and a timer that declines requests during a pause. Both are set before the mediator goes live
 * and are applied before any network is asked, so a request that passes them restarts them even if
 * no ad appears. Rewarded videos are exempt from the counter. Tests of the timer count frames of
 * 0.125 s to reach exact moments.
 */
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

// Makes an interstitial request and lets any ad it started run to its end.
bool Request(AdsWorld& world)
{
    const bool isShown = world.ads->ShowAd();
    // 0.375 s outlasts the 0.25 s ad, so a refusal of the next request comes from the rules and
    // not from an ad still on screen. A declined request takes the same 3 frames.
    world.Frames(3);
    return isShown;
}

void SetNetworks(Ads& ads, bool isOn)
{
    ads.SetUsePlatformAds(isOn);
    ads.SetUseAdMob(isOn);
    ads.SetUseAppLovin(isOn);
}

// A counter period and the answer expected for each request in turn; the list's length sets how
// many requests are made.
struct CounterCase
{
    int period;
    std::vector<bool> shown;
};

TEST(MediatorFrequency, CounterShowsEveryNthRequest)
{
    // With period 3 the third request is shown and the count starts over, so the sixth is next.
    // Period 0 behaves like 1 and holds nothing back.
    const CounterCase cases[] = {
        {3, {false, false, true, false, false, true, false}},
        {1, {true, true, true}},
        {0, {true, true}},
    };
    for (const CounterCase& c : cases)
    {
        AdsWorld world(QuickStandIns(),
                       [&c](Ads& ads)
                       {
                           ads.SetUseInterstitialCounter(true);
                           ads.SetMovieAdCount(c.period);
                       });
        world.Frames(1);
        std::vector<bool> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
        {
            shown.push_back(Request(world));
        }
        EXPECT_EQ(shown, c.shown) << "period " << c.period;
    }
}

TEST(MediatorFrequency, CounterLeavesRewardedVideosAlone)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialCounter(true);
                       ads.SetMovieAdCount(3);
                   });
    world.Frames(1);
    // The first interstitial request would be 1 of 3 and declined; the rewarded video starts
    // anyway.
    EXPECT_TRUE(world.ads->ShowAd_Reward());
}

TEST(MediatorFrequency, TimerDeclinesWithinItsPauseAndFreesOnTheFirstFramePastIt)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialTimer(true);
                       ads.SetMovieAdTimeSec(60);
                   });
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd());
    world.Frames(3);
    EXPECT_FALSE(world.ads->ShowAd()) << "0.375 s after the first";
    // 480 frames of 0.125 s count exactly 60 s: not yet more than the pause.
    world.Frames(480 - 3);
    // The pause must be exceeded, not just reached. Neither this declined request nor the one at
    // 0.375 s restarts the timer, or the request one frame later could not pass.
    EXPECT_FALSE(world.ads->ShowAd()) << "at exactly 60 s";
    world.Frames(1);
    EXPECT_TRUE(world.ads->ShowAd()) << "on the first frame past 60 s";
    EXPECT_FALSE(world.ads->ShowAd_Reward()) << "the interstitial is still on screen";
}

TEST(MediatorFrequency, TimerCountsScaledTimeOnly)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialTimer(true);
                       ads.SetMovieAdTimeSec(60);
                   });
    world.Frames(1);
    ASSERT_TRUE(world.ads->ShowAd());
    world.Frames(3);
    world.engine.GetTime().SetTimeScale(0.0f);
    // 1000 frames would be 125 s, over twice the pause, but at time scale 0 the timer stays at
    // 0.375 s.
    world.Frames(1000);
    world.engine.GetTime().SetTimeScale(1.0f);
    EXPECT_FALSE(world.ads->ShowAd());
}

TEST(MediatorFrequency, ARequestNoNetworkServesUsesUpTheCounter)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialCounter(true);
                       ads.SetMovieAdCount(3);
                   });
    world.Frames(1);
    EXPECT_FALSE(Request(world));
    EXPECT_FALSE(Request(world));
    // The next request is the third, so it passes the counter and finds no network to ask.
    SetNetworks(*world.ads, false);
    EXPECT_FALSE(Request(world)) << "passes the counter, but nobody serves it";
    SetNetworks(*world.ads, true);
    // 1 of 3 again. Had the unserved request left the counter full, this one would be shown.
    EXPECT_FALSE(Request(world)) << "the counter started again";
    EXPECT_FALSE(Request(world));
    EXPECT_TRUE(Request(world));
}

TEST(MediatorFrequency, ARequestNoNetworkServesStartsTheTimer)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialTimer(true);
                       ads.SetMovieAdTimeSec(60);
                       SetNetworks(ads, false);
                   });
    world.Frames(1);
    // The timer holds nothing back before its first start, so this request passes and starts it,
    // though no network is on.
    EXPECT_FALSE(world.ads->ShowAd());
    SetNetworks(*world.ads, true);
    EXPECT_FALSE(world.ads->ShowAd()) << "the timer runs although nothing was shown";
    // 481 frames are 60.125 s, the first moment past the pause.
    world.Frames(481);
    EXPECT_TRUE(world.ads->ShowAd());
}

TEST(MediatorFrequency, AbsoluteShowAdIgnoresTheRulesAndRestartsThem)
{
    AdsWorld world(QuickStandIns(),
                   [](Ads& ads)
                   {
                       ads.SetUseInterstitialCounter(true);
                       ads.SetMovieAdCount(2);
                       ads.SetUseInterstitialTimer(true);
                       ads.SetMovieAdTimeSec(60);
                   });
    world.Frames(1);
    EXPECT_FALSE(Request(world)); // counter 1 of 2
    // Comes at 1 of 2, where ShowAd would decline. It sets the counter back to 0 and starts the 60
    // s pause.
    EXPECT_TRUE(world.ads->AbsoluteShowAd());
    world.Frames(3);
    EXPECT_FALSE(Request(world)) << "counter started again";
    // 2 of 2 for the counter, but only 0.75 s into the pause.
    EXPECT_FALSE(Request(world)) << "counter passes, the timer declines";
}

} // namespace
} // namespace fr::testing
