/*
 * Checks the garage's car pictures from two sides: freshly rendered from the shipped vehicle
 * records, and loaded as sprites from files. The first test renders every record and compares the
 * pixels with those the build stored, then changes one record to see which pictures react. The
 * second loads a folder it has filled itself, with one good file and one broken one, and reads the
 * log for the files reported. Both tests skip themselves where there is nothing to compare with.
 */
#include "content/ui/garage/GaragePictures.h"

#include "engine/core/Log.h"
#include "game/data/LevelSettings.h"
#include "game/data/LevelSettingsLoader.h"
#include "platform/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// A failed load is recorded as a test failure and gives an empty list, so the caller goes on
// without touching a missing result.
std::vector<LevelSettingsVehicles> ShippedVehicles()
{
    const Result<LevelSettings> settings = LevelSettingsLoader::LoadAsset("Databases/LevelSettings");
    EXPECT_TRUE(settings) << settings.GetError();
    return settings ? settings->vehicles : std::vector<LevelSettingsVehicles>{};
}

std::uint8_t AlphaAt(const Image& image, int x, int y)
{
    // Four bytes a pixel, row after row from the top index, with alpha as the fourth. In an image
    // 10 wide, pixel (2, 1) has its alpha at (1 * 10 + 2) * 4 + 3 = 51. The coordinates are not
    // checked, so they must lie inside the image.
    return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      3];
}

TEST(GaragePictures, TheBuildsPicturesAreTheModelsDrawnInTheirPaint)
{
    const std::vector<LevelSettingsVehicles> vehicles = ShippedVehicles();
    const Result<std::vector<Image>> rendered = GaragePictures::Render(vehicles);
    if (!rendered)
    {
        // A machine that cannot render skips the test; it does not fail it.
        GTEST_SKIP() << rendered.GetError();
    }
    const std::vector<Image>& pictures = *rendered;
    // The loop below uses the same index for the rendered pictures, the built sprites and the file
    // names, so the size is settled first.
    ASSERT_EQ(pictures.size(), 24u);
    const std::vector<Sprite>& built = GaragePictures::Load();
    for (std::size_t i = 0; i < pictures.size(); ++i)
    {
        const Image& picture = pictures[i];
        ASSERT_EQ(picture.width, GaragePictures::c_Width);
        ASSERT_EQ(picture.height, GaragePictures::c_Height);
        // A clear background round a solid car.
        EXPECT_EQ(AlphaAt(picture, 0, 0), 0) << i;
        EXPECT_EQ(AlphaAt(picture, picture.width - 1, picture.height - 1), 0) << i;
        EXPECT_EQ(AlphaAt(picture, picture.width / 2, picture.height / 2), 255) << i;
        ASSERT_TRUE(built[i].IsValid()) << GaragePictures::FileName(static_cast<int>(i));
        EXPECT_TRUE(built[i].texture->GetPixels() == picture.rgba) << "the build's picture of car " << i;
    }

    // The paint comes from the record's rarity.
    std::vector<LevelSettingsVehicles> repainted = vehicles;
    // Just record 0 changes. Picture 0 must then differ while picture 1 stays the same to the
    // byte, which also shows that rendering twice gives equal pixels.
    repainted[0].rarity = 3;
    const Result<std::vector<Image>> rerendered = GaragePictures::Render(repainted);
    ASSERT_TRUE(rerendered) << rerendered.GetError();
    const std::vector<Image>& again = *rerendered;
    EXPECT_FALSE(again[0].rgba == pictures[0].rgba);
    EXPECT_TRUE(again[1].rgba == pictures[1].rgba);
}

TEST(GaragePictures, MissingOrDamagedPicturesLeaveEmptySpritesAndNameTheirFiles)
{
    const std::filesystem::path folder = UniqueTempPath("fr-garage-pictures");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path good = GaragePictures::DefaultFolder() / GaragePictures::FileName(0);
    if (!std::filesystem::exists(good))
    {
        GTEST_SKIP() << "built without the pictures";
    }
    std::filesystem::copy_file(good, folder / GaragePictures::FileName(0));
    // File 3 exists but cannot be decoded, while files 1, 2 and 4 to 23 are absent. Both kinds
    // must end as an empty sprite with a log line, hence 24 - 1 = 23 lines below.
    std::ofstream(folder / GaragePictures::FileName(3)) << "not a picture";

    const LogCapture log;
    const std::vector<Sprite>& sprites = GaragePictures::Load(folder);
    ASSERT_EQ(sprites.size(), 24u);
    EXPECT_TRUE(sprites[0].IsValid());
    EXPECT_EQ(sprites[0].texture->GetWidth(), GaragePictures::c_Width);
    for (std::size_t i = 1; i < sprites.size(); ++i)
    {
        EXPECT_FALSE(sprites[i].IsValid()) << i;
    }
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line)
                            { return line.rfind("garage: no picture of ", 0) == 0; }),
              23);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line)
                            {
                                return line.find("Pickup Truck") != std::string::npos &&
                                       line.find("Vehicle03.png") != std::string::npos;
                            }));
    // Read once a run: asking again reads nothing.
    const LogCapture again;
    // Comparing addresses shows that the same list is handed out, not an equal copy. The files are
    // still in place here, so it is the empty log that shows the bad ones were not tried again.
    EXPECT_EQ(&GaragePictures::Load(folder), &sprites);
    EXPECT_TRUE(again.Texts().empty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace fr::test
