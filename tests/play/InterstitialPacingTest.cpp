#include "engine/scene/SceneManager.h"
#include "game/ads/Ads.h"
#include "game/data/GameParam.h"
#include "play/GameRun.h"

#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// The shipped scene's mediator: every third interstitial asked for shows, and none within a
// minute of the last; a showing puts the loading indicator up until its outcome.
TEST(InterstitialPacing, AtMostEveryThirdRequestAndNotWithinAMinute)
{
    GameRun::Options options;
    options.ads = "admob:latency=0,length=1;applovin:off;platformads:off";
    GameRun run(options);
    run.Frames(30); // the networks load
    Ads& ads = *Ads::Instance(run.GetEngine());
    const auto isIconUp = [&]
    {
        return run.GetEngine().GetScenes().FindObject("LoadingIcon") != nullptr;
    };
    const auto waitForEnd = [&]
    {
        return run.RunUntil([&] { return !ads.IsShowAd(); }, 10.0);
    };

    EXPECT_FALSE(ads.ShowAd());
    EXPECT_FALSE(ads.ShowAd());
    ASSERT_TRUE(ads.ShowAd()) << "the third request shows";
    run.Frames();
    EXPECT_TRUE(isIconUp());
    ASSERT_TRUE(waitForEnd());
    run.Frames();
    EXPECT_FALSE(isIconUp());

    // Three more requests within the minute: the counter lets the third through, the timer not.
    run.Frames(static_cast<int>(20.0 / GameRun::c_Delta));
    EXPECT_FALSE(ads.ShowAd());
    EXPECT_FALSE(ads.ShowAd());
    EXPECT_FALSE(ads.ShowAd()) << "less than a minute after the last one";
    run.Frames(static_cast<int>(45.0 / GameRun::c_Delta));
    EXPECT_FALSE(ads.ShowAd());
    EXPECT_FALSE(ads.ShowAd());
    EXPECT_TRUE(ads.ShowAd()) << "a minute on, the third request shows again";
    EXPECT_TRUE(waitForEnd());
}

} // namespace
} // namespace fr::test
