/*
 * Plays the stage select inside a whole running game: taps, drags and keys go in, frames run, and
 * the checks read the screen, the saved progress and the course. The screen makes its rows over
 * several frames, so a test that needs a certain row waits first until the count of made rows
 * reaches the total; OpenGroup joins opening, that wait and the tap on a group. Stages count from
 * 1, but groups, pages and rows count from 0, with five stages to a row, twenty rows to a page and
 * ten pages.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/menus/ButtonGroupControl.h"
#include "game/menus/Button_LevelControl.h"
#include "game/menus/Button_wakuControl.h"
#include "game/menus/StageSelectControl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/GameSceneCtrl.h"
#include "play/GameRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace fr::test
{
namespace
{

using EnStep = StageSelectControl::EnStep;

// The whole game on its title, with the stage select one tap away.
class StageSelectTest : public ::testing::Test
{
protected:
    // The options must be ready before run is built, so they come from a static function that
    // needs no member of the fixture.
    explicit StageSelectTest(GameRun::Options options = WithoutAds()) : run(options) { run.Frames(5); }

    static GameRun::Options WithoutAds()
    {
        GameRun::Options options;
        options.ads = GameRun::c_NoAds;
        return options;
    }

    const SaveData& Save() { return run.Game().GetProgress().GetSaveData(); }
    Progress& Saved() { return run.Game().GetProgress(); }
    // Tests compare this pointer before and after an action: the same object means the course was
    // kept, another one means it was rebuilt.
    SceneObject* Course()
    {
        return run.GetEngine().GetScenes().FindObjectOfType<CourseGenerator>()->GetCourse();
    }

    // STAGES on the title, as a finger does it; the screen's first frame is the tap's last.
    StageSelectControl& Open()
    {
        // GoogleTest's ASSERT macros return without a value, so helpers that return a reference
        // have to use EXPECT.
        EXPECT_TRUE(run.Click("StageButton"));
        SceneObject* menu = run.Title().GetStageSelectMenu();
        EXPECT_NE(menu, nullptr);
        return *menu->GetComponent<StageSelectControl>();
    }
    void WaitForAllRows(const StageSelectControl& screen)
    {
        // A timeout here records the failure and leaves only this helper; the calling test carries
        // on.
        ASSERT_TRUE(run.RunUntil(
            [&] { return screen.GetCreateLoopCount() == screen.PropTotalButtonGroupCount(); }, 5.0));
        // The rows made last get one more frame before a test looks at them.
        run.Frames();
    }
    // Opens the screen on a group's stage view once every row exists.
    StageSelectControl& OpenGroup(int group)
    {
        StageSelectControl& screen = Open();
        WaitForAllRows(screen);
        EXPECT_TRUE(run.Click("LevelButton" + std::to_string(group)));
        // The view switches in a frame's physics step, so another frame runs before the step is
        // checked.
        run.Frames();
        EXPECT_EQ(screen.GetStep(), EnStep::StageNoSelect);
        return screen;
    }

    // Stage 12 is in row (12 - 1) / 5 = 2 at place 11 % 5 = 1. The row must already exist, so call
    // this only once enough rows are made.
    Button_wakuControl& StageButton(const StageSelectControl& screen, int stage)
    {
        const ButtonGroupControl* row =
            screen.GetButtonGroups()[static_cast<std::size_t>((stage - 1) / 5)].Get();
        return *row->GetSettings().m_Button_wakuControlList[static_cast<std::size_t>((stage - 1) % 5)];
    }
    // Reads the own flag of the row's first child, not of the row, so the answer does not depend
    // on whether the view above it is active.
    static bool IsShown(const ButtonGroupControl& row) { return row.GetObject().GetChild(0).IsActiveSelf(); }
    // The screen position of an object's centre.
    static Vec2 ScreenCentre(SceneObject& object)
    {
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre.
        const auto corners = RectNode::Of(object).GetWorldCorners();
        return object.GetComponentInParent<Canvas>()->GetRootCanvas()->WorldToScreen(
            (corners[0] + corners[2]) * 0.5f);
    }
    // Holds the pointer down at from and moves it by step each frame, count times, then lets go.
    void Drag(Vec2 from, Vec2 step, int count)
    {
        // A frame follows each event, so the count sets the speed: four steps of 40 and forty
        // steps of 4 both cover 160, the second ten times slower. Moves are measured from the
        // start, and the release repeats the last position, so letting go adds no movement.
        Input& input = run.Session().GetInput();
        input.FeedPointerDown(from);
        run.Frames();
        for (int i = 1; i <= count; ++i)
        {
            input.FeedPointerMove(from + step * static_cast<float>(i));
            run.Frames();
        }
        input.FeedPointerUp(from + step * static_cast<float>(count));
        run.Frames();
    }

    GameRun run;
    // Time in seconds for the tests that imitate a slow machine. Each reading moves it on, so it
    // has to keep its value from one frame to the next.
    double m_clock = 0.0;
};

TEST_F(StageSelectTest, GroupButtonsCountTheClearedStagesOfTheirHundred)
{
    struct Case
    {
        int level;
        std::vector<std::string> counts;
    };
    // The stage reached is not yet cleared, so level 150 means 149 cleared stages: the first group
    // is full at 100 and the second holds the other 49.
    const std::vector<std::string> none(10, "0/100");
    std::vector<std::string> at100 = none;
    at100[0] = "99/100";
    std::vector<std::string> at150 = none;
    at150[0] = "100/100";
    at150[1] = "49/100";
    for (const Case& c : {Case{1, none}, Case{100, at100}, Case{150, at150}})
    {
        Saved().ReachStage(c.level);
        StageSelectControl& screen = Open();
        const auto& buttons = screen.GetSettings().LevelButtonUI;
        // The loop uses the button's index to read ten expected texts, so another size has to stop
        // the test here.
        ASSERT_EQ(buttons.size(), 10u);
        for (std::size_t k = 0; k < buttons.size(); ++k)
        {
            EXPECT_EQ(buttons[k]->GetLevelNo()->GetText(), c.counts[k])
                << "level " << c.level << ", group " << k;
        }
        ASSERT_TRUE(run.Click("ReturnButton"));
        run.Frames();
        // The next case taps the title's button again, so this menu has to be gone by then.
        ASSERT_EQ(run.Title().GetStageSelectMenu(), nullptr);
    }
}

TEST_F(StageSelectTest, StagesUpToTheHighestReachedPlayAndPerfectClearsShowTheirRankOnly)
{
    // Progress is set before the screen opens, so the rows are made from it.
    Saved().ReachStage(150);
    Saved().RecordPerfectClear(3, 2);
    Saved().RecordPerfectClear(4, 1);
    Saved().RecordPerfectClear(150, 3);
    const StageSelectControl& screen = Open();
    WaitForAllRows(screen);
    // ASSERT ends the test at the first wrong stage, where EXPECT could report one mistake up to a
    // thousand times.
    for (int stage = 1; stage <= 1000; ++stage)
    {
        Button_wakuControl& waku = StageButton(screen, stage);
        const Button& button = *waku.GetObject().GetComponent<Button>();
        const Text& number = *waku.GetSettings().StageNoText;
        // Other tests tap stages by this object name, so it is part of what they rely on.
        ASSERT_EQ(waku.GetObject().GetName(), "Stage" + std::to_string(stage));
        ASSERT_EQ(number.GetText(), std::to_string(stage));
        ASSERT_EQ(button.IsInteractable(), stage <= 150) << "stage " << stage;
        ASSERT_EQ(number.GetColor(), stage <= 150 ? button.GetNormalColor() : button.GetDisabledColor())
            << "stage " << stage;
    }
    struct Case
    {
        int stage;
        int rank;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{4, 1}, Case{150, 3}, Case{151, 0}})
    {
        const auto& marks = StageButton(screen, c.stage).GetSettings().PerfectStartImage;
        ASSERT_EQ(marks.size(), 3u);
        for (std::size_t e = 0; e < marks.size(); ++e)
        {
            // Rank 2 lights mark 1 alone, not marks 0 and 1. Rank 0 gives -1, which matches no
            // mark, so all three must be dark.
            EXPECT_EQ(marks[e]->GetObject().IsActiveSelf(), static_cast<int>(e) == c.rank - 1)
                << "stage " << c.stage << ", mark " << e;
        }
    }
}

TEST_F(StageSelectTest, LeavingOrChoosingTheStageInPlayKeepsTheCourseAndAnotherStageRebuildsIt)
{
    Saved().ReachStage(30);
    run.Game().SetPlayLevel(3);
    // The course for stage 3 has to be in place before its pointer is kept for the comparisons
    // below.
    run.Frames();
    SceneObject* course = Course();

    // Back from the group view: nothing chosen, the stage in play stays.
    StageSelectControl& first = Open();
    EXPECT_FALSE(run.Find("TitleScreen")->IsActiveSelf());
    EXPECT_EQ(first.GetSelectStageNo(), 3);
    ASSERT_TRUE(run.Click("ReturnButton"));
    // The menu has ended but still exists right after the tap. It is gone after the three frames
    // below, so first must not be used past them.
    EXPECT_TRUE(first.IsEnd());
    EXPECT_EQ(first.GetSelectStageNo(), 3);
    run.Frames(3);
    EXPECT_EQ(run.Title().GetStageSelectMenu(), nullptr);
    EXPECT_TRUE(run.Find("TitleScreen")->IsActiveInHierarchy());
    EXPECT_EQ(Course(), course);

    // The stage already in play: closes, rebuilds nothing.
    OpenGroup(0);
    ASSERT_TRUE(run.Click("Stage3"));
    run.Frames(3);
    EXPECT_EQ(run.Title().GetStageSelectMenu(), nullptr);
    EXPECT_EQ(Course(), course);
    // An unchanged course could also mean that a rebuild is still under way; the step at End rules
    // that out.
    EXPECT_EQ(run.SceneCtrl().GetChangeStageStep(), GameSceneCtrl::EnChangeStageStep::End);

    // Another one: a new course, with the title up on it.
    OpenGroup(0);
    ASSERT_TRUE(run.Click("Stage21"));
    run.Frames(3);
    EXPECT_EQ(run.Game().GetPlayLevel(), 21);
    EXPECT_NE(Course(), course);
    EXPECT_TRUE(run.Find("TitleScreen")->IsActiveInHierarchy());
    EXPECT_TRUE(run.Game().IsPause());
    EXPECT_EQ(run.Find("StageName")->GetComponentInChildren<Text>(true)->GetText(), "STAGE 21");
    // Playing an earlier stage does not lower the highest one reached.
    EXPECT_EQ(Save().m_Level, 30);
}

TEST_F(StageSelectTest, TheLastGroupChosenAtOnceShowsOnlyOnceItsFirstRowsExist)
{
    // A slow machine: every look at the clock finds 5 ms gone, so a frame makes a few rows.
    run.GetEngine().SetRealTimeNowClock([this] { return m_clock += 0.005; });
    StageSelectControl& screen = Open();
    // With fewer than 20 rows made, not even the first page is complete, so the last one cannot be
    // there yet.
    ASSERT_LT(screen.GetCreateLoopCount(), 20);
    // Calling the handler directly makes the choice before another frame can add rows.
    screen.LevelSelectOnClick(9);
    int frames = 0;
    // The limit of 200 frames keeps a view that never switches from hanging the test; the checks
    // after the loop then fail.
    while (screen.GetStep() != EnStep::StageNoSelect && frames < 200)
    {
        // The view switches in the frame's physics step, before that frame's rows are made.
        const int before = screen.GetCreateLoopCount();
        run.Frames();
        ++frames;
        if (screen.GetStep() == EnStep::StageNoSelect)
        {
            // Page 9 starts at row 180, which holds stage 901, so 184 rows means that its first
            // four, 180 to 183, exist.
            EXPECT_GE(before, 184);
        }
        else
        {
            EXPECT_LT(before, 184);
            EXPECT_TRUE(run.Find("LevelSelectGroup")->IsActiveSelf());
        }
    }
    EXPECT_GT(frames, 10) << "the rows came in slices";
    EXPECT_TRUE(run.Find("StageNoSelectGroup")->IsActiveSelf());
    EXPECT_FALSE(run.Find("LevelSelectGroup")->IsActiveSelf());
    EXPECT_EQ(screen.GetCurrentPage(), 9);
    EXPECT_TRUE(StageButton(screen, 901).GetObject().IsActiveInHierarchy());
}

TEST_F(StageSelectTest, LeavingWhileRowsAreStillBeingMadeStopsMakingThem)
{
    run.GetEngine().SetRealTimeNowClock([this] { return m_clock += 0.005; });
    StageSelectControl& screen = Open();
    ASSERT_LT(screen.GetCreateLoopCount(), 20);
    ASSERT_TRUE(run.Click("ReturnButton"));
    run.Frames(30);
    EXPECT_EQ(run.Title().GetStageSelectMenu(), nullptr);
    // A row made after the menu closed would turn up in this search by name.
    EXPECT_EQ(run.GetEngine().GetScenes().FindObject("StageSelect Row"), nullptr)
        << "no row made after closing";
    // And it opens again from the start.
    StageSelectControl& again = Open();
    // The new screen counts from zero again and does not take over the rows of the closed one.
    EXPECT_LT(again.GetCreateLoopCount(), 20);
    // The slow clock is taken away before the wait, so the remaining rows need not come in its
    // small slices.
    run.GetEngine().SetRealTimeNowClock({});
    WaitForAllRows(again);
}

TEST_F(StageSelectTest, AFastSwipeTurnsThePageAndASlowShortDragSnapsBack)
{
    StageSelectControl& screen = OpenGroup(0);
    ScrollView& pager = *screen.GetSettings().PagerScroll;
    const Vec2 centre = ScreenCentre(pager.GetObject());

    // A flick of under half a page.
    Drag(centre, {-40.0f, 0.0f}, 4);
    // The pager needs time to slide to rest before its position is compared.
    run.Frames(100);
    EXPECT_EQ(screen.GetCurrentPage(), 1);
    // Ten pages have nine gaps between them, so the position runs from 0 to 1 in ninths and page 1
    // rests at about 0.111.
    EXPECT_NEAR(pager.GetHorizontalNormalizedPosition(), 1.0f / 9.0f, 0.002f);

    // The same distance, slowly.
    Drag(centre, {-4.0f, 0.0f}, 40);
    run.Frames(100);
    EXPECT_EQ(screen.GetCurrentPage(), 1);
    EXPECT_NEAR(pager.GetHorizontalNormalizedPosition(), 1.0f / 9.0f, 0.002f);

    // Back the other way, fast.
    Drag(centre, {40.0f, 0.0f}, 4);
    run.Frames(100);
    EXPECT_EQ(screen.GetCurrentPage(), 0);
    EXPECT_NEAR(pager.GetHorizontalNormalizedPosition(), 0.0f, 0.002f);
    EXPECT_FALSE(screen.IsEnd()) << "no drag chose a stage";
}

TEST_F(StageSelectTest, ArrowsDotsAndHeadingFollowThePage)
{
    StageSelectControl& screen = OpenGroup(0);
    const SceneObject& dots = *screen.GetSettings().PageDotGroup;
    for (int page = 0; page < 10; ++page)
    {
        EXPECT_EQ(screen.GetCurrentPage(), page);
        EXPECT_EQ(run.Find("PageLeft")->IsActiveSelf(), page > 0) << "page " << page;
        EXPECT_EQ(run.Find("PageRight")->IsActiveSelf(), page < 9) << "page " << page;
        // The heading repeats the label of the group button with the same index, so the two are
        // compared and the names need no second list here.
        EXPECT_EQ(
            screen.GetSettings().LevelText->GetText(),
            screen.GetSettings().LevelButtonUI[static_cast<std::size_t>(page)]->GetLevelText()->GetText());
        for (int dot = 0; dot < dots.GetChildCount(); ++dot)
        {
            EXPECT_EQ(dots.GetChild(dot).GetComponent<Graphic>()->GetColor(),
                      dot == page ? StageSelectControl::c_CurrentDotColor
                                  : StageSelectControl::c_OtherDotColor)
                << "page " << page << ", dot " << dot;
        }
        for (int other = 0; other < 10; ++other)
        {
            EXPECT_EQ(screen.GetPageScrolls()[static_cast<std::size_t>(other)]->IsEnabled(), other == page)
                << "only the page in view scrolls";
        }
        // Page 9 has no right arrow to tap, so ten pages are checked with nine taps.
        if (page < 9)
        {
            ASSERT_TRUE(run.Click("PageRight"));
        }
    }
    EXPECT_EQ(screen.GetSettings().LevelText->GetText(), "LEGEND");
    ASSERT_TRUE(run.Click("PageLeft"));
    EXPECT_EQ(screen.GetCurrentPage(), 8);
    // Back to the groups and into another: the pager is where it was left.
    ASSERT_TRUE(run.Click("ReturnButton"));
    // Return works in two steps: from the stage view it goes back to the groups with the screen
    // still open, and from the groups it ends the screen.
    EXPECT_EQ(screen.GetStep(), EnStep::LevelSelect);
    EXPECT_FALSE(screen.IsEnd());
    EXPECT_TRUE(run.Find("LevelSelectGroup")->IsActiveSelf());
    EXPECT_EQ(screen.GetCurrentPage(), 8);
    // The Back key is the return button too.
    run.Session().GetInput().FeedKey(Input::EnKey::Back);
    run.Frames();
    EXPECT_TRUE(screen.IsEnd());
}

TEST_F(StageSelectTest, OnlyRowsInsideThePagerShowTheirButtons)
{
    StageSelectControl& screen = OpenGroup(0);
    run.Frames(50);
    const auto& rows = screen.GetButtonGroups();
    // Goes through the rows afresh on each call, so the same lambda serves before, during and
    // after the drags.
    auto shownRows = [&]
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            if (IsShown(*rows[i]))
            {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    };
    std::vector<int> shown = shownRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_GE(shown.size(), 6u) << "the pager shows six rows or more";
    EXPECT_LE(shown.size(), 9u);
    // A gap would make the span longer than the count: rows 0 to 6 span seven and must number
    // seven.
    EXPECT_EQ(shown.back() - shown.front() + 1, static_cast<int>(shown.size())) << "one run of rows";
    // Every shown row reaches into the pager; the first hidden one below lies wholly under it.
    const auto pager = RectNode::Of(screen.GetSettings().PagerScroll->GetObject()).GetWorldCorners();
    const auto lastShown = rows[static_cast<std::size_t>(shown.back())]->PropRect().GetWorldCorners();
    const auto firstHidden = rows[static_cast<std::size_t>(shown.back() + 1)]->PropRect().GetWorldCorners();
    // Corner 0 is at the bottom and corner 1 at the top, so a shown row's top edge is above the
    // pager's bottom edge and a hidden one's is not.
    EXPECT_GT(lastShown[1].y, pager[0].y);
    EXPECT_LE(firstHidden[1].y, pager[0].y);

    // Scrolled down the page, the top rows go and lower ones come.
    const Vec2 centre = ScreenCentre(screen.GetSettings().PagerScroll->GetObject());
    Drag(centre, {0.0f, 30.0f}, 10);
    run.Frames(100);
    const std::vector<int> scrolled = shownRows();
    ASSERT_FALSE(scrolled.empty());
    EXPECT_GT(scrolled.front(), 0);
    EXPECT_GT(scrolled.back(), shown.back());
    // Page 0 owns rows 0 to 19, so 20 would already belong to page 1.
    EXPECT_LT(scrolled.back(), 20) << "no row of another page shows";
    EXPECT_EQ(screen.GetCurrentPage(), 0);

    // Half-way to the next page, finger still down: the top rows of both pages show.
    Input& input = run.Session().GetInput();
    input.FeedPointerDown(centre);
    run.Frames();
    for (int i = 1; i <= 10; ++i)
    {
        input.FeedPointerMove(centre - Vec2(25.0f * static_cast<float>(i), 0.0f));
        run.Frames();
    }
    const std::vector<int> between = shownRows();
    EXPECT_EQ(screen.GetControlLockState(), StageSelectControl::EnControlLockState::Locked);
    // Page 0 was scrolled, so its top row is now scrolled.front(). Page 1 has not been touched and
    // still starts at row 20.
    EXPECT_TRUE(std::find(between.begin(), between.end(), scrolled.front()) != between.end());
    EXPECT_TRUE(std::find(between.begin(), between.end(), 20) != between.end()) << "page 1's first row";
    EXPECT_TRUE(std::find(between.begin(), between.end(), 40) == between.end()) << "page 2 stays out";
    input.FeedPointerUp(centre - Vec2(250.0f, 0.0f));
    run.Frames(100);
    EXPECT_EQ(shownRows().front(), 20) << "page 1 at the top once it is turned to";
}

TEST_F(StageSelectTest, ADragThatStartsOnAStageButtonScrollsAndDoesNotChooseIt)
{
    // Stage 12 has to be playable, or its button could not be chosen anyway and the test would
    // prove nothing.
    Saved().ReachStage(50);
    StageSelectControl& screen = OpenGroup(0);
    SceneObject& stage = StageButton(screen, 12).GetObject();
    RectNode& list = *screen.GetPageScrolls()[0]->GetContent();
    const float before = list.GetAnchoredPosition().y;
    Drag(ScreenCentre(stage), {0.0f, 20.0f}, 8);
    // The finger travels 160 pixels upwards, and the list has to follow by more than 100 of its
    // own units.
    EXPECT_GT(list.GetAnchoredPosition().y, before + 100.0f);
    run.Frames(5);
    EXPECT_FALSE(screen.IsEnd());
    EXPECT_NE(run.Title().GetStageSelectMenu(), nullptr);
    // The choice is still the one the screen opened with; a press taken as a tap would have made
    // it 12.
    EXPECT_EQ(screen.GetSelectStageNo(), 1);
}

TEST_F(StageSelectTest, AStageFarOnPlaysItsOwnCourse)
{
    // The shipped database has a course for every stage the screen offers.
    Saved().ReachStage(805);
    // Group 8 holds stages 801 to 900, so stage 805 is the last button of its first row and needs
    // no scrolling.
    OpenGroup(8);
    ASSERT_TRUE(run.Click("Stage805"));
    run.Frames(3);
    EXPECT_EQ(run.Game().GetPlayLevel(), 805);
    EXPECT_EQ(run.Find("StageName")->GetComponentInChildren<Text>(true)->GetText(), "STAGE 805");
    const LevelSettingsCourses* course = run.Game().GetCurrentCourseSetting();
    ASSERT_NE(course, nullptr);
    // The title's label could be right over another stage's course, so the course data's own level
    // is checked too.
    EXPECT_EQ(course->level, 805);
}

} // namespace
} // namespace fr::test
