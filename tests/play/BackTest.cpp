/*
 * Feeds the Back key into a headless game and checks which layer of the menus it closes. The tests
 * open something by clicking its button, press Back and compare the current screen's name. One
 * press takes away the topmost layer: a dialog, then a nested level, then the sub-screen. On the
 * bare title it opens the quit question instead.
 */
#include "app/StateDump.h"
#include "engine/input/Input.h"
#include "game/menus/TitleSceneCtrl.h"
#include "play/GameRun.h"

#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

std::string Screen(GameRun& run)
{
    return StateDump::CurrentScreen(run.GetEngine());
}

void PressBack(GameRun& run, int frames = 3)
{
    run.Session().GetInput().FeedKey(Input::EnKey::Back);
    run.Frames(frames);
}

TEST(Back, OnTheTitleAsksWhetherToQuit)
{
    GameRun run;
    run.Frames(5);
    ASSERT_EQ(Screen(run), "title");
    PressBack(run);
    EXPECT_TRUE(run.Find("QuitDialog")->IsActiveInHierarchy());
    // Click returns true once the button is found, even if something covers it, so only the screen
    // name below shows that the press had no effect.
    ASSERT_TRUE(run.Click("StartButton"));
    run.Frames(2);
    EXPECT_EQ(Screen(run), "title") << "the question covers the menu";
    // Back again is "stay".
    PressBack(run);
    EXPECT_FALSE(run.Find("QuitDialog")->IsActiveInHierarchy());
    EXPECT_FALSE(run.GetEngine().IsQuitRequested());
    PressBack(run);
    ASSERT_TRUE(run.Click("QuitButton"));
    EXPECT_TRUE(run.GetEngine().IsQuitRequested());
}

// Each sub-screen of the title closes on Back, and the title is what the player sees again.
TEST(Back, ClosesTheSubScreensOfTheTitle)
{
    struct Case
    {
        const char* button;
        const char* screen;
        int depth; // how many Backs lead out
    };
    const Case cases[] = {{"GarageButton", "garage", 1}, {"StageButton", "stageSelect", 2}};
    GameRun run;
    run.Frames(5);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(run.Click(c.button)) << c.button;
        run.Frames(30);
        ASSERT_EQ(Screen(run), c.screen);
        // Stage selection has two levels, so the extra click goes down to the stages and the first
        // Back only returns to the groups.
        if (c.depth == 2)
        {
            ASSERT_TRUE(run.Click("LevelButton0"));
            run.Frames(10);
            PressBack(run);
            EXPECT_EQ(Screen(run), c.screen) << "Back leads from the stages to the groups first";
        }
        PressBack(run);
        EXPECT_EQ(Screen(run), "title") << c.screen;
        EXPECT_FALSE(run.Find("QuitDialog")->IsActiveInHierarchy()) << c.screen;
    }
}

TEST(Back, TheGaragesDialogCloseBeforeTheGarage)
{
    GameRun run;
    run.Frames(5);
    ASSERT_TRUE(run.Click("GarageButton"));
    run.Frames(30);
    ASSERT_TRUE(run.Click("ButtonVehicle01"));
    run.Frames(5);
    ASSERT_NE(run.Find("MsgNoMoney"), nullptr);
    // Either dialog may answer the click, so both are accepted here and both must be gone after
    // Back.
    ASSERT_TRUE(run.Find("MsgNoMoney")->IsActiveInHierarchy() ||
                run.Find("MsgConfirm")->IsActiveInHierarchy());
    PressBack(run);
    EXPECT_FALSE(run.Find("MsgNoMoney")->IsActiveInHierarchy());
    EXPECT_FALSE(run.Find("MsgConfirm")->IsActiveInHierarchy());
    EXPECT_EQ(Screen(run), "garage");
    PressBack(run);
    EXPECT_EQ(Screen(run), "title");
}

} // namespace
} // namespace fr::test
