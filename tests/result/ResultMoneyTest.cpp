/*
 * Checks the result screen's money arithmetic without a screen: the size of a count-up step, the
 * steps to the new balance, and the bonus for a video. The rows come from the shared case tables.
 */
#include "game/menus/ResultMoney.h"

#include "result/ResultCases.h"

#include <gtest/gtest.h>
#include <limits>

namespace fr::test
{
namespace
{

// Physics steps the count-up takes from the old balance to the new one.
int StepsToBalance(int start, int score, float animSeconds)
{
    const int step = ResultMoney::CountUpStep(score, animSeconds);
    int shown = start;
    int steps = 0;
    // The loop ends on exact equality, so a step must be at least 1 and the last one must stop at
    // the target. For 241 coins at step 2, 120 steps reach 240 and step 121 adds the last coin.
    while (shown != start + score)
    {
        shown = ResultMoney::NextShown(shown, step, start + score);
        ++steps;
    }
    return steps;
}

TEST(ResultMoney, CountUpStepAndLength)
{
    for (const CountUpCase& c : c_CountUpCases)
    {
        SCOPED_TRACE(testing::Message() << c.coins << " coins over " << c.animSeconds << " s");
        EXPECT_EQ(ResultMoney::CountUpStep(c.coins, c.animSeconds), c.step);
        EXPECT_EQ(StepsToBalance(1000, c.coins, c.animSeconds), c.steps);
    }
}

TEST(ResultMoney, StrangeLengthsStillCountOneAStep)
{
    EXPECT_EQ(ResultMoney::CountUpStep(500, -3.0f), 1);
    EXPECT_EQ(ResultMoney::CountUpStep(500, 1e30f), 1);
    EXPECT_EQ(ResultMoney::CountUpStep(500, std::numeric_limits<float>::quiet_NaN()), 1);
    // Just 647 are left to the target, and adding the full 1000 would overflow an int.
    EXPECT_EQ(ResultMoney::NextShown(2147483000, 1000, 2147483647), 2147483647);
}

TEST(ResultMoney, BonusIsThePartOfTheFactorAboveOneRoundedUp)
{
    for (const BonusCase& c : c_BonusCases)
    {
        EXPECT_EQ(ResultMoney::Bonus(c.rate, c.coins), c.bonus) << c.rate << " over " << c.coins << " coins";
    }
}

} // namespace
} // namespace fr::test
