/*
 * Both operations are one 64-bit sum, clamped to the balance's range before it is narrowed back to
 * int.
 */
#include "game/data/Money.h"

#include <algorithm>
#include <climits>

namespace fr::Money
{

int Add(int balance, int amount)
{
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp(sum, 0LL, static_cast<long long>(INT_MAX)));
}

int Spend(int balance, int price)
{
    // Negating INT_MIN would overflow an int, so that one price is replaced by INT_MAX.
    return Add(balance, price == INT_MIN ? INT_MAX : -price);
}

} // namespace fr::Money
