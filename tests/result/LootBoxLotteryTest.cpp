/*
 * Checks the weighted draw on its own, without a scene: a pool of weights and limits goes in with
 * an array of 50 win counts, and an index or None comes out. Pick is given chosen numbers so that
 * the borders between the entries show, while Draw takes a generator with a fixed seed so that a
 * run can be repeated. A limit is compared with the win count at the entry's own index, so pool
 * and counts have to be read together.
 */
#include "game/menus/LootBoxLottery.h"

#include "engine/core/Random.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

using Pool = std::vector<LootBoxItemParam>;
constexpr int None = LootBoxLottery::c_None;

// The prize pointer stays null, since the lottery calls made here turn on weight and limit alone.
Pool Weights(std::initializer_list<std::pair<int, int>> weightAndLimit)
{
    Pool pool;
    for (const auto& [weight, limit] : weightAndLimit)
    {
        pool.push_back({weight, limit, nullptr});
    }
    return pool;
}

TEST(LootBoxLottery, RFallsOnTheEntryWhoseWeightSpanHoldsIt)
{
    const Pool pool = Weights({{70, 0}, {20, 0}, {10, 0}});
    const std::array<int, 50> counts{};
    EXPECT_EQ(LootBoxLottery::TotalWeight(pool, counts), 100);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 0), 0);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 69), 0);
    // The spans are half open: the first entry holds 0 to 69, so 70 is already the second entry's
    // first number.
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 70), 1);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 85), 1); // 85 - 70 = 15 < 20
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 90), 2);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 99), 2);
    // With a total of 100 the usable numbers are 0 to 99; the total itself lies past the last
    // span.
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 100), None);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, -1), None);
}

TEST(LootBoxLottery, SeededDrawsComeOutWithTheWeightsChances)
{
    // The weights 0 and -5 must neither win nor shift the total, which stays 100 and makes the
    // chances 0.7, 0.2 and 0.1.
    const Pool pool = Weights({{70, 0}, {20, 0}, {10, 0}, {0, 0}, {-5, 0}});
    const std::array<int, 50> counts{};
    Random random(20261223);
    constexpr int draws = 20000;
    std::array<int, 5> wins{};
    for (int i = 0; i < draws; ++i)
    {
        const int index = LootBoxLottery::Draw(pool, counts, random);
        // A negative index would write outside wins, so the test stops here first.
        ASSERT_GE(index, 0);
        ++wins[static_cast<std::size_t>(index)];
    }
    // Three standard deviations of a 20,000-draw binomial are at most 1 percentage point.
    EXPECT_NEAR(wins[0] / double(draws), 0.7, 0.01);
    EXPECT_NEAR(wins[1] / double(draws), 0.2, 0.01);
    EXPECT_NEAR(wins[2] / double(draws), 0.1, 0.01);
    EXPECT_EQ(wins[3], 0);
    EXPECT_EQ(wins[4], 0);
}

TEST(LootBoxLottery, Eligibility)
{
    struct Case
    {
        const char* name;
        int weight;
        int limit;
        int won;
        bool isEligible;
    };
    const Case cases[] = {
        {"unlimited", 5, 0, 1000, true},
        {"negative limit is no limit", 5, -1, 1000, true},
        {"limit 1 not yet won", 5, 1, 0, true},
        {"limit 1 won once", 5, 1, 1, false},
        {"limit 3 won twice", 5, 3, 2, true},
        {"weight 0", 0, 0, 0, false},
        {"weight 0 with room left", 0, 5, 0, false},
        {"negative weight", -3, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Pool pool = Weights({{c.weight, c.limit}});
        const std::array<int, 50> counts{c.won};
        EXPECT_EQ(LootBoxLottery::IsEligible(pool, counts, 0), c.isEligible);
        // A pool of one entry has that entry's weight as its total, or nothing: "limit 3 won
        // twice" gives 5, "limit 1 won once" gives 0.
        EXPECT_EQ(LootBoxLottery::TotalWeight(pool, counts), c.isEligible ? c.weight : 0);
    }
}

TEST(LootBoxLottery, AnEntryUsedUpNoLongerCountsInTheTotal)
{
    const Pool pool = Weights({{70, 1}, {20, 0}, {10, 0}});
    std::array<int, 50> counts{};
    counts[0] = 1;
    EXPECT_EQ(LootBoxLottery::TotalWeight(pool, counts), 30);
    // With entry 0 out, the spans close up: entry 1 now holds 0 to 19, and 25 - 20 = 5 falls on
    // entry 2.
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 0), 1);
    EXPECT_EQ(LootBoxLottery::Pick(pool, counts, 25), 2);
}

TEST(LootBoxLottery, EntriesPastTheCountSlotsAreEligibleOnlyWithoutALimit)
{
    Pool pool(52, LootBoxItemParam{0, 0, nullptr});
    pool[50] = {10, 1, nullptr}; // limited, no count slot: never
    pool[51] = {10, 0, nullptr}; // unlimited: always
    const std::array<int, 50> counts{};
    EXPECT_FALSE(LootBoxLottery::IsEligible(pool, counts, 50));
    EXPECT_TRUE(LootBoxLottery::IsEligible(pool, counts, 51));
    Random random(7);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(LootBoxLottery::Draw(pool, counts, random), 51);
    }
}

TEST(LootBoxLottery, NothingEligibleDrawsNothingAndHugeWeightsStillDraw)
{
    const std::array<int, 50> counts{};
    Random random(3);
    EXPECT_EQ(LootBoxLottery::Draw(Pool{}, counts, random), None);
    EXPECT_EQ(LootBoxLottery::Draw(Weights({{0, 0}, {-1, 0}}), counts, random), None);

    // The two weights add up to 4294967294, more than an int holds, yet a draw still has to find
    // an entry.
    const Pool huge = Weights({{2147483647, 0}, {2147483647, 0}});
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NE(LootBoxLottery::Draw(huge, counts, random), None);
    }
}

} // namespace
} // namespace fr
