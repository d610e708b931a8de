/*
 * Checks how a course record maps its thirty numbered part fields to a list and back. GetParts
 * gathers the fields into an array of its own, and SetParts fills them from a list, starting at
 * the first slot.
 */
#include "game/data/LevelSettingsCourses.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(LevelSettingsCourses, UnsetSlotsAreGoal)
{
    LevelSettingsCourses course;
    course.parts01 = EnCourseParts::ST;
    const auto parts = course.GetParts();
    EXPECT_EQ(parts[0], EnCourseParts::ST);
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        EXPECT_EQ(parts[i], EnCourseParts::Goal) << i;
    }
}

TEST(LevelSettingsCourses, SlotsComeInDrivingOrder)
{
    LevelSettingsCourses course;
    course.parts01 = EnCourseParts::ST;
    course.parts02 = EnCourseParts::L45;
    // Fields count from 1 and the array from 0, so parts10 is read at index 9 and parts30 at index
    // 29.
    course.parts10 = EnCourseParts::M_L90;
    course.parts29 = EnCourseParts::H_JUMP;
    course.parts30 = EnCourseParts::H_ST_ELV_DOWN;
    const auto parts = course.GetParts();
    EXPECT_EQ(parts.size(), 30u);
    EXPECT_EQ(parts[0], EnCourseParts::ST);
    EXPECT_EQ(parts[1], EnCourseParts::L45);
    EXPECT_EQ(parts[9], EnCourseParts::M_L90);
    EXPECT_EQ(parts[28], EnCourseParts::H_JUMP);
    EXPECT_EQ(parts[29], EnCourseParts::H_ST_ELV_DOWN);
}

TEST(LevelSettingsCourses, GetPartsReturnsACopy)
{
    LevelSettingsCourses course;
    auto parts = course.GetParts();
    parts[0] = EnCourseParts::ST;
    EXPECT_EQ(course.parts01, EnCourseParts::Goal);
    EXPECT_EQ(course.GetParts()[0], EnCourseParts::Goal);
}

TEST(LevelSettingsCourses, SetPartsFillsFromTheFirstSlotAndClearsTheRest)
{
    LevelSettingsCourses course;
    // Set beforehand to show that a list of three clears the slots behind it.
    course.parts05 = EnCourseParts::JUMP;
    course.SetParts({EnCourseParts::ST, EnCourseParts::R90, static_cast<EnCourseParts>(120)});
    EXPECT_EQ(course.parts01, EnCourseParts::ST);
    EXPECT_EQ(course.parts02, EnCourseParts::R90);
    EXPECT_EQ(static_cast<int>(course.parts03), 120);
    EXPECT_EQ(course.parts05, EnCourseParts::Goal);

    // One piece more than there are slots. The different piece at index 29 proves that slot 30
    // takes that element and that the surplus one at index 30 is dropped.
    std::vector<EnCourseParts> tooMany(31, EnCourseParts::ST_BUMP);
    tooMany[29] = EnCourseParts::H_ST;
    course.SetParts(tooMany);
    EXPECT_EQ(course.parts30, EnCourseParts::H_ST);
}

} // namespace
} // namespace fr
