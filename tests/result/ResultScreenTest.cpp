/*
 * Plays short runs up to the result screen and checks what it pays, shows, records and saves, and
 * where its buttons lead. A test first fills the store and, if needed, sets tune, because Start
 * builds the engine on that store and registers the scene that applies tune. Collect then hands
 * over coins, Goal or Fall ends the run and waits for the screen, and the rest happens as frames
 * are run and buttons are tapped. Balances are looked at in three places that can differ for a
 * while: the live save data, the store and the label on screen. Tests that play several rounds
 * keep one store but start a new engine for each round.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/menus/ResultTextCtrl.h"
#include "result/ResultCases.h"
#include "result/ResultWorld.h"

namespace fr::test
{
namespace
{

// Adds the waits for the screen's buttons and a count of started ads to the shared world. The
// waits read the result controller's settings, so they may be called only while the result screen
// is loaded.
class ResultScreenTest : public ResultWorld
{
protected:
    // Accepts the button of either screen, so it serves after a goal and after a fall. It gives up
    // after FramesUntil's 600 frames, 12 seconds at 0.02 s a frame, and then returns false.
    bool WaitForBonusButton()
    {
        return FramesUntil(
            [this] { return IsShown(Screen().m_AdsButtonSuccess) || IsShown(Screen().m_AdsButtonFailed); });
    }
    // Watches the success screen's button group only. After a fall, wait for m_AdsButtonFailed
    // instead.
    bool WaitForLeaveButtons()
    {
        return FramesUntil([this] { return IsShown(Screen().m_ButtonGroupSuccess); });
    }
    // Counts matching log lines since the test began, not since the last ad. Callers therefore
    // note the count just before a tap and compare afterwards.
    int AdsStarted() const { return static_cast<int>(log.Count("AdExecute : AdMob")); }

    // Lives as long as the test, so the count also runs on across sessions started within it.
    LogCapture log;
};

// The balance is paid at once, while the label climbs to it later. For 250 coins over 2 s the
// label gains 250 / 120 = 2 a step and arrives after 125 steps. Over 1 s it gains 250 / 60 = 4,
// and the 63rd step would reach 252 but stops at 250.
TEST_F(ResultScreenTest, TheCountUpStartsWithTheBonusButtonAndStepsToTheBalance)
{
    for (const CountUpCase& c : c_CountUpCases)
    {
        if (!c.isPlayed)
        {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << c.coins << " coins over " << c.animSeconds << " s");
        // Preset anew each round, because the round before has saved its own balance in the same
        // store.
        store.Preset("Money", 1000);
        tune = [&c](ResultSceneCtrl::Settings& settings)
        {
            settings.m_AddMoneyAnimSec = c.animSeconds;
        };
        // More coin positions than any played row collects, so these runs never become perfect
        // clears.
        Start(300);
        Collect(c.coins);
        Goal();
        EXPECT_EQ(Save().m_Money, 1000 + c.coins);
        EXPECT_EQ(Result()->GetAnimAddMoney(), c.step);
        ASSERT_TRUE(WaitForBonusButton());
        EXPECT_EQ(Shown(), 1000) << "nothing counts before the bonus button shows";
        // Steps are taken from the engine's physics counter, from the moment the button shows,
        // because the table counts physics steps and not frames.
        const std::int64_t start = m_engine->GetTime().FixedStepCount();
        int steps = 0;
        // The limit of 1000 steps ends the loop if the label never arrives. With no coins the loop
        // is not entered and steps stays 0, as the table's first row expects.
        while (Shown() != 1000 + c.coins && steps < 1000)
        {
            Frames(1);
            steps = static_cast<int>(m_engine->GetTime().FixedStepCount() - start);
            ASSERT_EQ(Shown(), std::min(1000 + c.step * steps, 1000 + c.coins));
        }
        EXPECT_EQ(steps, c.steps);
        Frames(30);
        EXPECT_EQ(Shown(), 1000 + c.coins) << "the count stops at the balance";
        // Ends this session before the next Start. Without it, Start would build the new engine
        // while the old one still exists, since the assignment destroys the old one last.
        m_engine.reset();
    }
}

// Each played row runs twice, with the video finished and with it skipped. At rate 1.5 with 7
// coins the part above one is 3.5, rounded up to 4, so the balance ends at 100 + 7 + 4 = 111, or
// at 107 when skipped.
TEST_F(ResultScreenTest, AFinishedBonusVideoAddsThePartAboveOneAndHidesBothBonusButtons)
{
    for (const BonusCase& c : c_BonusCases)
    {
        if (!c.isPlayed)
        {
            continue;
        }
        for (const bool isFinished : {true, false})
        {
            SCOPED_TRACE(::testing::Message() << c.rate << (isFinished ? " finished" : " skipped"));
            store.Preset("Money", 100);
            tune = [&c](ResultSceneCtrl::Settings& settings)
            {
                settings.m_AdsBonusRate = c.rate;
            };
            Start(10, 1, isFinished ? "player=finish" : "player=skip");
            Collect(c.coins);
            Goal();
            ASSERT_TRUE(WaitForBonusButton());
            ASSERT_TRUE(Tap("ButtonAds"));
            EXPECT_TRUE(Result()->IsShowAds());
            ASSERT_TRUE(WaitForAdEnd());
            Frames(2);
            const int balance = 100 + c.coins + (isFinished ? c.bonus : 0);
            EXPECT_EQ(Save().m_Money, balance);
            EXPECT_FALSE(IsShown(Screen().m_AdsButtonSuccess));
            EXPECT_FALSE(IsShown(Screen().m_AdsButtonFailed));
            EXPECT_EQ(Stored("Money"), balance) << "the coins and the bonus are saved as they are paid";
            // The count goes on to the larger balance.
            EXPECT_TRUE(FramesUntil([this, balance] { return Shown() == balance; }));
            m_engine.reset();
        }
    }
}

// The purse starts 47 below the largest int, so 90 coins would pass it by 43. The payment has to
// stop at the limit rather than wrap to a negative balance, and the bonus then finds no room left.
TEST_F(ResultScreenTest, AFullPurseStopsAtTheLargestBalanceAndShowsIt)
{
    for (const char* player : {"player=finish", "player=skip"})
    {
        SCOPED_TRACE(player);
        store.Preset("Money", 2147483600);
        Start(100, 1, player);
        Collect(90);
        Goal();
        EXPECT_EQ(Save().m_Money, 2147483647);
        ASSERT_TRUE(WaitForBonusButton());
        ASSERT_TRUE(Tap("ButtonAds"));
        ASSERT_TRUE(WaitForAdEnd());
        EXPECT_EQ(Save().m_Money, 2147483647) << "the bonus stops at the largest balance too";
        EXPECT_TRUE(FramesUntil([this] { return Shown() == 2147483647; }));
        EXPECT_EQ(ShownFailed(), 2147483647);
        m_engine.reset();
    }
}

// The badge numbers run against the rarities: rarity 1 shows PerfectStar3 and rarity 3 shows
// PerfectStar1. Rarities rise from round to round, so a record left in the store by the round
// before cannot pass for the new one.
TEST_F(ResultScreenTest, APerfectClearIsRecordedWithTheVehiclesRarityAndItsBadge)
{
    struct Case
    {
        int vehicleNo;
        int rarity;
        const char* badge;
    };
    const Case cases[] = {{0, 1, "PerfectStar3"}, {1, 2, "PerfectStar2"}, {2, 3, "PerfectStar1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.badge);
        store.Preset("VehicleNo", c.vehicleNo);
        store.Preset("UnlockVehicle0" + std::to_string(c.vehicleNo), 1);
        Start(5, 4);
        Collect(5);
        Goal();
        EXPECT_EQ(Save().GetPerfectClear(4), c.rarity);
        EXPECT_TRUE(Screen().m_TimelinePerfect->IsActiveSelf());
        EXPECT_FALSE(Screen().m_TimelineSuccess->IsActiveSelf());
        ASSERT_TRUE(WaitForLeaveButtons());
        for (const char* badge : {"PerfectStar1", "PerfectStar2", "PerfectStar3"})
        {
            // Find sees active objects only, so over the three names this demands that the
            // vehicle's own badge is showing and the other two are not.
            EXPECT_EQ(Find(badge) != nullptr, std::string(badge) == c.badge) << badge;
        }
        m_engine.reset();
    }
}

TEST_F(ResultScreenTest, ACoinMissedPlaysTheClearPresentationWithoutARecord)
{
    Start(5, 4);
    Collect(4);
    Goal();
    EXPECT_TRUE(Screen().m_TimelineSuccess->IsActiveSelf());
    EXPECT_FALSE(Screen().m_TimelinePerfect->IsActiveSelf());
    EXPECT_EQ(Save().GetPerfectClear(4), 0);
    ASSERT_TRUE(WaitForLeaveButtons());
    // PerfectStar3 is the badge a rarity 1 vehicle gets for a perfect clear.
    EXPECT_EQ(Find("PerfectStar3"), nullptr);
}

// The record depends on the coins and not on reaching the goal: 4 of 4 taken is enough, even
// though the failure screen is the one shown.
TEST_F(ResultScreenTest, EveryCoinAndThenAFallRecordsAPerfectClearOnTheFailureScreen)
{
    store.Preset("Money", 10);
    Start(4, 2);
    Collect(4);
    Fall();
    EXPECT_TRUE(Screen().m_ScreenFailed->IsActiveSelf());
    EXPECT_FALSE(Screen().m_ScreenSuccess->IsActiveSelf());
    EXPECT_EQ(Save().GetPerfectClear(2), 1);
    EXPECT_EQ(Save().m_Money, 14);
    // The failure screen's bonus button is up at once, so its count runs.
    EXPECT_TRUE(FramesUntil([this] { return ShownFailed() == 14; }, 10));
}

TEST_F(ResultScreenTest, NextAfterTheBonusVideoShowsNoInterstitial)
{
    Start(10);
    Collect(3);
    Goal();
    ASSERT_TRUE(WaitForBonusButton());
    ASSERT_TRUE(Tap("ButtonAds"));
    ASSERT_TRUE(WaitForAdEnd());
    ASSERT_TRUE(WaitForLeaveButtons());
    // Read after the video has ended, so that the video's own start is not taken for an
    // interstitial.
    const int started = AdsStarted();
    ASSERT_TRUE(Tap("ButtonNext"));
    Frames(1);
    EXPECT_EQ(AdsStarted(), started);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 2);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("Money"), 3 + 3);
}

// The tap starts the ad, but the screen and the play level must stay as they are until it has
// closed. Only then does the stage advance from 1 to 2.
TEST_F(ResultScreenTest, NextWithoutTheBonusWaitsForTheInterstitial)
{
    Start(10);
    Collect(3);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    const int started = AdsStarted();
    ASSERT_TRUE(Tap("ButtonNext"));
    EXPECT_EQ(AdsStarted(), started + 1);
    Frames(5);
    EXPECT_NE(Result(), nullptr) << "the stage changes once the ad has closed";
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 1);
    ASSERT_TRUE(WaitForAdEnd());
    Frames(2);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 2);
    EXPECT_EQ(Stored("Money"), 3);
}

TEST_F(ResultScreenTest, ACourseWithoutAdsSkipsTheInterstitialButOffersTheBonusAndTheLootBox)
{
    store.Preset("m_RequestReviewState", static_cast<int>(SaveData::EnRequestReviewState::NoThanks));
    Start(10, 3);
    Collect(3);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    Frames(1);
    EXPECT_TRUE(IsShown(Screen().m_LootBox));
    ASSERT_TRUE(Tap("CancelButton"));
    Frames(1);
    EXPECT_FALSE(IsShown(Screen().m_LootBox));
    ASSERT_TRUE(Tap("ButtonAds"));
    EXPECT_TRUE(Result()->IsShowAds());
    ASSERT_TRUE(WaitForAdEnd());

    // A fresh screen: Retry after a clear shows no interstitial on this course either.
    ASSERT_TRUE(Tap("ButtonRetry"));
    Frames(1);
    EXPECT_EQ(Result(), nullptr);
    Collect(3);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    ASSERT_TRUE(Tap("CancelButton")); // the box is offered again on the new screen
    // No bonus video was watched on this second screen. That matters because a watched one
    // suppresses the interstitial by itself; here the unchanged count can be put down to the
    // course.
    const int started = AdsStarted();
    ASSERT_TRUE(Tap("ButtonNext"));
    Frames(1);
    EXPECT_EQ(AdsStarted(), started);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 4);
}

// Both runs share one session: the first Retry must leave the game ready for another run, and the
// second Collect starts it. The money adds up over the two, 2 and then 3, while the stage stays at
// 1.
TEST_F(ResultScreenTest, RetryShowsTheInterstitialOnlyAfterAClear)
{
    Start(10);
    Collect(2);
    Fall();
    ASSERT_TRUE(FramesUntil([this] { return IsShown(Screen().m_AdsButtonFailed); }));
    int started = AdsStarted();
    ASSERT_TRUE(Tap("ButtonRetry"));
    Frames(1);
    EXPECT_EQ(AdsStarted(), started);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(gameScene->IsGameOver());
    EXPECT_EQ(Stored("Money"), 2);

    Collect(1);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    started = AdsStarted();
    ASSERT_TRUE(Tap("ButtonRetry"));
    EXPECT_EQ(AdsStarted(), started + 1);
    ASSERT_TRUE(WaitForAdEnd());
    Frames(2);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 1);
    EXPECT_EQ(Stored("Money"), 3);
}

TEST_F(ResultScreenTest, TheReviewIsAskedOnlyWhenTheNewestStageIsTenOrAMultipleOfFiveAfter)
{
    for (const ReviewCase& c : c_ReviewCases)
    {
        if (!c.isPlayed)
        {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "saved " << c.savedLevel << ", stage " << c.stage);
        // Saved before Start, which would otherwise store the played stage as the newest one. With
        // 15 saved and stage 10 played, the stage number alone would qualify, yet nothing is
        // asked.
        store.Preset("Level", c.savedLevel);
        Start(10, c.stage);
        Collect(1);
        Goal();
        EXPECT_FALSE(IsShown(Screen().m_RequestPreview));
        ASSERT_TRUE(WaitForLeaveButtons());
        Frames(1);
        EXPECT_EQ(IsShown(Screen().m_RequestPreview), c.isAsked);
        m_engine.reset();
    }
}

// Stage 15 brings both dialogs at once: it is a review stage, and its course has a loot box.
TEST_F(ResultScreenTest, TheLootBoxWaitsForTheReviewDialogToClose)
{
    Start(10, 15);
    Collect(1);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    Frames(2);
    ASSERT_TRUE(IsShown(Screen().m_RequestPreview));
    EXPECT_FALSE(IsShown(Screen().m_LootBox));
    ASSERT_TRUE(Tap("Later"));
    Frames(1);
    EXPECT_EQ(Stored("m_RequestReviewState"), static_cast<int>(SaveData::EnRequestReviewState::Later));
    EXPECT_TRUE(IsShown(Screen().m_LootBox));
    EXPECT_TRUE(IsShown(LootBox()->GetSettings().m_AskMenu));
}

// Back answers the review as Later, then closes the loot box's ask menu; the result screen
// itself has no Back of its own and stays.
TEST_F(ResultScreenTest, BackClosesTheReviewAsLaterAndThenTheLootBox)
{
    Start(10, 15);
    Collect(1);
    Goal();
    ASSERT_TRUE(WaitForLeaveButtons());
    Frames(2);
    ASSERT_TRUE(IsShown(Screen().m_RequestPreview));
    input->FeedKey(Input::EnKey::Back);
    Frames(2);
    EXPECT_FALSE(IsShown(Screen().m_RequestPreview));
    EXPECT_EQ(Stored("m_RequestReviewState"), static_cast<int>(SaveData::EnRequestReviewState::Later));
    ASSERT_TRUE(IsShown(LootBox()->GetSettings().m_AskMenu));
    input->FeedKey(Input::EnKey::Back);
    Frames(2);
    EXPECT_FALSE(IsShown(Screen().m_LootBox));
    input->FeedKey(Input::EnKey::Back);
    Frames(2);
    EXPECT_NE(ui->FindButton("ButtonNext"), nullptr);
}

TEST_F(ResultScreenTest, TitleAfterAFallRestartsTheStageWithTheCoinsKept)
{
    store.Preset("Money", 100);
    Start(10, 6);
    Collect(3);
    Fall();
    ASSERT_TRUE(Tap("ButtonTitle"));
    Frames(1);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(gameScene->IsGameOver());
    // Start clears the pause, so a pause found here was set on the way back to the title.
    EXPECT_TRUE(GameParam::Instance(*m_engine).IsPause());
    EXPECT_EQ(GameParam::Instance(*m_engine).GetPlayLevel(), 6);
    EXPECT_EQ(Save().m_Money, 103);
    EXPECT_EQ(Stored("Money"), 103);
}

// The cheapest vehicle still to buy costs 300. The balance of 250 + 49 = 299 falls one short, and
// one more coin reaches the price exactly.
TEST_F(ResultScreenTest, TheBuyMarksFollowTheMoney)
{
    store.Preset("Money", 250);
    Start(100);
    Collect(49);
    Fall();
    Frames(1);
    EXPECT_EQ(Find("PossibleBuyMark"), nullptr) << "299 buys nothing";
    Collect(0);
    // Paid straight into the progress with the screen already up, so the mark has to follow the
    // balance and not just the state at loading.
    Saved().Earn(1);
    Frames(1);
    EXPECT_NE(Find("PossibleBuyMark"), nullptr);
}

} // namespace
} // namespace fr::test

namespace fr::test
{
namespace
{

// Item 0 is the coins taken and item 1 the coins on the course, here 4 and 5, whatever order the
// text names them in.
TEST_F(ResultWorld, TheCoinLabelFillsItsAuthoredFormatWithTheRunsCoins)
{
    Start(5);
    Collect(4);
    struct Case
    {
        const char* authored;
        const char* shown;
    };
    // A format item naming no argument stays as written, so a slip in the text shows on screen.
    const Case cases[] = {{"{0} / {1}", "4 / 5"},
                          {"{1} coins, {0} taken", "5 coins, 4 taken"},
                          {"{0:000}", "004"},
                          {"{0} / {2}", "4 / {2}"},
                          {"no coins", "no coins"}};
    for (const Case& c : cases)
    {
        // A new label for each row, with its text set before the controller is added, so that the
        // controller finds the authored format and not an already filled one.
        SceneObject& object = m_engine->GetScenes().CreateObject("Label");
        Text& label = object.AddComponent<Text>();
        label.SetText(c.authored);
        object.AddComponent<ResultTextCtrl>();
        Frames(1);
        EXPECT_EQ(label.GetText(), c.shown) << c.authored;
    }
    Goal();
    // The panel's label is filled when the presentation first shows it.
    const SceneObject* coins = Screen().m_ScreenSuccess->FindChild("MoneyPanel/CoinsText/Label/Face");
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(FramesUntil([coins] { return coins->IsActiveInHierarchy(); }));
    Frames(1);
    EXPECT_EQ(coins->GetComponent<Text>()->GetText(), "4 / 5");
}

TEST_F(ResultWorld, WithoutAPlayerTheLabelKeepsItsText)
{
    Start(5);
    // From here on the player pointer is stale, so Collect, Goal and Fall, which use it, must not
    // be called.
    m_engine->GetScenes().Destroy(player->GetObject());
    Frames(1);
    SceneObject& object = m_engine->GetScenes().CreateObject("Label");
    Text& label = object.AddComponent<Text>();
    label.SetText("{0} / {1}");
    object.AddComponent<ResultTextCtrl>();
    Frames(1);
    EXPECT_EQ(label.GetText(), "{0} / {1}");
}

} // namespace
} // namespace fr::test

namespace fr::test
{
namespace
{

TEST_F(ResultWorld, AMissingVehicleOrGameSceneSkipsOnlyWhatNeedsIt)
{
    store.Preset("Money", 50);
    Start(3);
    Collect(3);
    SceneManager& scenes = m_engine->GetScenes();
    scenes.Destroy(gameScene->GetObject());
    Frames(1);
    // Loaded by hand, since the controller that would load it at the end of a run has just been
    // destroyed.
    ASSERT_NE(scenes.LoadSceneNow(ResultSceneCtrl::c_SceneName, SceneManager::EnLoadMode::Additive), nullptr);
    // No game scene controller: the screens stay as authored, yet the coins are paid.
    EXPECT_TRUE(Screen().m_ScreenSuccess->IsActiveSelf());
    EXPECT_TRUE(Screen().m_ScreenFailed->IsActiveSelf());
    EXPECT_EQ(Save().m_Money, 53);
    Frames(5);
    // The first screen has to go before the second load, so that Screen() finds the new
    // controller.
    scenes.UnloadSceneNow(ResultSceneCtrl::c_SceneName);

    // No vehicle either: nothing paid, nothing recorded, and the balance is shown as it is.
    scenes.Destroy(player->GetObject());
    Frames(1);
    ASSERT_NE(scenes.LoadSceneNow(ResultSceneCtrl::c_SceneName, SceneManager::EnLoadMode::Additive), nullptr);
    EXPECT_EQ(Save().m_Money, 53);
    // All 3 coins were taken, so a zero here means that neither load recorded a perfect clear, the
    // first for want of the game scene controller.
    EXPECT_EQ(Save().GetPerfectClear(1), 0);
    Frames(5);
    EXPECT_EQ(Screen().m_TextMoneyFailed->GetText(), "53");
}

} // namespace
} // namespace fr::test
