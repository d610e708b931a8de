#include "AdsFixture.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MainThreadQueue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace fr::testing
{
namespace
{

TEST(MainThreadHandoff, WorkPostedFromManyThreadsRunsOnTheDrainingThreadInOrder)
{
    MainThreadQueue queue;
    constexpr int Threads = 4;
    constexpr int PerThread = 2000;
    // One list per poster, sized up front, because order is checked within each poster and not
    // between them.
    std::vector<std::vector<int>> seen(Threads);
    int offThread = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < Threads; ++t)
    {
        posters.emplace_back(
            [&, t]
            {
                for (int i = 0; i < PerThread; ++i)
                {
                    queue.Post(
                        [&, t, i]
                        {
                            offThread += queue.IsMainThread() ? 0 : 1;
                            seen[t].push_back(i);
                        });
                }
                // Counted after the poster's last Post, so once all 4 are counted nothing more
                // will be posted.
                ++finished;
            });
    }
    // Drains while the posters run, as the game's frames do.
    int ran = 0;
    while (finished.load() < Threads)
    {
        ran += queue.Drain();
    }
    for (std::thread& poster : posters)
    {
        poster.join();
    }
    // Needed because a poster can post and count itself finished between the last drain in the
    // loop and the loop's check.
    ran += queue.Drain();
    EXPECT_EQ(ran, Threads * PerThread);
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < Threads; ++t)
    {
        // The size comes first, since a list with missing numbers would still be sorted.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(PerThread));
        EXPECT_TRUE(std::is_sorted(seen[t].begin(), seen[t].end())) << "poster " << t;
    }
}

TEST(MainThreadHandoff, WorkForAnOwnerThatWentIsDropped)
{
    MainThreadQueue queue;
    auto owner = std::make_shared<int>(0);
    int ran = 0;
    // The join puts the work in the queue before the owner is released, so the drain meets work
    // whose owner has expired.
    std::thread([&] { queue.Post(std::weak_ptr<const void>(owner), [&] { ++ran; }); }).join();
    owner.reset();
    queue.Drain();
    EXPECT_EQ(ran, 0);
}

// Every network answers from the stand-ins' SDK thread; the mediator's subscribers and the
// facade see the outcomes on the game's thread.
TEST(MainThreadHandoff, NetworkOutcomesReachTheHandlersOnTheGameThread)
{
    AdsWorld world(QuickStandIns("admob:fail=1"));
    AdsManager manager(world.engine);
    const std::thread::id gameThread = std::this_thread::get_id();
    int offThread = 0;
    int outcomes = 0;
    auto check = [&](Ads::EnShowResult)
    {
        ++outcomes;
        offThread += std::this_thread::get_id() == gameThread ? 0 : 1;
    };
    world.ads->userCallBack_InterstitialAdsClose.Add(check);
    world.ads->userCallBack_RewardAdClose.Add(check);
    world.Frames(1); // AdMob's first load fails
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(manager.Show(i % 2 == 0 ? AdsManager::EnPlacementID::rewardedVideo
                                            : AdsManager::EnPlacementID::video));
        // 3 frames are 0.375 s, enough for the 0.25 s ad and the delivery of its outcome.
        world.Frames(3);
        EXPECT_TRUE(manager.IsEnd());
        EXPECT_EQ(manager.Result(), AdsManager::EnResult::Finished);
    }
    manager.ShowBanner(AdPosition::Bottom, manager.AdMobBannerUnitId());
    world.Frames(1);
    // One Failed from the load at start and one outcome for each of the 6 shows; the banner adds
    // none.
    EXPECT_EQ(outcomes, 7);
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(world.platform.GetScreen().GetVisibleBanners().size(), 1u);
}

} // namespace
} // namespace fr::testing
