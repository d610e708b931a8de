/*
 * Checks that Money::Add and Money::Spend hold the balance between 0 and INT_MAX instead of
 * overflowing.
 */
#include "game/data/Money.h"

#include <climits>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(Money, AddAndSpendStayWithinTheBalancesRange)
{
    struct Case
    {
        int balance;
        int amount;
        int added;
        int spent;
    };
    // A negative amount works the other way round: spending -300 from 100 gives 400. Spending
    // INT_MIN from 0 would give 2147483648, one above INT_MAX, so it stops at INT_MAX.
    const Case cases[] = {
        {40, 500, 540, 0},
        {INT_MAX - 10, 25, INT_MAX, INT_MAX - 35},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {100, -300, 0, 400},
        {0, INT_MIN, 0, INT_MAX},
        {250, 250, 500, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.balance << " and " << c.amount);
        EXPECT_EQ(Money::Add(c.balance, c.amount), c.added);
        EXPECT_EQ(Money::Spend(c.balance, c.amount), c.spent);
    }
}

} // namespace
} // namespace fr
