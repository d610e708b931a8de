#include "game/menus/ResultMoney.h"

#include <gtest/gtest.h>
#include <limits>

namespace fr
{
namespace
{

// Physics steps the count-up takes from the old balance to the new one.
int StepsToBalance(int start, int score, float animSeconds)
{
    const int step = ResultMoney::CountUpStep(score, animSeconds);
    int shown = start;
    int steps = 0;
    while (shown != start + score)
    {
        shown = ResultMoney::NextShown(shown, step, start + score);
        ++steps;
    }
    return steps;
}

TEST(ResultMoney, CountUpStepAndLength)
{
    struct Case
    {
        int score;
        float animSeconds;
        int step;
        int steps;
    };
    const Case cases[] = {
        {0, 2.0f, 1, 0},     // nothing paid: nothing to count
        {250, 2.0f, 2, 125}, // 120 steps of 2
        {90, 2.0f, 1, 90},   // 90 / 120 = 0, so one a step
        {7, 0.01f, 1, 7},    // below 1/60 s: no steps, one a step
        {7, 0.0f, 1, 7},
        {241, 2.0f, 2, 121}, // the last step stops at the balance
        {600, 1.0f / 60.0f, 600, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.score << " coins over " << c.animSeconds << " s");
        EXPECT_EQ(ResultMoney::CountUpStep(c.score, c.animSeconds), c.step);
        EXPECT_EQ(StepsToBalance(1000, c.score, c.animSeconds), c.steps);
    }
}

TEST(ResultMoney, StrangeLengthsStillCountOneAStep)
{
    EXPECT_EQ(ResultMoney::CountUpStep(500, -3.0f), 1);
    EXPECT_EQ(ResultMoney::CountUpStep(500, 1e30f), 1);
    EXPECT_EQ(ResultMoney::CountUpStep(500, std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(ResultMoney::NextShown(2147483000, 1000, 2147483647), 2147483647);
}

TEST(ResultMoney, BonusIsThePartOfTheFactorAboveOneRoundedUp)
{
    EXPECT_EQ(ResultMoney::Bonus(1.5f, 7), 4);
    EXPECT_EQ(ResultMoney::Bonus(2.0f, 7), 7);
    EXPECT_EQ(ResultMoney::Bonus(2.0f, 0), 0);
    EXPECT_EQ(ResultMoney::Bonus(1.0f, 7), 0);
    EXPECT_EQ(ResultMoney::Bonus(1.1f, 10), 2); // 0.1f x 10 is a hair above 1 in single precision
    // A factor below 1 takes nothing away.
    EXPECT_EQ(ResultMoney::Bonus(0.5f, 7), 0);
}

} // namespace
} // namespace fr
