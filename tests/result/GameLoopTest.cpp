#include "content/text/GarageTexts.h"
#include "content/ui/garage/GaragePictures.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsManager.h"
#include "game/menus/LootBoxCtrl.h"
#include "game/menus/LootBoxItemCtrlVehicle.h"
#include "result/GameLoopFixture.h"

namespace fr::test
{
namespace
{

TEST_F(GameLoopFixture, ClearCountUpBonusNextAFallRetryAndTitleAfterAClear)
{
    Begin();
    ASSERT_EQ(GameParam::Instance(GetEngine()).GetPlayLevel(), 1);

    // Stage 1 to the goal.
    ASSERT_TRUE(Run(EnRun::Steer));
    ASSERT_TRUE(GameScene()->IsGoal());
    ResultSceneCtrl* result = Result();
    ASSERT_TRUE(IsShown(result->GetSettings().m_ScreenSuccess));
    const int score = Player()->GetScore();
    ASSERT_GT(score, 0);
    EXPECT_EQ(Save().m_Money, score);
    EXPECT_EQ(Stored("Money"), score) << "the coins are saved as the screen shows";
    EXPECT_EQ(Stored("Level"), 2) << "and so is the next stage";

    // The balance counts up once the bonus button shows.
    ASSERT_TRUE(FramesUntil([&] { return IsShown(result->GetSettings().m_AdsButtonSuccess); }));
    const int shownAtStart = result->GetDispMoneyValue();
    Frames(3);
    EXPECT_GT(result->GetDispMoneyValue(), shownAtStart);
    ASSERT_TRUE(FramesUntil([&] { return result->GetDispMoneyValue() == score; }));
    EXPECT_EQ(result->GetSettings().m_TextMoneySuccess->GetText(), std::to_string(score));

    // The bonus video through the stand-in network doubles the payout.
    ASSERT_TRUE(Tap("ButtonAds"));
    ASSERT_TRUE(result->IsShowAds());
    ASSERT_TRUE(FramesUntil([this] { return AdsManager::Of(GetEngine()).IsEnd(); }));
    Frames(1);
    EXPECT_EQ(AdsManager::Of(GetEngine()).Result(), AdsManager::EnResult::Finished);
    EXPECT_EQ(Save().m_Money, 2 * score);
    ASSERT_TRUE(FramesUntil([&] { return result->GetDispMoneyValue() == 2 * score; }));

    // Next: saved, and stage 2 built and reset within two frames of the result screen closing.
    ASSERT_TRUE(Tap("ButtonNext"));
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(GetEngine().GetScenes().FindObject("ScreenSuccess", true), nullptr)
        << "the screens go with their scene";
    Frames(2);
    EXPECT_EQ(GameScene()->GetChangeStageStep(), GameSceneCtrl::EnChangeStageStep::End);
    EXPECT_EQ(GameParam::Instance(GetEngine()).GetPlayLevel(), 2);
    EXPECT_FALSE(GameScene()->IsGoal());
    EXPECT_FALSE(Player()->IsStart());
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("Money"), 2 * score);
    const int money = 2 * score;

    // Stage 2 without steering, down onto the ground: the failure screen, Retry.
    ASSERT_TRUE(Run(EnRun::Fall));
    ASSERT_TRUE(GameScene()->IsGameOver());
    ASSERT_TRUE(IsShown(Result()->GetSettings().m_ScreenFailed));
    const int fallScore = Player()->GetScore();
    ASSERT_TRUE(Tap("ButtonRetry"));
    EXPECT_EQ(Result(), nullptr);
    Frames(1);
    EXPECT_FALSE(GameScene()->IsGameOver());
    EXPECT_EQ(Player()->GetScore(), 0);
    EXPECT_EQ(GameParam::Instance(GetEngine()).GetPlayLevel(), 2);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("Money"), money + fallScore);

    // Stage 2 to the goal, then Title: levelled up and saved, the title menu over stage 3.
    ASSERT_TRUE(Run(EnRun::Steer));
    ASSERT_TRUE(GameScene()->IsGoal());
    const int clearScore = Player()->GetScore();
    ASSERT_TRUE(FramesUntil([this] { return IsShown(Result()->GetSettings().m_ButtonGroupSuccess); }));
    ASSERT_TRUE(Tap("ButtonTitle"));
    EXPECT_EQ(Result(), nullptr);
    Frames(2);
    EXPECT_TRUE(GameParam::Instance(GetEngine()).IsPause());
    EXPECT_EQ(GameParam::Instance(GetEngine()).GetPlayLevel(), 3);
    EXPECT_EQ(GameScene()->GetChangeStageStep(), GameSceneCtrl::EnChangeStageStep::End);
    EXPECT_EQ(Stored("Level"), 3);
    EXPECT_EQ(Stored("Money"), money + fallScore + clearScore);
}

} // namespace
} // namespace fr::test

namespace fr::test
{
namespace
{

TEST_F(GameLoopFixture, ALootBoxOpenedWithAVideoGivesACarThatIsSavedAtOnce)
{
    Preset("Level", 3);
    Preset("m_RequestReviewState", static_cast<int>(SaveData::EnRequestReviewState::NoThanks));
    Begin();
    ASSERT_TRUE(Run(EnRun::StraightToGoal));
    ResultSceneCtrl* result = Result();
    ASSERT_TRUE(FramesUntil([&] { return IsShown(result->GetSettings().m_LootBox); }));
    Frames(1); // its first frame draws the prize
    LootBoxCtrl& lootBox = *GetEngine().GetScenes().FindObjectOfType<LootBoxCtrl>();
    ASSERT_FALSE(lootBox.IsDrawnFromSecondPool()) << "cars come first";
    const int drawn = lootBox.GetItemIndex();
    ASSERT_GE(drawn, 0);

    ASSERT_TRUE(Tap("RewardButton"));
    ASSERT_TRUE(FramesUntil([&] { return lootBox.GetPhase() == LootBoxCtrl::EnPhase::ItemMenu; }));
    Frames(2);
    // The win is counted and the car owned, both already on disk.
    EXPECT_EQ(Stored(SaveDataManager::CreateLootBoxValuesKey(drawn)), 1);
    const LootBoxItemParam& prize = lootBox.GetSettings().m_ItemParamList[static_cast<std::size_t>(drawn)];
    const int vehicleNo = prize.m_ItemTemplate->GetComponent<LootBoxItemCtrlVehicle>()->GetVehicleIndex();
    EXPECT_EQ(Stored(SaveDataManager::CreateUnlockVehicleKey(vehicleNo)), 1);
    EXPECT_NE(Save().m_VehicleNo, vehicleNo) << "won, not chosen";
    // The card shows the car as the garage does: its picture drawn from the model, and its name.
    const SceneObject* card =
        lootBox.GetObject().FindChild("PrizeVehicle" + std::to_string(vehicleNo) + "/Card");
    ASSERT_NE(card, nullptr);
    const SceneObject* picture = card->FindChild("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsActiveInHierarchy());
    const Sprite& garagePicture = GaragePictures::Load()[static_cast<std::size_t>(vehicleNo)];
    ASSERT_TRUE(garagePicture.IsValid());
    EXPECT_EQ(picture->GetComponent<UiImage>()->GetSprite().texture, garagePicture.texture);
    const SceneObject* name = card->FindChild("CarName/Label/Face");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<Text>()->GetText(),
              GarageTexts::c_VehicleNames[static_cast<std::size_t>(vehicleNo)].english);

    // A touch closes the box; the result screen stays until Next.
    m_session->GetInput().FeedPointerDown({270.0f, 300.0f});
    Frames(1);
    m_session->GetInput().FeedPointerUp({270.0f, 300.0f});
    Frames(2);
    EXPECT_FALSE(IsShown(result->GetSettings().m_LootBox));
    ASSERT_TRUE(Tap("ButtonNext"));
    Frames(2);
    EXPECT_EQ(Stored("Level"), 4);
}

} // namespace
} // namespace fr::test
