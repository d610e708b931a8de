#pragma once

#include "game/menus/LootBoxItemParam.h"

#include <climits>
#include <span>
#include <vector>

namespace fr
{

class Random;

// The weighted draw over one prize pool. counts holds how often each entry has been won; a
// limited entry without a count slot can never be won, an unlimited one always can.
namespace LootBoxLottery
{

inline constexpr int c_None = INT_MIN;

bool IsEligible(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, int index);
// The summed weight of the eligible entries.
int TotalWeight(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts);
// The eligible entry that r (0 <= r < TotalWeight) falls on, walking the entries in order; c_None
// when r is outside that range.
int Pick(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, int r);
// A draw with random's numbers; c_None when nothing is eligible.
int Draw(const std::vector<LootBoxItemParam>& pool, std::span<const int> counts, Random& random);

} // namespace LootBoxLottery

} // namespace fr
