/*
 * Builds a small scene around the in-play display, feeds it coins, pause changes and frames, and
 * reads back its labels, combo effects and group visibility. Collect changes the player's score
 * without running a frame, and Frame then lets the display see the new state, so the order
 * Collect, Frame, expectation matters throughout. The formatting helpers are checked first without
 * an engine, and the stage label last on a small object of its own.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/play/CanvasPlayableCtrl.h"
#include "game/play/StageNameTxtCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/PlayFixture.h"

namespace fr::test
{
namespace
{

TEST(PlayDisplayTexts, ScoreAndRaceTime)
{
    EXPECT_EQ(CanvasPlayableCtrl::ScoreText(0, 12), "0 / 12");
    EXPECT_EQ(CanvasPlayableCtrl::ScoreText(3, 12), "3 / 12");
    struct Case
    {
        float seconds;
        std::array<std::string, 3> texts;
    };
    // Hundredths are cut off, not rounded: 83.456 s gives 45 and 59.999 s stays at 59.99 instead
    // of turning into a full minute. Minutes have no upper limit and no hour field, so 6000.5 s
    // reads 100 minutes.
    const Case cases[] = {
        {0.0f, {"00:", "00.", "00"}},
        {83.456f, {"01:", "23.", "45"}},
        {59.999f, {"00:", "59.", "99"}},
        {6000.5f, {"100:", "00.", "50"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CanvasPlayableCtrl::TimeTexts(c.seconds), c.texts) << c.seconds;
    }
}

Text& AddText(SceneObject& parent, const char* name)
{
    SceneObject& object = parent.CreateChild(name);
    RectNode::Of(object);
    return object.AddComponent<Text>();
}

// The display over a bare vehicle controller whose coins arrive as trigger entries.
class PlayDisplayTest : public PlayFixture
{
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The context has to be on the engine before GameParam::Instance(engine) is used further
        // down.
        AddContext(engine);
        SceneManager& scenes = engine.GetScenes();
        player = &scenes.CreateObject("Player").AddComponent<PlayerCtrl>();
        SceneObject& canvas = scenes.CreateObject("CanvasPlayable");
        RectNode::Of(canvas);
        CanvasPlayableCtrl::Settings settings;
        settings.m_PlayerCtrl = player;
        settings.m_InPlayObjects = &canvas.CreateChild("InPlay");
        settings.m_InGameObjects = &canvas.CreateChild("InGame");
        settings.m_ScoreText = &AddText(*settings.m_InGameObjects, "ScoreText");
        settings.m_MinText = &AddText(*settings.m_InGameObjects, "MinText");
        settings.m_SecText = &AddText(*settings.m_InGameObjects, "SecText");
        settings.m_MilliSecText = &AddText(*settings.m_InGameObjects, "MilliSecText");
        // Three milestones but only two effects: the third, at 20 coins, moves the combo index on
        // with nothing to show.
        settings.m_ComboEfxEmitScores = {5, 10, 20};
        for (const char* name : {"Nice", "Great"})
        {
            SceneObject& effect = scenes.Templates().CreateObject(name);
            RectNode::Of(effect);
            settings.m_ComboEffects.push_back(&effect);
        }
        coin = &scenes.CreateObject("Coin");
        coin->SetTag("Collectables");
        display = &canvas.AddComponent<CanvasPlayableCtrl>(settings);
        GameParam::Instance(engine).SetIsPause(false);
        // One frame up front, so that each test starts from a display that has already updated
        // once.
        Frame();
    }

    void Frame() { engine.RunFrames(1, 0.02f); }
    // Adds coins without running a frame, so the display meets the whole batch at once on its next
    // update. The first call also starts the run.
    void Collect(int count)
    {
        // Coins count only in a run, after GO.
        if (!player->IsStart())
        {
            player->SetIsStart(true);
        }
        for (int i = 0; i < count; ++i)
        {
            player->OnTriggerEnter(*coin);
        }
    }
    std::string Shown() const
    {
        const SceneObject* effect = display->GetComboEffect();
        return effect != nullptr ? effect->GetName() : "none";
    }
    // The name must be one of the four texts SetUp puts under InGame, as the lookup result is used
    // without a check.
    Text& Label(const char* name)
    {
        return *display->GetSettings().m_InGameObjects->FindChild(name)->GetComponent<Text>();
    }

    // The context holds pointers to the recorders in the base fixture. A member of the derived
    // class is destroyed before those, so the engine never outlives them.
    Engine engine;
    PlayerCtrl* player = nullptr;
    SceneObject* coin = nullptr;
    CanvasPlayableCtrl* display = nullptr;
};

TEST_F(PlayDisplayTest, BeforeTheStartShowsNoCoinsAndZeroTime)
{
    EXPECT_TRUE(display->GetSettings().m_InPlayObjects->IsActiveSelf());
    EXPECT_EQ(Label("ScoreText").GetText(), CanvasPlayableCtrl::ScoreText(0, player->GetScoreMax()));
    EXPECT_EQ(Label("MinText").GetText(), "00:");
    EXPECT_EQ(Label("SecText").GetText(), "00.");
    EXPECT_EQ(Label("MilliSecText").GetText(), "00");
}

TEST_F(PlayDisplayTest, LabelsWrittenElsewhereShowTheirValuesAgainOnTheNextFrame)
{
    // The score and time have not changed here, so a display that wrote its labels only on a
    // change would leave "stale" standing.
    Label("ScoreText").SetText("stale");
    Label("MinText").SetText("stale");
    Frame();
    EXPECT_EQ(Label("ScoreText").GetText(), CanvasPlayableCtrl::ScoreText(0, player->GetScoreMax()));
    EXPECT_EQ(Label("MinText").GetText(), "00:");
    Collect(3);
    Frame();
    EXPECT_EQ(Label("ScoreText").GetText(), CanvasPlayableCtrl::ScoreText(3, player->GetScoreMax()));
}

TEST_F(PlayDisplayTest, MilestonesShowOneEffectAtATimeWhileTemplatesLast)
{
    Collect(4);
    Frame();
    EXPECT_EQ(Shown(), "none");
    Collect(1);
    Frame();
    EXPECT_EQ(Shown(), "Nice");
    EXPECT_EQ(display->GetSettings().m_InPlayObjects->GetChildCount(), 1);
    Collect(5);
    Frame();
    EXPECT_EQ(Shown(), "Great");
    // The total is now 20, the third milestone: the index goes to 3, and the effect from the
    // second is gone too.
    Collect(10);
    Frame();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(display->GetComboIndex(), 3);
    Collect(30);
    Frame();
    EXPECT_EQ(display->GetComboIndex(), 3);
    // Only the last effect ever lives.
    EXPECT_EQ(display->GetSettings().m_InPlayObjects->GetChildCount(), 0);
}

TEST_F(PlayDisplayTest, TwoMilestonesInOneFrameShowOnTwoFrames)
{
    // Ten coins pass the milestones at 5 and 10 together, yet one frame handles only one of them;
    // the second waits for the next frame.
    Collect(10);
    Frame();
    EXPECT_EQ(Shown(), "Nice");
    Frame();
    EXPECT_EQ(Shown(), "Great");
}

TEST_F(PlayDisplayTest, PauseHidesBothGroupsAndResetsTheCombo)
{
    Collect(5);
    Frame();
    GameParam::Instance(engine).SetIsPause(true);
    Frame();
    EXPECT_FALSE(display->GetSettings().m_InPlayObjects->IsActiveSelf());
    EXPECT_FALSE(display->GetSettings().m_InGameObjects->IsActiveSelf());
    EXPECT_EQ(display->GetComboIndex(), 0);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(PlayDisplayTest, StageLabelFollowsThePlayLevel)
{
    SceneObject& plate = engine.GetScenes().CreateObject("StageName");
    RectNode::Of(plate);
    Text& text = AddText(plate, "Text");
    StageNameTxtCtrl& stageName = plate.AddComponent<StageNameTxtCtrl>();
    Frame();
    EXPECT_EQ(text.GetText(), "STAGE 1");
    GameParam::Instance(engine).SetPlayLevel(3); // the last of the small database
    // The label is read straight after Restart, with no frame between, so Restart itself must
    // write the new level.
    stageName.Restart();
    EXPECT_EQ(text.GetText(), "STAGE 3");
}

} // namespace
} // namespace fr::test
