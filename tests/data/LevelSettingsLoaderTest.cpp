/*
 * Checks how JSON text becomes level settings: fields read by name, defaults, allowed ranges, and
 * the exact message for each kind of bad input. Small builders wrap a few fields in a complete
 * document, so that a test spells out just what it is about. Load turns the loader's result into a
 * plain struct for the tests that expect success, while the failure cases are rows of data run
 * through one parameterized test. The last fixture writes real files to cover loading by path.
 */
#include "game/data/LevelSettingsLoader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fr
{
namespace
{

// The fields a vehicle record cannot do without.
constexpr const char* c_Driving =
    R"("speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3)";

// A database with one vehicle and one course whose fields are given as JSON text; the vehicle
// drives unless its fields say otherwise.
std::string Document(const std::string& vehicleFields, const std::string& courseFields)
{
    // The given fields come after the driving ones, so a test may name "speed" again: the object
    // then holds the key twice, and the tests rely on the later value counting. With "speed": 38.5
    // the record starts with 30 and is read as 38.5. The comma is added only when there is
    // something to follow it, as a trailing one would be a syntax error.
    const std::string vehicle =
        vehicleFields.empty() ? c_Driving : std::string(c_Driving) + ", " + vehicleFields;
    return "{\"vehicles\": [{" + vehicle + "}], \"courses\": [{" + courseFields + "}]}";
}

// A document of the given lists, each vehicle record completed with the driving fields.
std::string Lists(const std::string& courses)
{
    // The courses come as a whole JSON list, brackets included, so a caller can pass elements that
    // are not records, such as [{}, 5].
    return std::string("{\"vehicles\": [{") + c_Driving + "}], \"courses\": " + courses + "}";
}

// The outcome of one load in plain values. The settings keep their defaults when the load failed,
// so a test has to assert isOk before it looks at a record.
struct Loaded
{
    bool isOk = false;
    std::string error;
    LevelSettings settings;
};

Loaded Load(const std::string& text)
{
    Loaded loaded;
    // The second argument is just the name that messages start with; no file called test.json is
    // read.
    Result<LevelSettings> read = LevelSettingsLoader::LoadText(text, "test.json");
    loaded.isOk = read.IsOk();
    loaded.error = read.GetError();
    if (read)
    {
        loaded.settings = std::move(*read);
    }
    return loaded;
}

TEST(LevelSettingsLoader, ReadsEveryFieldByName)
{
    // The four driving fields differ here from the values Document puts in first (38.5 against 30,
    // 31 against 26, 0.2 against 0.15, 3.5 against 3), so the test also shows that the later key
    // wins. The switches and the named members of the course all differ from their defaults, so a
    // field that was skipped would be noticed.
    const Loaded loaded = Load(Document(
        R"("id": 7, "posX": 0.5, "posY": -1, "posZ": 2.25, "rotX": 10, "rotY": 20, "rotZ": 30,
           "scaleX": 1.5, "scaleY": 2, "scaleZ": 3, "rarity": 2, "price": 1200, "speed": 38.5,
           "turningSpeed": 31, "handleSmoothness": 0.2, "turningRot": 3.5, "turningRotBody": 22)",
        R"("level": 4, "isUseAds": true, "isUseLootBox": true, "guideMat": "SkyBlue", "fogColor": "Pink",
           "skyboxMat": "Skybox5_PURPLE", "bgm": "RAINBOW_KVR", "parts": ["ST", "M_L90", "H_ST_ELV_DOWN", "Goal"])"));
    ASSERT_TRUE(loaded.isOk) << loaded.error;
    // The sizes are asserted, not just expected, because the code below indexes both lists and
    // would read past the end of an empty one.
    ASSERT_EQ(loaded.settings.vehicles.size(), 1u);
    ASSERT_EQ(loaded.settings.courses.size(), 1u);

    const LevelSettingsVehicles& vehicle = loaded.settings.vehicles[0];
    EXPECT_EQ(vehicle.id, 7);
    EXPECT_FLOAT_EQ(vehicle.posX, 0.5f);
    EXPECT_FLOAT_EQ(vehicle.posY, -1.0f);
    EXPECT_FLOAT_EQ(vehicle.posZ, 2.25f);
    EXPECT_FLOAT_EQ(vehicle.rotX, 10.0f);
    EXPECT_FLOAT_EQ(vehicle.rotY, 20.0f);
    EXPECT_FLOAT_EQ(vehicle.rotZ, 30.0f);
    EXPECT_FLOAT_EQ(vehicle.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(vehicle.scaleY, 2.0f);
    EXPECT_FLOAT_EQ(vehicle.scaleZ, 3.0f);
    EXPECT_EQ(vehicle.rarity, 2);
    EXPECT_EQ(vehicle.price, 1200);
    EXPECT_FLOAT_EQ(vehicle.speed, 38.5f);
    EXPECT_FLOAT_EQ(vehicle.turningSpeed, 31.0f);
    EXPECT_FLOAT_EQ(vehicle.handleSmoothness, 0.2f);
    EXPECT_FLOAT_EQ(vehicle.turningRot, 3.5f);
    EXPECT_FLOAT_EQ(vehicle.turningRotBody, 22.0f);

    const LevelSettingsCourses& course = loaded.settings.courses[0];
    EXPECT_EQ(course.level, 4);
    EXPECT_TRUE(course.isUseAds);
    EXPECT_TRUE(course.isUseLootBox);
    EXPECT_EQ(course.guideMat, EnCourceGuideMat::SkyBlue);
    EXPECT_EQ(course.fogColor, EnFogColor::Pink);
    EXPECT_EQ(course.skyboxMat, EnSkyboxMat::Skybox5_PURPLE);
    EXPECT_EQ(course.bgm, EnBgm::RAINBOW_KVR);
    const auto parts = course.GetParts();
    EXPECT_EQ(parts[0], EnCourseParts::ST);
    EXPECT_EQ(parts[1], EnCourseParts::M_L90);
    EXPECT_EQ(parts[2], EnCourseParts::H_ST_ELV_DOWN);
    EXPECT_EQ(parts[3], EnCourseParts::Goal);
    // Four pieces were given, yet the thirtieth slot holds Goal too: slots after the last given
    // piece are filled with it.
    EXPECT_EQ(parts[29], EnCourseParts::Goal);
}

TEST(LevelSettingsLoader, KeepsPlainIndexesEvenOutOfRange)
{
    // Members of a course may be given by index instead of name, and both forms may share one
    // list. Index 3 gives Green and piece 1 gives ST, while 9, 5, -1 and 120 come through
    // unchanged. Unlike a vehicle's numbers, these indexes are not held to a range by the loader,
    // so code that uses them must cope with any value.
    const Loaded loaded = Load(Document(R"("id": 0)", R"("guideMat": 9, "fogColor": 3, "skyboxMat": 5,
                                            "bgm": -1, "parts": [1, 120, "JUMP"])"));
    ASSERT_TRUE(loaded.isOk) << loaded.error;
    const LevelSettingsCourses& course = loaded.settings.courses[0];
    EXPECT_EQ(static_cast<int>(course.guideMat), 9);
    EXPECT_EQ(course.fogColor, EnFogColor::Green);
    EXPECT_EQ(static_cast<int>(course.skyboxMat), 5);
    EXPECT_EQ(static_cast<int>(course.bgm), -1);
    EXPECT_EQ(course.parts01, EnCourseParts::ST);
    EXPECT_EQ(static_cast<int>(course.parts02), 120);
    EXPECT_EQ(course.parts03, EnCourseParts::JUMP);
}

TEST(LevelSettingsLoader, AbsentFieldsTakeTheRecordDefaults)
{
    // With nothing given, the course is an empty object and the vehicle has just the four driving
    // fields, which have no default to fall back on.
    const Loaded loaded = Load(Document("", ""));
    ASSERT_TRUE(loaded.isOk) << loaded.error;
    const LevelSettingsCourses& course = loaded.settings.courses[0];
    EXPECT_FALSE(course.isUseAds);
    EXPECT_FALSE(course.isUseLootBox);
    EXPECT_EQ(course.guideMat, EnCourceGuideMat::Red);
    EXPECT_EQ(course.fogColor, EnFogColor::Gray);
    EXPECT_EQ(course.skyboxMat, EnSkyboxMat::Skybox1_RED);
    EXPECT_EQ(course.bgm, EnBgm::TokyoNight);
    for (EnCourseParts part : course.GetParts())
    {
        EXPECT_EQ(part, EnCourseParts::Goal);
    }
    // The default scale is 1 and not 0, a value the loader would refuse if a file gave it.
    EXPECT_FLOAT_EQ(loaded.settings.vehicles[0].scaleY, 1.0f);
}

TEST(LevelSettingsLoader, BothEndsOfEveryRangeAreAllowed)
{
    // The first set holds each field's lowest allowed value and the second its highest, so both
    // limits are inclusive. Decimals make this delicate: 0.01 as a float is about 0.00999999978,
    // which is less than 0.01 as a double. A limit and a value compared at different precisions
    // would refuse the bottom of the steering range.
    for (const char* fields :
         {R"("posX": -10, "posY": -10, "posZ": -10, "rotX": -360, "rotY": -360, "rotZ": -360, "scaleX": 0.2,
             "scaleY": 0.2, "scaleZ": 0.2, "rarity": 1, "price": 0, "speed": 5, "turningSpeed": 5,
             "handleSmoothness": 0.01, "turningRot": 0.1, "turningRotBody": 0)",
          R"("posX": 10, "posY": 10, "posZ": 10, "rotX": 360, "rotY": 360, "rotZ": 360, "scaleX": 5,
             "scaleY": 5, "scaleZ": 5, "rarity": 3, "price": 1000000, "speed": 120, "turningSpeed": 120,
             "handleSmoothness": 1, "turningRot": 15, "turningRotBody": 90)"})
    {
        // The result is expected rather than asserted, so a refusal at the low end does not hide
        // one at the high end.
        const Loaded loaded = Load(Document(fields, ""));
        EXPECT_TRUE(loaded.isOk) << loaded.error;
    }
}

TEST(LevelSettingsLoader, ThirtyPiecesFillEverySlot)
{
    std::string parts;
    for (int i = 0; i < 30; ++i)
    {
        // The first piece differs from the others and neither kind is the default Goal. The first
        // and last slots therefore show that the order was kept and that the list reached the end.
        parts += i == 0 ? "\"H_ST\"" : ", \"M_ST\"";
    }
    const Loaded loaded = Load(Document("", "\"parts\": [" + parts + "]"));
    ASSERT_TRUE(loaded.isOk) << loaded.error;
    EXPECT_EQ(loaded.settings.courses[0].parts01, EnCourseParts::H_ST);
    EXPECT_EQ(loaded.settings.courses[0].parts30, EnCourseParts::M_ST);
}

// One bad document and the message it must give. The label in what becomes part of the test's
// name, so it may hold only letters, digits and underscores and must be unique within its suite.
struct FailureCase
{
    const char* what;
    std::string text;
    std::string message;
    // Syntax errors carry the parser's own detail after the position; only their start is checked.
    bool isPrefix = false;
};

// Carries no state of its own; it ties the single test below to the two tables of cases, Messages
// and Ranges.
class LevelSettingsLoaderFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(LevelSettingsLoaderFailure, NamesTheFileTheRecordAndTheField)
{
    const FailureCase& failure = GetParam();
    const Result<LevelSettings> loaded = LevelSettingsLoader::LoadText(failure.text, "test.json");
    EXPECT_FALSE(loaded);
    const std::string& error = loaded.GetError();
    // The whole message is compared unless the case is marked as a prefix. An error shorter than
    // the expected start does not throw here: substr returns what there is, and the comparison
    // fails.
    EXPECT_EQ(failure.isPrefix ? error.substr(0, failure.message.size()) : error, failure.message);
}

// One piece is there before the loop and thirty are added, which makes 31, the smallest count that
// is too many.
std::string ThirtyOnePieces()
{
    std::string parts = "\"ST\"";
    for (int i = 1; i < 31; ++i)
    {
        parts += ", \"ST\"";
    }
    return "\"parts\": [" + parts + "]";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LevelSettingsLoaderFailure,
    ::testing::Values(
        FailureCase{
            "UnknownPieceName", Document(R"("id": 0)", R"("level": 1, "parts": ["ST", "M_L95"])"),
            "test.json: courses[0] (level 1): field \"parts[1]\": unknown EnCourseParts member \"M_L95\""},
        FailureCase{"UnknownGuideName", Document(R"("id": 0)", R"("level": 2, "guideMat": "Orange")"),
                    "test.json: courses[0] (level 2): field \"guideMat\": unknown EnCourceGuideMat member "
                    "\"Orange\""},
        FailureCase{
            "TextForWholeNumber", Document(R"("id": 3, "price": "100")", ""),
            "test.json: vehicles[0] (id 3): field \"price\": expected a whole number, got the text \"100\""},
        FailureCase{"FractionForWholeNumber", Document(R"("rarity": 1.5)", ""),
                    "test.json: vehicles[0]: field \"rarity\": expected a whole number, got 1.5"},
        FailureCase{"WholeNumberPastThirtyTwoBits", Document(R"("price": 3000000000)", ""),
                    "test.json: vehicles[0]: field \"price\": expected a whole number, got 3000000000"},
        FailureCase{
            "TextForNumber", Document(R"("speed": "fast")", ""),
            "test.json: vehicles[0]: field \"speed\": expected a number within single precision, got the "
            "text \"fast\""},
        FailureCase{"NumberForSwitch", Document("", R"("isUseAds": 1)"),
                    "test.json: courses[0]: field \"isUseAds\": expected true or false, got 1"},
        FailureCase{
            "SwitchForMember", Document("", R"("fogColor": true)"),
            "test.json: courses[0]: field \"fogColor\": expected an EnFogColor member name, got true"},
        FailureCase{
            "FractionForMember", Document("", R"("parts": [1.5])"),
            "test.json: courses[0]: field \"parts[0]\": expected an EnCourseParts member name, got 1.5"},
        FailureCase{"PiecesNotAList", Document("", R"("parts": "ST")"),
                    "test.json: courses[0]: field \"parts\": expected a list of pieces, got the text \"ST\""},
        FailureCase{"TooManyPieces", Document("", ThirtyOnePieces()),
                    "test.json: courses[0]: field \"parts\": 31 pieces; a course holds at most 30"},
        FailureCase{"MisspelledField", Document("", R"("level": 5, "isUseAd": true)"),
                    "test.json: courses[0] (level 5): field \"isUseAd\": unknown field"},
        FailureCase{"RecordNotAnObject", Lists("[{}, 5]"),
                    "test.json: courses[1]: expected an object, got 5"},
        FailureCase{"MissingList", std::string("{\"vehicles\": [{") + c_Driving + "}]}",
                    "test.json: missing the list \"courses\""},
        FailureCase{"ListNotAList", R"({"vehicles": {}, "courses": []})",
                    "test.json: \"vehicles\" must be a list, got an object"},
        FailureCase{"EmptyList", R"({"vehicles": [], "courses": [{}]})",
                    "test.json: \"vehicles\" is empty; the game needs at least one record"},
        FailureCase{"UnknownTopLevelField", R"({"vehicles": [{}], "courses": [{}], "stages": []})",
                    "test.json: unknown field \"stages\""},
        FailureCase{"NotAnObject", "[1, 2]",
                    "test.json: expected an object with the lists \"vehicles\" and \"courses\", got a list"},
        FailureCase{"Malformed", "{\n  \"vehicles\": [\n    {\"id\": 0,,}\n  ]\n}",
                    "test.json: parse error at line 3, column 14: syntax error", true},
        FailureCase{"TrailingText", R"({"vehicles": [{}], "courses": [{}]} x)",
                    "test.json: parse error at line 1, column 37: syntax error", true},
        FailureCase{"Empty", "", "test.json: parse error at line 1, column 1: syntax error", true},
        FailureCase{"MissingSpeed", R"({"vehicles": [{"id": 4, "turningSpeed": 26, "handleSmoothness": 0.15,
                    "turningRot": 3}], "courses": [{}]})",
                    "test.json: vehicles[0] (id 4): field \"speed\": missing; every record needs it"},
        FailureCase{"NumberPastSinglePrecision", Document(R"("speed": 1e300)", ""),
                    "test.json: vehicles[0]: field \"speed\": expected a number within single precision, got "
                    "1e+300"},
        FailureCase{"NegativeNumberPastSinglePrecision", Document(R"("posY": -4e38)", ""),
                    "test.json: vehicles[0]: field \"posY\": expected a number within single precision, got "
                    "-4e+38"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// A vehicle whose one field holds a value no car of the game could have: shown is how the message
// writes the value, range the field's allowed range.
FailureCase OutOfRange(const char* what, const std::string& field, const std::string& value,
                       const std::string& shown, const std::string& range)
{
    // The value appears twice because the JSON spelling and the message can differ: 1e6 in the
    // text is shown as 1e+06. As the field follows the driving ones, an out-of-range "speed"
    // overrides the valid 30 and gives: field "speed": 1e+30 is outside the allowed range 5 to
    // 120.
    return {what, Document("\"" + field + "\": " + value, ""),
            "test.json: vehicles[0]: field \"" + field + "\": " + shown + " is outside the allowed range " +
                range};
}

// Runs the same test over values that are well-formed numbers of the right type but lie outside
// their field's range. Even 3e38 still fits a float and 2000000000 fits 32 bits, so they get past
// the type check and fail on the range. The last case puts a valid vehicle first, to show that the
// message names the record at fault, index 1 with id 5, and not simply the first.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LevelSettingsLoaderFailure,
    ::testing::Values(
        OutOfRange("SpeedThatNeverArrives", "speed", "1e30", "1e+30", "5 to 120"),
        OutOfRange("SpeedBackwards", "speed", "-30", "-30", "5 to 120"),
        OutOfRange("SpeedThatStands", "speed", "0", "0", "5 to 120"),
        OutOfRange("CorneringThatStands", "turningSpeed", "0", "0", "5 to 120"),
        OutOfRange("CorneringPastAnyCar", "turningSpeed", "500", "500", "5 to 120"),
        OutOfRange("SteeringThatNeverMoves", "handleSmoothness", "0", "0", "0.01 to 1"),
        OutOfRange("SteeringPastFullLockInAStep", "handleSmoothness", "2.5", "2.5", "0.01 to 1"),
        OutOfRange("TurningTheWrongWay", "turningRot", "-3", "-3", "0.1 to 15"),
        OutOfRange("SpinningOnTheSpot", "turningRot", "400", "400", "0.1 to 15"),
        OutOfRange("BodyTurnedAround", "turningRotBody", "180", "180", "0 to 90"),
        OutOfRange("BodyLeaningOut", "turningRotBody", "-5", "-5", "0 to 90"),
        OutOfRange("ModelOfAPlanet", "scaleX", "3e38", "3e+38", "0.2 to 5"),
        OutOfRange("FlatModel", "scaleY", "0", "0", "0.2 to 5"),
        OutOfRange("MirroredModel", "scaleZ", "-1", "-1", "0.2 to 5"),
        OutOfRange("ModelAwayFromItsCar", "posY", "1e6", "1e+06", "-10 to 10"),
        OutOfRange("ModelBelowItsCar", "posZ", "-20.5", "-20.5", "-10 to 10"),
        OutOfRange("ModelTurnedPastAFullTurn", "rotY", "720", "720", "-360 to 360"),
        OutOfRange("NoStars", "rarity", "0", "0", "1 to 3"),
        OutOfRange("FourStars", "rarity", "4", "4", "1 to 3"),
        OutOfRange("PricePaidToTheBuyer", "price", "-100", "-100", "0 to 1000000"),
        OutOfRange("PricePastAnyPurse", "price", "2000000000", "2000000000", "0 to 1000000"),
        FailureCase{"RangeNamesTheRecord",
                    std::string("{\"vehicles\": [{") + c_Driving + "}, {\"id\": 5, " + c_Driving +
                        ", \"speed\": 4.5}], \"courses\": [{}]}",
                    "test.json: vehicles[1] (id 5): field \"speed\": 4.5 is outside the allowed "
                    "range 5 to 120"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// Gives each test a folder of its own for real files, removed afterwards even when an assertion in
// the test failed.
class LevelSettingsLoaderFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, and the test's name
        // keeps the tests within one process apart.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("fr_level_settings_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder);
    }

    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    // Returns the full path as text, the same form the loader puts at the start of its messages,
    // so a test can build the expected error from it.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path m_Folder;
};

TEST_F(LevelSettingsLoaderFile, LoadsAFile)
{
    const std::string path = Write("db.json", Document(R"("price": 5)", R"("parts": ["ST"])"));
    const Result<LevelSettings> settings = LevelSettingsLoader::LoadFile(path);
    ASSERT_TRUE(settings) << settings.GetError();
    // The checked at() turns an empty list into an exception that fails the test, where plain
    // indexing would be undefined behaviour.
    EXPECT_EQ(settings->vehicles.at(0).price, 5);
    EXPECT_EQ(settings->courses.at(0).parts01, EnCourseParts::ST);
}

TEST_F(LevelSettingsLoaderFile, MessagesNameTheFilePath)
{
    const std::string path = Write("bad.json", Document("", R"("bgm": "Silence")"));
    const Result<LevelSettings> settings = LevelSettingsLoader::LoadFile(path);
    EXPECT_FALSE(settings);
    // The same wording as for a text, with the path in place of the name; the course gave no
    // level, so none is shown.
    EXPECT_EQ(settings.GetError(), path + ": courses[0]: field \"bgm\": unknown EnBgm member \"Silence\"");
}

TEST_F(LevelSettingsLoaderFile, MissingFileIsReported)
{
    const std::string path = (m_Folder / "absent.json").string();
    const Result<LevelSettings> settings = LevelSettingsLoader::LoadFile(path);
    EXPECT_FALSE(settings);
    // The words in brackets are the system's own text for the error, so this expects a Linux-style
    // message in English.
    EXPECT_EQ(settings.GetError(), path + ": cannot open the file (No such file or directory)");
}

TEST(LevelSettingsLoaderAsset, AssetPathLeadsIntoTheAssetsFolder)
{
    // FR_ASSETS_DIR is set when the tests are built. The caller gives a name without an extension,
    // and ".json" is added to it.
    EXPECT_EQ(LevelSettingsLoader::AssetFilePath("Databases/LevelSettings"),
              std::string(FR_ASSETS_DIR) + "/Databases/LevelSettings.json");
}

} // namespace
} // namespace fr
