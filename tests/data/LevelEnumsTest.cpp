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
    EnCourseParts parsed = EnCourseParts::Goal;
    ASSERT_TRUE(TryParse(row.name, parsed));
    EXPECT_EQ(static_cast<int>(parsed), row.value);
    EXPECT_EQ(ToString(static_cast<EnCourseParts>(row.value)), row.name);
}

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
        EXPECT_TRUE(names.insert(name).second) << name;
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
    for (const char* name : {"", "st", "St", " ST", "ST ", "M_L95", "W_CHANGE", "1"})
    {
        EnCourseParts parsed = EnCourseParts::ST;
        EXPECT_FALSE(TryParse(name, parsed)) << '"' << name << '"';
        EXPECT_EQ(parsed, EnCourseParts::ST) << "a failed parse leaves the value alone";
    }
}

TEST(PresentationNames, MembersInValueOrderAndMaxIsTheirCount)
{
    EXPECT_EQ(ToString(EnCourceGuideMat::Red), "Red");
    EXPECT_EQ(ToString(EnCourceGuideMat::Pink), "Pink");
    EXPECT_EQ(static_cast<int>(EnCourceGuideMat::Pink), 6);
    EXPECT_EQ(static_cast<int>(EnCourceGuideMat::Max), 7);

    EXPECT_EQ(ToString(EnFogColor::Gray), "Gray");
    EXPECT_EQ(static_cast<int>(EnFogColor::Red), 1);
    EXPECT_EQ(static_cast<int>(EnFogColor::Pink), 7);
    EXPECT_EQ(static_cast<int>(EnFogColor::Max), 8);

    EnSkyboxMat sky = EnSkyboxMat::Max;
    ASSERT_TRUE(TryParse("Skybox4_ORANGE", sky));
    EXPECT_EQ(static_cast<int>(sky), 3);
    EXPECT_EQ(static_cast<int>(EnSkyboxMat::Max), 5);

    EnBgm bgm = EnBgm::Max;
    ASSERT_TRUE(TryParse("Owe_world_KVR", bgm));
    EXPECT_EQ(static_cast<int>(bgm), 3);
    EXPECT_EQ(ToString(EnBgm::RAINBOW_KVR), "RAINBOW_KVR");
    EXPECT_EQ(static_cast<int>(EnBgm::Max), 5);
}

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
