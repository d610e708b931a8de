/*
 * Draws an entry by weight: the eligible weights are laid end to end and the entry that a random
 * number falls on wins. TotalWeight and Pick must be given the same pool and counts, since both
 * leave out entries by IsEligible.
 */
#include "game/menus/LootBoxLottery.h"

#include "engine/core/Random.h"

namespace fr::LootBoxLottery
{

bool IsEligible(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, int index)
{
    const LootBoxItemParam& item = pool[static_cast<std::size_t>(index)];
    if (item.m_Weight <= 0)
    {
        return false;
    }
    if (item.m_Limit <= 0)
    {
        return true;
    }
    // With a limit of 2, counts of 0 and 1 still pass and 2 does not.
    return index < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(index)] < item.m_Limit;
}

int TotalWeight(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts)
{
    // Summed in 64 bits and clamped, so authored weights that add up past INT_MAX still draw.
    long long total = 0;
    for (int i = 0; i < static_cast<int>(pool.size()); ++i)
    {
        if (IsEligible(pool, counts, i))
        {
            total += pool[static_cast<std::size_t>(i)].m_Weight;
        }
    }
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int Pick(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, int r)
{
    if (r < 0)
    {
        return c_None;
    }
    for (int i = 0; i < static_cast<int>(pool.size()); ++i)
    {
        if (!IsEligible(pool, counts, i))
        {
            continue;
        }
        const int weight = pool[static_cast<std::size_t>(i)].m_Weight;
        if (r < weight)
        {
            return i;
        }
        // With weights 5, 0 and 3 the total is 8: r = 6 passes the first entry and becomes 1, the
        // second is skipped, and index 2 wins.
        r -= weight;
    }
    return c_None;
}

int Draw(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, Random& random)
{
    const int total = TotalWeight(pool, counts);
    if (total <= 0)
    {
        return c_None;
    }
    return Pick(pool, counts, random.Range(0, total));
}

} // namespace fr::LootBoxLottery
