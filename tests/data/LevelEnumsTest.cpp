/*
 * Checks that the level enums turn into their names and back without loss. ToString and TryParse
 * are played against each other: a fixed table ties chosen course parts to their numbers, and
 * loops from 0 up to Max show that names are unique and parse back to the same value. A typed
 * suite repeats that walk for the four enums behind the looks and music of a stage. Other cases
 * cover values without a member, which print as their number, and texts that must not parse.
 */
#include "game/data/LevelEnums.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fr
{
namespace
{

struct PartsName
{
    const char* name;
    int value;
};

// The family table: each base name with its plain, M_ and H_ numbers.
class CoursePartsNameTest : public ::testing::TestWithParam<PartsName>
{
};

TEST_P(CoursePartsNameTest, NameAndValueMatchBothWays)
{
    const PartsName& row = GetParam();
    // Goal is 0, so for rows with another number a parse that reports success without storing
    // anything fails the comparison below.
    EnCourseParts parsed = EnCourseParts::Goal;
    ASSERT_TRUE(TryParse(row.name, parsed));
    EXPECT_EQ(static_cast<int>(parsed), row.value);
    EXPECT_EQ(ToString(static_cast<EnCourseParts>(row.value)), row.name);
}

// The rows show the spacing of the families: ST is 1, M_ST 28 and H_ST 57, steps of 27 and 56 that
// R270 repeats with 14, 41 and 70. The wall pieces break this pattern with 86, 90 and 94. Each
// row's name also becomes a test name, so it has to be unique.
INSTANTIATE_TEST_SUITE_P(
    Families, CoursePartsNameTest,
    ::testing::Values(PartsName{"Goal", 0}, PartsName{"ST", 1}, PartsName{"M_ST", 28}, PartsName{"H_ST", 57},
                      PartsName{"ST_EASY_BONUS", 4}, PartsName{"M_ST_EASY_BONUS", 31},
                      PartsName{"H_ST_EASY_BONUS", 60}, PartsName{"R270", 14}, PartsName{"M_R270", 41},
                      PartsName{"H_R270", 70}, PartsName{"ST_WAKARE", 20}, PartsName{"OVAL_PLACER", 23},
                      PartsName{"ST_BANK_R", 27}, PartsName{"M_ST_BANK_R", 54}, PartsName{"H_ST_BANK_R", 83},
                      PartsName{"M_W_CHANGE", 55}, PartsName{"M_W_CHANGE_R", 56}, PartsName{"H_W_CHANGE", 84},
                      PartsName{"H_W_CHANGE_R", 85}, PartsName{"ST_WALL", 86}, PartsName{"ST_ELV_DOWN", 89},
                      PartsName{"M_ST_WALL", 90}, PartsName{"M_ST_ELV_DOWN", 93}, PartsName{"H_ST_WALL", 94},
                      PartsName{"H_ST_ELV_DOWN", 97}, PartsName{"Max", 98}),
    [](const ::testing::TestParamInfo<PartsName>& info) { return std::string(info.param.name); });

TEST(CoursePartsNames, EveryMemberHasItsOwnNameThatParsesBack)
{
    std::set<std::string> names;
    for (int value = 0; value < static_cast<int>(EnCourseParts::Max); ++value)
    {
        const std::string name = ToString(static_cast<EnCourseParts>(value));
        // insert returns false in second when the name is already in the set, which catches two
        // members sharing one name.
        EXPECT_TRUE(names.insert(name).second) << name;
        // Max is outside the loop's range, so a parse that stores nothing cannot match by luck.
        EnCourseParts parsed = EnCourseParts::Max;
        ASSERT_TRUE(TryParse(name, parsed)) << name;
        EXPECT_EQ(static_cast<int>(parsed), value);
    }
    EXPECT_EQ(names.size(), 98u);
}

TEST(CoursePartsNames, ValueWithoutMemberIsNamedByItsNumber)
{
    EXPECT_EQ(ToString(static_cast<EnCourseParts>(120)), "120");
    EXPECT_EQ(ToString(static_cast<EnCourseParts>(-1)), "-1");
}

TEST(CoursePartsNames, ParsingIsExact)
{
    // Near misses: wrong case, a space before or after, names that are no member, and a number,
    // which TryParse does not take as an index.
    for (const char* name : {"", "st", "St", " ST", "ST ", "M_L95", "W_CHANGE", "1"})
    {
        // ST is 1 and not 0, so a parser that zeroed its output on failure would be noticed.
        EnCourseParts parsed = EnCourseParts::ST;
        EXPECT_FALSE(TryParse(name, parsed)) << '"' << name << '"';
        EXPECT_EQ(parsed, EnCourseParts::ST) << "a failed parse leaves the value alone";
    }
}

// The looks and music of a stage, stored in the level database by name.
template <class E>
class PresentationNames : public ::testing::Test
{
};
using PresentationEnums = ::testing::Types<EnCourceGuideMat, EnFogColor, EnSkyboxMat, EnBgm>;
TYPED_TEST_SUITE(PresentationNames, PresentationEnums);

TYPED_TEST(PresentationNames, EveryMemberHasItsOwnNameThatParsesBack)
{
    using E = TypeParam;
    const int count = static_cast<int>(E::Max);
    // With a Max of 0 the loop below would check nothing and still pass.
    ASSERT_GT(count, 0);
    std::set<std::string> names;
    for (int value = 0; value < count; ++value)
    {
        const std::string name = ToString(static_cast<E>(value));
        EXPECT_TRUE(names.insert(name).second) << name;
        // ToString falls back to the number for a value without a name, and that text would pass
        // the uniqueness check above.
        EXPECT_NE(name, std::to_string(value)) << "member " << value << " has no name";
        E parsed = E::Max;
        ASSERT_TRUE(TryParse(name, parsed)) << name;
        EXPECT_EQ(static_cast<int>(parsed), value) << name;
    }
    EXPECT_EQ(ToString(E::Max), "Max");
    // Max has a name of its own, so count + 1 is the first value that must print as a number.
    EXPECT_EQ(ToString(static_cast<E>(count + 1)), std::to_string(count + 1));
    E parsed = static_cast<E>(0);
    EXPECT_FALSE(TryParse("", parsed));
    EXPECT_FALSE(TryParse("max", parsed));
    EXPECT_EQ(parsed, static_cast<E>(0));
}

TEST(PresentationNamesOfTheDatabase, NamesAsStoredParseToTheirMembers)
{
    // Spellings the level database holds, odd ones included: they must parse as written.
    EnSkyboxMat sky = EnSkyboxMat::Max;
    ASSERT_TRUE(TryParse("Skybox4_ORANGE", sky));
    EXPECT_EQ(ToString(sky), "Skybox4_ORANGE");
    EnBgm bgm = EnBgm::Max;
    ASSERT_TRUE(TryParse("Owe_world_KVR", bgm));
    EXPECT_EQ(ToString(bgm), "Owe_world_KVR");
    EnFogColor fog = EnFogColor::Max;
    ASSERT_TRUE(TryParse("SkyBlue", fog));
    EnCourceGuideMat guide = EnCourceGuideMat::Max;
    ASSERT_TRUE(TryParse("Pink", guide));
}

// Max is 24, the number of vehicles the save data tests loop over, and a slot such as 3 has no
// name and prints as its number.
TEST(PresentationNames, VehicleSlotsHaveOnlyMax)
{
    EXPECT_EQ(static_cast<int>(EnVehicle::Max), 24);
    EXPECT_EQ(ToString(EnVehicle::Max), "Max");
    EnVehicle parsed{};
    EXPECT_TRUE(TryParse("Max", parsed));
    EXPECT_EQ(parsed, EnVehicle::Max);
    EXPECT_EQ(ToString(static_cast<EnVehicle>(3)), "3");
}

} // namespace
} // namespace fr
