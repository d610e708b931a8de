#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameContext.h"
#include "platform/TempFolder.h"
#include "platform/ads/AdSettingsFile.h"
#include "platform/ads/standin/DesktopAds.h"
#include "platform/ads/standin/StandInAdPlatform.h"
#include "platform/ads/standin/StandInScreen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

using EnPlayer = StandInNetworkSettings::EnPlayer;

TEST(StandInAdsOption, ReadsEachNetworksSettings)
{
    StandInAdsSettings settings;
    // Comparing the error text with an empty one, rather than testing for success, makes a failure
    // print what the parser objected to. The blanks around names, values and separators are part
    // of the test, and seed stands on its own without a network.
    ASSERT_EQ(ApplyStandInAdsOption("admob:fill=0.8,latency=1.5,fail=2,player=skip;applovin:off;"
                                    " platformads: player=close , length=3 ; seed=42",
                                    settings)
                  .GetError(),
              "");
    EXPECT_FLOAT_EQ(settings.adMob.fillRate, 0.8f);
    EXPECT_FLOAT_EQ(settings.adMob.loadLatency, 1.5f);
    EXPECT_EQ(settings.adMob.loadFailures, 2);
    EXPECT_EQ(settings.adMob.player, EnPlayer::Skip);
    // The option does not mention enabled for AdMob, so the default stays.
    EXPECT_TRUE(settings.adMob.isEnabled);
    EXPECT_FALSE(settings.appLovin.isEnabled);
    EXPECT_EQ(settings.platformAds.player, EnPlayer::CloseEarly);
    EXPECT_FLOAT_EQ(settings.platformAds.adLength, 3.0f);
    EXPECT_EQ(settings.seed, 42u);

    // Applied on top of the settings read above; "all" stands for the three networks at once.
    ASSERT_EQ(ApplyStandInAdsOption("all:player=manual,banner=168", settings).GetError(), "");
    for (const StandInNetworkSettings* network : {&settings.adMob, &settings.appLovin, &settings.platformAds})
    {
        EXPECT_EQ(network->player, EnPlayer::Manual);
        // An unset height reads as 0 here and fails the comparison instead of throwing.
        EXPECT_FLOAT_EQ(network->bannerHeight.value_or(0.0f), 168.0f);
    }
}

TEST(StandInAdsOption, ABadOptionNamesItsFaultAndChangesNothing)
{
    // Each fault is a piece of the message, not the whole of it. "nan" has its own case because a
    // NaN compares false with both ends of a range, so a plain test for below 0 or above 1 would
    // let it through. The last case starts with a valid part, fill=0, which must not stick when
    // the part after it fails.
    const struct
    {
        const char* option;
        const char* fault;
    } cases[] = {
        {"facebook:on", "unknown network 'facebook'"},
        {"admob:fill=1.5", "bad value '1.5' for fill"},
        {"admob:fill=nan", "bad value 'nan' for fill"},
        {"admob:fail=-1", "bad value '-1' for fail"},
        {"admob:latency=soon", "bad value 'soon' for latency"},
        {"admob:length=0", "bad value '0' for length"},
        {"applovin:player=sleeps", "bad value 'sleeps' for player"},
        {"applovin:colour=red", "unknown setting 'colour'"},
        {"applovin:fill", "'fill' is not key=value"},
        {"fill=0.5", "needs a network"},
        {"admob:fill=0;applovin:enabled=maybe", "bad value 'maybe' for enabled"},
    };
    for (const auto& c : cases)
    {
        StandInAdsSettings settings;
        const Result<void> applied = ApplyStandInAdsOption(c.option, settings);
        EXPECT_FALSE(applied) << c.option;
        EXPECT_NE(applied.GetError().find(c.fault), std::string::npos)
            << c.option << " -> " << applied.GetError();
        // The defaulted comparison covers each field, so a setting changed before the fault was
        // found would show up here.
        EXPECT_EQ(settings, StandInAdsSettings{}) << c.option;
    }
}

class AdSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A key set on the developer's machine would otherwise reach the loader and break the
        // tests that expect none.
        unsetenv(SdkKeyEnvironmentVariable);
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        m_folder =
            UniqueTempPath("fr-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        unsetenv(SdkKeyEnvironmentVariable);
    }
    // Each call overwrites the same ads.json, so a test that writes twice has just the later text
    // on disk. The temporary stream closes at the end of its statement, so the file is complete
    // when the path is returned.
    std::string Write(const std::string& text)
    {
        const std::string path = (m_folder / "ads.json").string();
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path m_folder;
    AdSettings ids;
    StandInAdsSettings standIns;
};

const std::string GoodKey = std::string(43, 'a') + std::string(42, '-') + "Z"; // 86 characters

TEST_F(AdSettingsFileTest, TheShippedFileHoldsTheDefaults)
{
    const auto problems =
        LoadAdSettings(std::string(FR_ASSETS_DIR) + "/" + AdSettingsAssetPath, ids, standIns);
    // The message is built when the check fails, and then the list has a first element; with an
    // empty list front() is not reached.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(ids.appId, AdSettings::DefaultAppId);
    EXPECT_EQ(ids.bannerUnitId, AdSettings::DefaultBannerUnitId);
    EXPECT_FALSE(ids.HasSdkKey());
    EXPECT_EQ(standIns.adMob, StandInNetworkSettings{});
}

TEST_F(AdSettingsFileTest, ReadsIdsKeyAndStandIns)
{
    const std::string path = Write(R"({"adMob": {"appId": "app~1", "rewardedUnitId": "app/3"},
        "appLovin": {"sdkKey": ")" +
                                   GoodKey + R"("},
        "standIns": {"seed": 9, "appLovin": {"fill": 0.25, "player": "skip", "enabled": false}}})");
    EXPECT_TRUE(LoadAdSettings(path, ids, standIns).empty());
    EXPECT_EQ(ids.appId, "app~1");
    EXPECT_EQ(ids.rewardedUnitId, "app/3");
    // An id missing from the file keeps its default, even when its neighbours in the same object
    // are given.
    EXPECT_EQ(ids.interstitialUnitId, AdSettings::DefaultInterstitialUnitId);
    EXPECT_EQ(ids.GetSdkKey(), GoodKey);
    EXPECT_EQ(standIns.seed, 9u);
    EXPECT_FLOAT_EQ(standIns.appLovin.fillRate, 0.25f);
    EXPECT_EQ(standIns.appLovin.player, EnPlayer::Skip);
    EXPECT_FALSE(standIns.appLovin.isEnabled);
}

TEST_F(AdSettingsFileTest, ProblemsNameTheFileAndNeverTheKey)
{
    // 16 characters where 86 are wanted, so the loader must refuse it, and the text is distinctive
    // enough to search for in the message.
    const std::string badKey = "secret-but-short";
    const struct
    {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"not json", "{ adMob: ", "not a JSON object"},
        {"bad key", R"({"appLovin": {"sdkKey": ")" + badKey + R"("}})", "sdkKey is not 86"},
        {"bad id", R"({"adMob": {"appId": 7}})", "appId must be a non-empty text"},
        {"bad stand-in", R"({"standIns": {"adMob": {"fill": 3}}})", "bad value '3' for fill"},
    };
    for (const auto& c : cases)
    {
        // Fresh settings for each case, so that the defaults checked below cannot come from an
        // earlier round.
        AdSettings read;
        StandInAdsSettings readStandIns;
        const std::string path = Write(c.text);
        const auto problems = LoadAdSettings(path, read, readStandIns);
        ASSERT_EQ(problems.size(), 1u) << c.name;
        EXPECT_NE(problems[0].find(path), std::string::npos) << c.name;
        EXPECT_NE(problems[0].find(c.fault), std::string::npos) << c.name << ": " << problems[0];
        // Problems end up in the log, as the installation test below shows, so a refused key must
        // not be quoted in them, though other bad values are.
        EXPECT_EQ(problems[0].find(badKey), std::string::npos) << c.name;
        // A refused value leaves the default in place: the number 7 given as appId does not turn
        // into a text.
        EXPECT_EQ(read.appId, AdSettings::DefaultAppId) << c.name;
        EXPECT_FALSE(read.HasSdkKey()) << c.name;
    }
    const auto missing = LoadAdSettings((m_folder / "none.json").string(), ids, standIns);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("cannot open the file"), std::string::npos);
}

TEST_F(AdSettingsFileTest, TheEnvironmentSuppliesTheKey)
{
    setenv(SdkKeyEnvironmentVariable, GoodKey.c_str(), 1);
    // An empty object is a valid file, so the key can come from nowhere but the environment.
    EXPECT_TRUE(LoadAdSettings(Write("{}"), ids, standIns).empty());
    EXPECT_EQ(ids.GetSdkKey(), GoodKey);

    setenv(SdkKeyEnvironmentVariable, "short", 1);
    // A second object is needed because ids already holds the good key, which would hide a refused
    // one.
    AdSettings other;
    const auto problems = LoadAdSettings(Write("{}"), other, standIns);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].find("short"), std::string::npos);
    EXPECT_FALSE(other.HasSdkKey());
}

TEST_F(AdSettingsFileTest, DesktopAdsTakeTheFileThenTheOption)
{
    // The file holds one bad value, the numeric appId, beside two good ones, to show that its
    // problems are treated differently from the option's.
    const std::string path =
        Write(R"({"standIns": {"adMob": {"fill": 0.5, "latency": 2}}, "adMob": {"appId": 5}})");
    {
        Engine engine;
        EXPECT_NE(InstallDesktopAds(engine, path, "admob:fill=2")
                      .GetError()
                      .find("--ads: admob: bad value '2' for fill"),
                  std::string::npos);
        // A bad option stops the installation before the networks are added to the engine.
        EXPECT_EQ(engine.GetModule<StandInAdPlatform>(), nullptr);
    }
    Engine engine;
    // Created after the failed attempt, so the line looked for at the end comes from the second
    // installation.
    LogCapture log;
    EXPECT_EQ(InstallDesktopAds(engine, path, "admob:latency=0").GetError(), "");
    const StandInAdPlatform* platform = engine.GetModule<StandInAdPlatform>();
    ASSERT_NE(platform, nullptr);
    // The file's fill of 0.5 survives because the option does not name it, while the option's
    // latency of 0 replaces the file's 2.
    EXPECT_FLOAT_EQ(platform->GetSettings().adMob.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(platform->GetSettings().adMob.loadLatency, 0.0f);
    // A bad value in the file is logged and the installation still succeeds, unlike a bad option.
    EXPECT_TRUE(log.Contains("appId must be a non-empty text"));
}

// Two sessions side by side each keep the ids their own settings file gave; the facade and the
// mediator read them from their engine's networks.
TEST_F(AdSettingsFileTest, EachEngineKeepsTheIdsItWasInstalledWith)
{
    Engine first;
    ASSERT_TRUE(InstallDesktopAds(first, Write(R"({"adMob": {"bannerUnitId": "first/1"}})"), ""));
    Engine second;
    // This overwrites the file the first engine was installed from, so "first/1" can be found
    // below only if that engine kept its own ids. Ids shared by the process would give "second/2"
    // for both.
    ASSERT_TRUE(InstallDesktopAds(second, Write(R"({"adMob": {"bannerUnitId": "second/2"}})"), ""));
    second.AddModule<GameContext>(second, GameServices{});
    first.AddModule<GameContext>(first, GameServices{});
    EXPECT_EQ(AdsManager(first).AdMobBannerUnitId(), "first/1");
    EXPECT_EQ(AdsManager(second).AdMobBannerUnitId(), "second/2");
    Engine bare;
    bare.AddModule<GameContext>(bare, GameServices{});
    EXPECT_EQ(AdsManager(bare).AdMobBannerUnitId(), AdSettings::DefaultBannerUnitId) << "no networks";
}

TEST(StandInScreenState, CountdownAndCloseButton)
{
    StandInScreen screen;
    std::vector<StandInScreen::EnEnding> endings;
    auto begin = [&](EnPlayer player)
    {
        // Every showing lasts 3 s. Begin refuses while another is up, so the later assertions on
        // begin also prove that the showing before has ended.
        return screen.Begin({"AdMob", "interstitial", 3.0f, player},
                            [&](auto ending) { endings.push_back(ending); });
    };
    ASSERT_TRUE(begin(EnPlayer::Manual));
    EXPECT_FALSE(begin(EnPlayer::Manual)) << "one placeholder at a time";
    EXPECT_NE(screen.GetShowing()->Caption().find("STAND-IN AD"), std::string::npos);
    std::vector<int> countdown;
    for (int i = 0; i < 4; ++i)
    {
        // Read before each step, so the four values belong to 0, 1, 2 and 3 s elapsed; the step
        // after the last reading goes past the end, where a manual showing stays up.
        countdown.push_back(screen.GetShowing()->CountdownSeconds());
        screen.Advance(1.0f);
    }
    EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(screen.IsShowing()) << "nobody pressed close";
    screen.PressClose();
    ASSERT_TRUE(begin(EnPlayer::Manual));
    screen.Advance(1.0f);
    // Pressed after 1 of 3 s, so this counts as closed early, while the press above came after the
    // countdown and counts as watched.
    screen.PressClose();
    ASSERT_TRUE(begin(EnPlayer::CloseEarly));
    screen.Advance(1.0f);
    // Halfway through 3 s is 1.5 s, so it is this second step, to 2 s, that closes the ad.
    screen.Advance(1.0f);
    ASSERT_TRUE(begin(EnPlayer::Skip));
    screen.Advance(0.1f);
    EXPECT_FALSE(screen.IsShowing());
    using E = StandInScreen::EnEnding;
    // Four endings for five calls of begin: the refused one reports nothing.
    EXPECT_EQ(endings, (std::vector<E>{E::Watched, E::ClosedEarly, E::ClosedEarly, E::Skipped}));
}

} // namespace
} // namespace fr
