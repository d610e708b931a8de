/*
 * Checks that settings kept in a cache folder come back equal to a plain parse, and that a cache
 * for another text, a damaged one or one holding refused values counts as none. The fixture reads
 * the shipped text and parses it without a cache, which gives the tests their reference. They then
 * call Keep and Find directly, or LoadFile with the folder, which must parse and cache again when
 * Find gives nothing.
 */
#include "game/data/LevelSettingsCache.h"

#include "engine/core/FileBytes.h"
#include "game/data/LevelSettingsLoader.h"
#include "platform/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace fr
{
namespace
{

class LevelSettingsCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Result<std::string> text = ReadFileBytes(m_Path, LevelSettingsLoader::c_MaxFileBytes);
        ASSERT_TRUE(text) << text.GetError();
        m_Text = *text;
        Result<LevelSettings> parsed = LevelSettingsLoader::LoadText(m_Text, m_Path);
        ASSERT_TRUE(parsed) << parsed.GetError();
        m_Parsed = std::move(*parsed);
    }

    // Gives an empty string when no cache file exists, since a stream that did not open yields no
    // characters.
    std::string CacheBytes() const
    {
        std::ifstream file(m_Folder.Path() / LevelSettingsCache::c_FileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void SetCacheBytes(const std::string& bytes) const
    {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the next Find reads them.
        std::ofstream(m_Folder.Path() / LevelSettingsCache::c_FileName, std::ios::binary | std::ios::trunc)
            << bytes;
    }

    TempFolder m_Folder;
    std::string m_Path = LevelSettingsLoader::AssetFilePath("Databases/LevelSettings");
    std::string m_Text;
    LevelSettings m_Parsed;
};

TEST_F(LevelSettingsCacheTest, TheShippedDatabaseComesBackFromItsCacheAsParsed)
{
    EXPECT_FALSE(LevelSettingsCache::Find(m_Folder.Path(), m_Text)) << "nothing is cached yet";
    const Result<LevelSettings> first = LevelSettingsLoader::LoadFile(m_Path, m_Folder.Path());
    ASSERT_TRUE(first) << first.GetError();
    EXPECT_EQ(*first, m_Parsed);

    const std::optional<LevelSettings> cached = LevelSettingsCache::Find(m_Folder.Path(), m_Text);
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, m_Parsed);
    // Spot checks against the file itself, so that a cache that lost a field cannot agree with a
    // parse that lost it too.
    EXPECT_EQ(cached->courses.size(), 1000u);
    EXPECT_EQ(cached->vehicles[1].price, 100);
    // Compared exactly, without the tolerance of EXPECT_FLOAT_EQ: a cached float must be the very
    // value the parse gave.
    EXPECT_EQ(cached->vehicles[2].handleSmoothness, 0.1f);
    EXPECT_EQ(cached->courses[500].GetParts(), m_Parsed.courses[500].GetParts());
    const Result<LevelSettings> second = LevelSettingsLoader::LoadFile(m_Path, m_Folder.Path());
    ASSERT_TRUE(second) << second.GetError();
    EXPECT_EQ(*second, m_Parsed);
}

TEST_F(LevelSettingsCacheTest, AnotherTextOrADamagedCacheIsNeverUsed)
{
    ASSERT_TRUE(LevelSettingsCache::Keep(m_Folder.Path(), m_Text, m_Parsed));
    const std::string good = CacheBytes();
    // Another text, even one of the same length.
    std::string edited = m_Text;
    const std::size_t price = edited.find("\"price\": 100,");
    ASSERT_NE(price, std::string::npos);
    // Both strings have 13 characters, so the edited text keeps its length and only its content
    // can tell it apart.
    edited.replace(price, 13, "\"price\": 101,");
    EXPECT_FALSE(LevelSettingsCache::Find(m_Folder.Path(), edited));
    EXPECT_FALSE(LevelSettingsCache::Find(m_Folder.Path(), m_Text + "\n"));

    std::string flipped = good;
    // Flipping one bit always changes the byte and leaves the size alone, so a check of the size
    // could not notice it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
    for (const std::string& damaged :
         {flipped, good.substr(0, good.size() - 1), good.substr(0, 20), std::string()})
    {
        SetCacheBytes(damaged);
        EXPECT_FALSE(LevelSettingsCache::Find(m_Folder.Path(), m_Text)) << damaged.size();
    }
    // The loader then parses the file and caches it again.
    const Result<LevelSettings> loaded = LevelSettingsLoader::LoadFile(m_Path, m_Folder.Path());
    ASSERT_TRUE(loaded) << loaded.GetError();
    EXPECT_EQ(*loaded, m_Parsed);
    // Equal bytes also show that caching is repeatable: the same text and settings give the same
    // file as Keep did above.
    EXPECT_EQ(CacheBytes(), good);
}

// A cache written for the shipped text by the cache's own code, so the text's hash and the checksum
// match, but with one of the first car's numbers out of every range the loader allows.
struct ForgedCase
{
    const char* what;
    // A pointer to member lets one table aim at different fields; it fits float fields only.
    float LevelSettingsVehicles::*field;
    float value;
};

// NaN is false in every ordered comparison, so a check for "below the minimum or above the
// maximum" alone would let it through. The value 3e38 is still a finite float, so a test for
// infinity would not catch it.
const ForgedCase c_ForgedCases[] = {
    {"speed NaN", &LevelSettingsVehicles::speed, std::numeric_limits<float>::quiet_NaN()},
    {"speed 1e30", &LevelSettingsVehicles::speed, 1e30f},
    {"speed backwards", &LevelSettingsVehicles::speed, -30.0f},
    {"speed standing", &LevelSettingsVehicles::speed, 0.0f},
    {"steering infinite", &LevelSettingsVehicles::handleSmoothness, std::numeric_limits<float>::infinity()},
    {"scale 3e38", &LevelSettingsVehicles::scaleX, 3e38f},
};

TEST_F(LevelSettingsCacheTest, ARecordTheLoaderWouldRefuseCountsAsNoCache)
{
    ASSERT_TRUE(LevelSettingsCache::Keep(m_Folder.Path(), m_Text, m_Parsed));
    const std::string good = CacheBytes();
    for (const ForgedCase& forged : c_ForgedCases)
    {
        SCOPED_TRACE(forged.what);
        LevelSettings settings = m_Parsed;
        settings.vehicles[0].*forged.field = forged.value;
        ASSERT_TRUE(LevelSettingsCache::Keep(m_Folder.Path(), m_Text, settings));
        // Shows that the forged value reached the file; otherwise the refusal below would prove
        // nothing.
        ASSERT_NE(CacheBytes(), good);

        EXPECT_FALSE(LevelSettingsCache::Find(m_Folder.Path(), m_Text));
        // The text is parsed instead, and its records cached in place of the forged ones.
        const Result<LevelSettings> loaded = LevelSettingsLoader::LoadFile(m_Path, m_Folder.Path());
        ASSERT_TRUE(loaded) << loaded.GetError();
        EXPECT_EQ(loaded->vehicles[0].speed, 30.0f);
        EXPECT_EQ(loaded->vehicles[0].scaleX, 1.0f);
        EXPECT_EQ(*loaded, m_Parsed);
        EXPECT_EQ(CacheBytes(), good);
    }
}

} // namespace
} // namespace fr
