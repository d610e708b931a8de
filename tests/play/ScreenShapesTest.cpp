/*
 * Walks the game's screens in windows of many shapes and checks on each that the controls stay
 * reachable, apart and inside the safe area, and that labels fit. Each shape becomes its own test
 * with its own GameRun, built from the shape's size, safe area, banner and language. The tests
 * move by button clicks and the Back key, run some frames for the screen to settle, then call
 * CheckScreen, which measures whatever is on show. Each step relies on the one before having left
 * the expected screen open.
 */
#include "app/StateDump.h"
#include "content/vehicle/CourseDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameParam.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

struct Shape
{
    const char* name;
    int width;
    int height;
    // In window pixels with y counted from the bottom: {0, 30, 540, 1080} in a window 1170 high
    // leaves 30 free below and 60 above. Without a value the whole window counts as safe.
    std::optional<Rect2> safeArea;
    bool isBanner;
    const char* language = "en";
};

// Phones upright (with a cut-out at the top and round corners at the bottom), a tablet, a laptop
// and a wide monitor; the title's banner on or off; English and Japanese.
const Shape c_Shapes[] = {
    {"9x16", 540, 960, std::nullopt, true},
    {"9x19.5-cutout", 540, 1170, Rect2{0.0f, 30.0f, 540.0f, 1080.0f}, true},
    {"9x19.5-cutout-nobanner", 540, 1170, Rect2{0.0f, 30.0f, 540.0f, 1080.0f}, false},
    {"3x4", 720, 960, std::nullopt, true},
    {"16x9", 1280, 720, std::nullopt, true},
    {"16x9-nobanner", 1280, 720, std::nullopt, false},
    {"21x9-cutout", 1680, 720, Rect2{60.0f, 0.0f, 1560.0f, 720.0f}, true},
    // Japanese labels are laid out differently: they must fit too.
    {"9x16-ja", 540, 960, std::nullopt, true, "ja"},
    {"16x9-ja", 1280, 720, std::nullopt, true, "ja"},
};

// An object's edges in screen pixels, with y going up, so bottom is the smaller value.
struct ScreenRect
{
    std::string name;
    float left, bottom, right, top;

    bool Overlaps(const ScreenRect& other) const
    {
        // Both axes must share more than one pixel, so neighbours that touch or round into each
        // other pass: 0 to 100 and 99.5 to 200 share only half a pixel.
        return std::min(right, other.right) - std::max(left, other.left) > 1.0f &&
               std::min(top, other.top) - std::max(bottom, other.bottom) > 1.0f;
    }
};

// Takes two opposite corners through the root canvas to the screen and sorts them, so the edges
// come out in order whichever corner is first. The object must sit under a Canvas.
ScreenRect OnScreen(SceneObject& object)
{
    const auto corners = RectNode::Of(object).GetWorldCorners();
    Canvas* canvas = object.GetComponentInParent<Canvas>()->GetRootCanvas();
    const Vec2 a = canvas->WorldToScreen(corners[0]);
    const Vec2 b = canvas->WorldToScreen(corners[2]);
    return {object.GetName(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Walks up the parents from the object. The object itself counts as within its own tree, and null
// is within nothing.
bool IsWithin(const SceneObject* object, const SceneObject& root)
{
    for (; object != nullptr; object = object->GetParent())
    {
        if (object == &root)
        {
            return true;
        }
    }
    return false;
}

class ScreenShapes : public ::testing::TestWithParam<Shape>
{
protected:
    ScreenShapes() : m_run(MakeOptions(GetParam())) {}

    // Static, because it runs in the constructor's initialiser list, before m_run exists.
    static GameRun::Options MakeOptions(const Shape& shape)
    {
        GameRun::Options options;
        options.isDrawing = true;
        options.windowSize = std::array<int, 2>{shape.width, shape.height};
        options.safeArea = shape.safeArea;
        options.ads = shape.isBanner ? "" : GameRun::c_NoAds;
        options.isRealResult = true;
        options.language = shape.language;
        return options;
    }

    Rect2 SafeArea() const
    {
        return GetParam().safeArea.value_or(
            Rect2{0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    }

    // Every button the player can reach lies in the window and the safe area, clear of the
    // others and of the banner; every label fits its box.
    void CheckScreen(const std::string& screen)
    {
        // CheckScreen is called many times in one test; the trace tells which shape and screen a
        // failure belongs to.
        SCOPED_TRACE(std::string(GetParam().name) + " " + screen);
        UiSystem& ui = *m_run.GetEngine().GetModule<UiSystem>();
        // The layout must be settled before any rectangle is read, or the checks would measure
        // positions from before the last change.
        ui.SettleLayout(m_run.GetEngine());
        SceneManager& scenes = m_run.GetEngine().GetScenes();
        std::vector<ScreenRect> banners;
        for (UiImage* image : scenes.FindObjectsOfType<UiImage>())
        {
            if (image->GetObject().GetName() == "Banner" && image->GetObject().IsActiveInHierarchy())
            {
                banners.push_back(OnScreen(image->GetObject()));
            }
        }
        // Only the title has to show or lack a banner as the shape says. On other screens a banner
        // is not required, but buttons must still keep clear of one.
        if (screen == "title")
        {
            EXPECT_EQ(!banners.empty(), GetParam().isBanner) << "the banner shows on the title";
        }
        const Rect2 safe = SafeArea();
        std::vector<ScreenRect> buttons;
        for (Button* button : scenes.FindObjectsOfType<Button>())
        {
            if (!button->IsUsable())
            {
                continue;
            }
            ScreenRect rect = OnScreen(button->GetObject());
            // A row cut by a scrolling list's edge counts by its part in view.
            if (const RectMask* mask = button->GetObject().GetComponentInParent<RectMask>())
            {
                const ScreenRect view = OnScreen(mask->GetObject());
                // A row wholly outside the view gives edges in the wrong order. With a button from
                // 0 to 50 and a view from 100 to 400, bottom is 100 and top 50; the middle, 75,
                // lies in neither, so the tap test below drops the row.
                rect = {rect.name, std::max(rect.left, view.left), std::max(rect.bottom, view.bottom),
                        std::min(rect.right, view.right), std::min(rect.top, view.top)};
            }
            // Only what a tap can reach: scrolled out of a list, or under a dialog, it is not there.
            const Graphic* hit =
                ui.Raycast({(rect.left + rect.right) * 0.5f, (rect.bottom + rect.top) * 0.5f});
            // The tap may land on a child of the button, such as its label, so anything inside the
            // button's tree counts as a hit.
            if (hit == nullptr || !IsWithin(&hit->GetObject(), button->GetObject()))
            {
                continue;
            }
            // Half a pixel of slack on each edge allows for rounding in the layout.
            EXPECT_GE(rect.left, safe.x - 0.5f) << rect.name;
            EXPECT_GE(rect.bottom, safe.y - 0.5f) << rect.name;
            EXPECT_LE(rect.right, safe.x + safe.width + 0.5f) << rect.name;
            EXPECT_LE(rect.top, safe.y + safe.height + 0.5f) << rect.name;
            for (const ScreenRect& other : buttons)
            {
                EXPECT_FALSE(rect.Overlaps(other)) << rect.name << " overlaps " << other.name;
            }
            for (const ScreenRect& banner : banners)
            {
                EXPECT_FALSE(rect.Overlaps(banner)) << "the banner covers " << rect.name;
            }
            // Added only after its own checks, so a button is never compared with itself and each
            // pair is compared once.
            buttons.push_back(rect);
        }
        // Without this, a screen that failed to open and has no reachable button would pass with
        // nothing checked.
        EXPECT_FALSE(buttons.empty());
        for (Text* text : scenes.FindObjectsOfType<Text>())
        {
            if (!text->GetObject().IsActiveInHierarchy() || text->GetText().empty())
            {
                continue;
            }
            const Rect2 box = RectNode::Of(text->GetObject()).GetRect();
            const std::string what = text->GetObject().GetParent()->GetName() + "/" +
                                     text->GetObject().GetName() + " \"" + text->GetText() + "\"";
            // A small allowance for text measurement: a box 100 wide accepts text up to 104.
            EXPECT_LE(text->GetPreferredWidth(), box.width * 1.02f + 2.0f) << what;
            // A line's height includes the font's leading; only lines stacked up can spill.
            if (text->GetText().find('\n') != std::string::npos || text->IsWrapping())
            {
                EXPECT_LE(text->GetPreferredHeight(), box.height * 1.15f + 2.0f) << what;
            }
        }
    }

    // The shape's name goes into the file name, as in "9x16-title.png", so the shapes do not
    // overwrite each other's pictures.
    void Shot(const std::string& screen)
    {
        // Beside the other tests' pictures in the build tree, which is this checkout's own: a shared
        // temporary folder may hold another user's that this one cannot write.
        const std::filesystem::path folder =
            std::filesystem::current_path() / "screenshots" / "screen-shapes";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(m_run.Session().SaveScreenshot(
            (folder / (std::string(GetParam().name) + "-" + screen + ".png")).string()));
    }

    // The frames after the key let the game act on it before the next check or press.
    void PressBack()
    {
        m_run.Session().GetInput().FeedKey(Input::EnKey::Back);
        m_run.Frames(3);
    }

    GameRun m_run;
};

TEST_P(ScreenShapes, EveryScreenKeepsItsControlsApartInsideTheSafeArea)
{
    GameRun& run = m_run;
    run.Frames(120); // the title's banner loads
    CheckScreen("title");
    Shot("title");
    // Back on the title opens the quit dialog, and the second Back closes it again.
    PressBack();
    CheckScreen("quit");
    PressBack();

    ASSERT_TRUE(run.Click("GarageButton"));
    run.Frames(30);
    CheckScreen("garage");
    ASSERT_TRUE(run.Click("ButtonVehicle01"));
    run.Frames(5);
    CheckScreen("garage dialog");
    // The first Back closes the dialog, the second leaves the garage for the title.
    PressBack();
    PressBack();

    ASSERT_TRUE(run.Click("StageButton"));
    run.Frames(30);
    CheckScreen("stage groups");
    ASSERT_TRUE(run.Click("LevelButton0"));
    run.Frames(40);
    CheckScreen("stages");
    // Two levels to climb: from the stages to their groups, then to the title, which the assertion
    // below confirms before the run is started.
    PressBack();
    PressBack();
    ASSERT_EQ(StateDump::CurrentScreen(run.GetEngine()), "title");

    ASSERT_TRUE(run.Click("StartButton"));
    run.Frames(3);
    CheckScreen("before GO");
    ASSERT_TRUE(run.Click("GameStartButton"));
    run.Frames(100);
    CheckScreen("run");
    Shot("run");
    // During a run Back opens the pause screen, and from there it resumes the run.
    PressBack();
    CheckScreen("pause");
    PressBack();

    // Steering hard to one side ends the run, off the road or along the wall, on the result screen.
    Input& input = run.Session().GetInput();
    // Press and drag scale with the window, so the steering is equally hard in every shape. At 540
    // by 960 the finger goes down at (270, 288) and moves 162 pixels to x 432.
    const Vec2 press{GetParam().width * 0.5f, GetParam().height * 0.3f};
    input.FeedPointerDown(press);
    input.FeedPointerMove({press.x + GetParam().width * 0.3f, press.y});
    ASSERT_TRUE(run.RunUntil([&] { return run.Player().IsGameOver() || run.Player().IsGoal(); }, 90.0))
        << StateDump::ToJson(run.GetEngine());
    // The finger is lifted where the drag ended, so that no press is still held when the result
    // screen's buttons are clicked.
    input.FeedPointerUp({press.x + GetParam().width * 0.3f, press.y});
    run.Frames(150);
    ASSERT_EQ(StateDump::CurrentScreen(run.GetEngine()), "result");
    CheckScreen("result");
    Shot("result");

    // The bonus video's stand-in, over everything with its close button.
    ASSERT_TRUE(run.Click("ButtonAds"));
    // One second's worth of frames.
    run.Frames(static_cast<int>(1.0 / GameRun::c_Delta));
    CheckScreen("video");
    Shot("video");
}

// Stage 10 cleared as the newest stage asks for a review and then offers the loot box.
TEST_P(ScreenShapes, TheResultsDialogsKeepTheirControlsApartInsideTheSafeArea)
{
    GameRun& run = m_run;
    run.Frames(5);
    // Stage 10 is reached before it is chosen, and ChangeStage comes last so that it works from
    // the new level.
    run.Game().GetProgress().ReachStage(10);
    run.Game().SetPlayLevel(10);
    run.SceneCtrl().ChangeStage();
    run.Frames(5);
    ASSERT_TRUE(run.Click("StartButton"));
    run.Frames(3);
    ASSERT_TRUE(run.Click("GameStartButton"));
    run.Frames(60);
    fr::CourseDriver driver = run.Bot();
    // Stops on either outcome, so a failed run ends the wait at once; the assertion after it then
    // tells a goal from a failure.
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            driver.Drive();
            return run.Player().IsGoal() || run.Player().IsGameOver();
        },
        120.0));
    ASSERT_TRUE(run.Player().IsGoal()) << "the bot left the road";
    driver.Release();
    // The dialogs may not exist yet while the wait polls for them, so a missing object counts as
    // not shown.
    const auto isShown = [&](const char* name)
    {
        const SceneObject* object = run.Find(name);
        return object != nullptr && object->IsActiveInHierarchy();
    };
    ASSERT_TRUE(run.RunUntil([&] { return isShown("RequestReview"); }, 20.0));
    run.Frames(20);
    CheckScreen("review");
    // The loot box is waited for only once the review dialog has been dismissed.
    PressBack();
    ASSERT_TRUE(run.RunUntil([&] { return isShown("AskMenu"); }, 5.0));
    run.Frames(20);
    CheckScreen("loot box");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(c_Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "9x19.5-cutout" becomes "9x19_5_cutout". Names in
                             // c_Shapes must still differ after this replacement.
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
} // namespace fr::test
