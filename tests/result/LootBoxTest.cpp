/*
 * Plays the loot box menu from its draw to the granted prize, with the player's clicks, the video
 * and the save in play. Open builds a menu from two pools and runs its first frame, by which time
 * the prize is drawn; Watch then takes the box through the video and the opening to the item menu.
 * Win counts live in the save, so boxes opened one after another in a test see what the earlier
 * ones won.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/menus/LootBoxItemCtrlMoney.h"
#include "game/menus/LootBoxLottery.h"
#include "result/ResultWorld.h"

#include <memory>

namespace fr::test
{
namespace
{

using EnPhase = LootBoxCtrl::EnPhase;

// A loot box menu of the test's own pools, with money prizes and a half-second opening.
class LootBoxTest : public ResultWorld
{
protected:
    struct Entry
    {
        int weight;
        int limit;
        int money;
    };

    LootBoxCtrl& Open(std::initializer_list<Entry> first, std::initializer_list<Entry> second,
                      const std::string& option = "")
    {
        // The engine is started once per test, so a second box works on the same save and win
        // counts. The option takes effect only on that first call.
        if (!m_engine)
        {
            Start(1, 1, option);
        }
        SceneManager& scenes = m_engine->GetScenes();
        SceneObject& menu = scenes.CreateObject("LootBox");
        // The menu stays inactive until the component and its settings are in place; activating it
        // below sets the box going with everything ready.
        menu.SetActive(false);
        LootBoxCtrl::Settings settings;
        settings.m_AskMenu = menu.CreateChild("AskMenu");
        SceneObject& reward = menu.CreateChild("RewardMenu");
        settings.m_RewardMenu = reward;
        // The half second leaves room between the counted win and the granted prize, so that tests
        // can look at the state in between.
        auto clip = std::make_shared<AnimationClip>("Open", 0.5f, false);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState(controller->AddLayer("Base"), "Open", clip);
        settings.m_RewardAnim = reward.AddComponent<Animator>(controller);
        auto fill = [&scenes](std::initializer_list<Entry> entries, std::vector<LootBoxItemParam>& pool)
        {
            for (const Entry& entry : entries)
            {
                // The template is named after its money, which lets a test find the copy as
                // "Prize500". The pool holds just a pointer, so the template has to outlive the
                // box.
                SceneObject& prize = scenes.Templates().CreateObject("Prize" + std::to_string(entry.money));
                prize.AddComponent<LootBoxItemCtrlMoney>(entry.money);
                pool.push_back({entry.weight, entry.limit, &prize});
            }
        };
        fill(first, settings.m_ItemParamList);
        fill(second, settings.m_ItemParamList2nd);
        LootBoxCtrl& lootBox = menu.AddComponent<LootBoxCtrl>(std::move(settings));
        menu.SetActive(true);
        Frames(1);
        return lootBox;
    }

    // Reward button, the video to its end, the opening; true when the prize came.
    bool Watch(LootBoxCtrl& lootBox)
    {
        lootBox.OnClick_RewardButton();
        // Without the Ads phase no video was started, so there is no end to wait for.
        if (lootBox.GetPhase() != EnPhase::Ads || !WaitForAdEnd())
        {
            return false;
        }
        // The box takes up the video's result in a frame of its own after the ad has ended.
        Frames(1);
        return FramesUntil([&lootBox] { return lootBox.GetPhase() == EnPhase::ItemMenu; }, 100);
    }
};

TEST_F(LootBoxTest, ThePrizeIsDrawnBeforeTheAskMenuShows)
{
    // Entry 0 has weight 0, so the draw can only give index 1 and needs no fixed seed.
    LootBoxCtrl& lootBox = Open({{0, 0, 1}, {5, 0, 2}}, {{5, 0, 3}});
    EXPECT_EQ(lootBox.GetPhase(), EnPhase::AskMenu);
    EXPECT_EQ(lootBox.GetItemIndex(), 1);
    EXPECT_FALSE(lootBox.IsDrawnFromSecondPool());
    EXPECT_TRUE(lootBox.GetSettings().m_AskMenu->IsActiveSelf());
    EXPECT_FALSE(lootBox.GetSettings().m_RewardMenu->IsActiveSelf());
    EXPECT_FALSE(lootBox.IsEnd());
}

TEST_F(LootBoxTest, AFinishedVideoCountsTheWinAtOnceAndThePrizeGrantsItselfAfterTheOpening)
{
    store.Preset("Money", 10);
    LootBoxCtrl& lootBox = Open({{1, 0, 500}}, {});
    lootBox.OnClick_RewardButton();
    ASSERT_EQ(lootBox.GetPhase(), EnPhase::Ads);
    ASSERT_TRUE(WaitForAdEnd());
    Frames(1);
    EXPECT_EQ(lootBox.GetPhase(), EnPhase::RewardMenu);
    EXPECT_FALSE(lootBox.GetSettings().m_AskMenu->IsActiveSelf());
    EXPECT_TRUE(lootBox.GetSettings().m_RewardMenu->IsActiveSelf());
    // The win is stored while the money is still the old 10: count and prize are two separate
    // steps.
    EXPECT_EQ(Stored("m_LootBoxValues000"), 1);
    EXPECT_EQ(Save().m_Money, 10) << "the prize comes after the opening";

    ASSERT_TRUE(FramesUntil([&lootBox] { return lootBox.GetPhase() == EnPhase::ItemMenu; }, 100));
    // The prize grants on its first frame, one after the phase has changed.
    Frames(1);
    EXPECT_NE(lootBox.GetObject().FindChild("Prize500"), nullptr);
    EXPECT_EQ(Save().m_Money, 510);
    EXPECT_EQ(Stored("Money"), 510);

    EXPECT_FALSE(lootBox.IsEnd());
    // The item menu stays until the pointer is pressed; the prize alone does not end the box.
    input->FeedPointerDown({270.0f, 480.0f});
    Frames(1);
    EXPECT_TRUE(lootBox.IsEnd());
}

TEST_F(LootBoxTest, ASkippedVideoGoesBackToTheAskMenuWithoutCounting)
{
    LootBoxCtrl& lootBox = Open({{1, 0, 500}}, {}, "player=skip");
    lootBox.OnClick_RewardButton();
    ASSERT_EQ(lootBox.GetPhase(), EnPhase::Ads);
    ASSERT_TRUE(WaitForAdEnd());
    Frames(1);
    EXPECT_EQ(lootBox.GetPhase(), EnPhase::AskMenu);
    EXPECT_EQ(Save().m_LootBoxValues[0], 0);
    EXPECT_EQ(lootBox.GetObject().FindChild("Prize500"), nullptr);
    // The player may try again.
    Frames(10);
    lootBox.OnClick_RewardButton();
    EXPECT_EQ(lootBox.GetPhase(), EnPhase::Ads);
}

TEST_F(LootBoxTest, NoVideoReadyLeavesTheAskMenuAndCancelEndsInAnyPhase)
{
    LootBoxCtrl& lootBox = Open({{1, 0, 500}}, {}, "fill=0");
    // With "fill=0" no video is ready, so the click leaves the box where it was and the player can
    // still cancel.
    lootBox.OnClick_RewardButton();
    EXPECT_EQ(lootBox.GetPhase(), EnPhase::AskMenu);
    lootBox.OnClick_CancelButton();
    EXPECT_TRUE(lootBox.IsEnd());
    EXPECT_EQ(Save().m_LootBoxValues[0], 0);
}

TEST_F(LootBoxTest, AnEntryWonUpToItsLimitIsNoLongerDrawn)
{
    // Entry 0 takes all but 1 of 1,000,001 chances, so the first draw is as good as certain. Once
    // it has been won, its limit of 1 is reached and entry 1 is all that remains.
    LootBoxCtrl& first = Open({{1000000, 1, 500}, {1, 0, 7}}, {});
    ASSERT_EQ(first.GetItemIndex(), 0);
    ASSERT_TRUE(Watch(first));
    EXPECT_EQ(Save().m_LootBoxValues[0], 1);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Open({{1000000, 1, 500}, {1, 0, 7}}, {}).GetItemIndex(), 1);
    }
}

TEST_F(LootBoxTest, TheSecondPoolServesOnlyWhenTheFirstIsUsedUpAndKeepsItsOwnCounts)
{
    store.Preset("m_LootBoxValues000", 1);
    store.Preset("m_LootBoxValues001", 2);
    // The stored counts 1 and 2 equal the first pool's limits, so nothing there can be drawn. In
    // the second pool entry 0 has no weight, which leaves index 1.
    LootBoxCtrl& fallBack = Open({{5, 1, 1}, {5, 2, 2}}, {{0, 0, 3}, {5, 3, 4}});
    EXPECT_TRUE(fallBack.IsDrawnFromSecondPool());
    EXPECT_EQ(fallBack.GetItemIndex(), 1);
    ASSERT_TRUE(Watch(fallBack));
    EXPECT_EQ(Stored("m_LootBoxValues2nd001"), 1);
    // The win was at index 1 of the second pool; the first pool's count at the same index must not
    // move.
    EXPECT_EQ(Stored("m_LootBoxValues001"), 2);
    EXPECT_EQ(Save().m_LootBoxValues2nd[0], 0);

    // One unlimited entry in the first pool and it never falls back.
    LootBoxCtrl& kept = Open({{5, 1, 1}, {5, 0, 9}}, {{5, 0, 4}});
    // Limit 0 means unlimited, so the two wins already stored for entry 1 do not bar it, and its
    // weight keeps the first pool in use.
    EXPECT_FALSE(kept.IsDrawnFromSecondPool());
    EXPECT_EQ(kept.GetItemIndex(), 1);
    ASSERT_TRUE(Watch(kept));
    // Wins of an unlimited entry are counted as well: 2 stored before, 3 now.
    EXPECT_EQ(Save().m_LootBoxValues[1], 3);
    EXPECT_EQ(Save().m_LootBoxValues2nd[0], 0);
}

TEST_F(LootBoxTest, BothPoolsUsedUpEndOnTheFirstFrameShowingNothing)
{
    store.Preset("m_LootBoxValues000", 1);
    // Entry 0 has reached its limit and the other weights are 0 and -1, so both pools have a total
    // of 0.
    LootBoxCtrl& lootBox = Open({{5, 1, 1}, {0, 0, 2}}, {{-1, 0, 3}});
    EXPECT_TRUE(lootBox.IsEnd());
    EXPECT_EQ(lootBox.GetItemIndex(), LootBoxLottery::c_None);
    EXPECT_FALSE(lootBox.GetSettings().m_AskMenu->IsActiveSelf());
    EXPECT_FALSE(lootBox.GetSettings().m_RewardMenu->IsActiveSelf());
}

TEST_F(LootBoxTest, AWinPastTheCountSlotsIsGrantedButNotCounted)
{
    Start(1);
    // 50 entries of weight 0, then an unlimited one at index 50; no opening animation to wait for.
    std::vector<LootBoxItemParam> pool(50, LootBoxItemParam{0, 0, nullptr});
    SceneObject& prize = m_engine->GetScenes().Templates().CreateObject("Prize51");
    prize.AddComponent<LootBoxItemCtrlMoney>(51);
    pool.push_back({1, 0, &prize});
    SceneObject& menu = m_engine->GetScenes().CreateObject("LootBox50");
    menu.SetActive(false);
    LootBoxCtrl::Settings settings;
    settings.m_ItemParamList = pool;
    // The settings name no menus and no animation, so the box also has to get through its phases
    // with these left empty.
    LootBoxCtrl& wide = menu.AddComponent<LootBoxCtrl>(std::move(settings));
    menu.SetActive(true);
    Frames(1);
    // The slots run from 0 to 49, which makes 50 the first index without one.
    ASSERT_EQ(wide.GetItemIndex(), 50);
    const SaveData before = Save();
    ASSERT_TRUE(Watch(wide));
    Frames(1);
    // The whole array is compared, so a win booked to some other slot would show too.
    EXPECT_EQ(Save().m_LootBoxValues, before.m_LootBoxValues);
    EXPECT_EQ(Save().m_Money, before.m_Money + 51);
}

} // namespace
} // namespace fr::test
