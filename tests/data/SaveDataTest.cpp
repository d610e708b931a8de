/*
 * Checks how the save data answers for vehicle unlocks and stores each stage's clear rating.
 * Stages count from 1 and the rating array from 0, so the tests compare the getter and setter with
 * the public array as well as with each other. Each test builds its own SaveData, so no state
 * carries over.
 */
#include "game/data/SaveData.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace fr
{
namespace
{

TEST(SaveData, UnlockLookupAnswersFalseOutsideTheTable)
{
    SaveData data;
    // With every flag set, a false answer can only come from the range check: 0 and 23 are the two
    // ends, -1 and 24 the first indices beyond them.
    data.m_isUnlockVehicle.fill(true);
    EXPECT_TRUE(data.IsUnlockVehicle(0));
    EXPECT_TRUE(data.IsUnlockVehicle(23));
    EXPECT_FALSE(data.IsUnlockVehicle(-1));
    EXPECT_FALSE(data.IsUnlockVehicle(24));
    data.m_isUnlockVehicle[5] = false;
    EXPECT_FALSE(data.IsUnlockVehicle(5));
}

struct PerfectClearCase
{
    int stage;
    int firstRarity;
    int secondRarity;
    int expected;
};

class SaveDataPerfectClear : public ::testing::TestWithParam<PerfectClearCase>
{
};

TEST_P(SaveDataPerfectClear, RatingOnlyRises)
{
    const PerfectClearCase& c = GetParam();
    SaveData data;
    data.SetPerfectClear(c.stage, c.firstRarity);
    // The second write must not lower the first: 3 then 2 stays 3, 2 then 3 gives 3, and 2 then -1
    // stays 2.
    data.SetPerfectClear(c.stage, c.secondRarity);
    EXPECT_EQ(data.GetPerfectClear(c.stage), c.expected);
    // The table itself, since the getter answers 0 outside 1 ... 1000 whatever is stored: a stage
    // outside the range must leave every element alone, one inside only its own.
    std::array<int, SaveData::c_StageMax> expected{};
    // Without this guard, stage 0 would give index -1, which wraps to a huge std::size_t and
    // writes outside the array.
    if (c.stage >= 1 && c.stage <= SaveData::c_StageMax)
    {
        expected[static_cast<std::size_t>(c.stage - 1)] = c.expected;
    }
    EXPECT_EQ(data.m_PerfectRarity, expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, SaveDataPerfectClear,
                         ::testing::Values(PerfectClearCase{12, 3, 2, 3}, PerfectClearCase{12, 2, 3, 3},
                                           PerfectClearCase{1, 1, 1, 1}, PerfectClearCase{1000, 0, 2, 2},
                                           PerfectClearCase{7, 2, -1, 2}, PerfectClearCase{0, 3, 3, 0},
                                           PerfectClearCase{1001, 3, 3, 0}, PerfectClearCase{-5, 3, 3, 0}),
                         [](const ::testing::TestParamInfo<PerfectClearCase>& info)
                         {
                             // GoogleTest wants unique names without punctuation, so a minus sign
                             // is spelled out: {7, 2, -1, 2} becomes Stage7Rarity2ThenMinus1.
                             const PerfectClearCase& c = info.param;
                             return "Stage" + std::string(c.stage < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(c.stage)) + "Rarity" +
                                    std::to_string(c.firstRarity) + "Then" +
                                    (c.secondRarity < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(c.secondRarity));
                         });

TEST(SaveData, PerfectClearOfStageSIsElementSMinusOne)
{
    SaveData data;
    data.SetPerfectClear(1, 2);
    data.SetPerfectClear(1000, 3);
    EXPECT_EQ(data.m_PerfectRarity[0], 2);
    EXPECT_EQ(data.m_PerfectRarity[999], 3);
    // Writing the element directly tests the getter's offset alone; a setter with the same wrong
    // offset would hide the mistake.
    data.m_PerfectRarity[41] = 1;
    EXPECT_EQ(data.GetPerfectClear(42), 1);
}

TEST(SaveData, OutOfRangeStagesChangeNothing)
{
    SaveData data;
    data.SetPerfectClear(0, 3);
    data.SetPerfectClear(1001, 3);
    for (int rating : data.m_PerfectRarity)
    {
        ASSERT_EQ(rating, 0);
    }
}

} // namespace
} // namespace fr
