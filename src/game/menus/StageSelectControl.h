#pragma once

#include "engine/math/Math.h"
#include "game/menus/TitleSubMenu.h"

#include <string>
#include <vector>

namespace fr
{

class Button_LevelControl;
class ButtonGroupControl;
class RectNode;
class ScrollView;
class Text;

// The stage select, opened from the title over the course. First the level-group view: one
// button per group of stages with how many of them are cleared. A group opens the stage view, a
// horizontal pager with one page per group, each page a vertical list of rows of numbered stage
// buttons. Stages up to the highest one reached can be played; a tap on one ends the screen with
// that stage. The rows are made a few at a time across frames, and the rows outside the pager
// have their buttons hidden. Nothing stored is changed here.
class StageSelectControl : public StageSelectSubMenu
{
public:
    // Real seconds of row making a frame may take.
    static constexpr float c_CreateBudgetSeconds = 1.0f / 30.0f;
    static constexpr const char* c_CreateRoutineName = "CreateButtonGroup";
    static constexpr Color4 c_CurrentDotColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color4 c_OtherDotColor{0.5f, 0.5f, 0.5f, 1.0f};

    enum class EnControlLockState
    {
        Release = 0, // no finger down: the pager follows the snap
        Touch = 1,   // finger down, no direction decided
        Locked = 2,  // finger down, direction decided
    };

    enum class EnStep
    {
        LevelSelect = 0,         // the level-group view
        ChangeStageNoSelect = 1, // a group was chosen; its first rows are still being made
        StageNoSelect = 2,       // the stage view
    };

    // Glides the pager's horizontal position (a fraction 0 to 1 of its scroll range) to the page
    // it snaps to, closing a share of the gap each second.
    class CPageSnap
    {
    public:
        float GetSpeed() const { return m_Speed; }
        void SetSpeed(float speed) { m_Speed = speed; }
        float GetCurrentPosition() const { return m_CurrentPosition; }
        float GetTarget() const { return m_Target; }

        // With Lerp the glide starts from Current, without it the position is the target at once.
        void SetTarget(float Current, float Target, bool Lerp);
        void Update(float deltaTime);
        // Holds the position where it is.
        void Stop() { m_Target = m_CurrentPosition; }

    private:
        float m_Speed = 10.0f;
        float m_CurrentPosition = 0.0f;
        float m_Target = 0.0f;
    };

    // Set by the screen. Those marked optional may be missing.
    struct Settings
    {
        Ref<SceneObject> LevelSelectGroup;   // optional
        Ref<SceneObject> StageNoSelectGroup; // optional
        // Entry k stands for page k.
        std::vector<Ref<Button_LevelControl>> LevelButtonUI;
        // One row: a ButtonGroupControl with its stage buttons as children.
        const SceneObject* ButtonGroup = nullptr;
        int LineMax = 20; // rows a page
        int PageMax = 10; // at least 2
        // Its content holds the strip of pages.
        Ref<ScrollView> PagerScroll;
        Ref<Text> LevelText;          // optional
        Ref<SceneObject> CursorLeft;  // optional
        Ref<SceneObject> CursorRight; // optional
        // One child a page, in page order, each with an image.
        Ref<SceneObject> PageDotGroup;
        // The strip inside the pager that receives the pages; as wide as the pager to begin with.
        Ref<RectNode> StageLists;
        // One page: a vertical scroll view whose descendant strAreaObjectName receives the rows.
        const SceneObject* StageListObject = nullptr;
        float StageList_Spacing_X = 120.0f;
        std::string strAreaObjectName = "ScrollArea";
    };

    StageSelectControl() = default;
    explicit StageSelectControl(Settings settings) : m_Settings(std::move(settings)) {}
    // A copy takes the settings; it starts in the level-group view with no rows.
    StageSelectControl(const StageSelectControl& other)
        : StageSelectSubMenu(other), m_Settings(other.m_Settings)
    {
    }

    Settings& GetSettings() { return m_Settings; }
    bool IsEnd() const override { return m_isEnd; }
    int GetSelectStageNo() const override { return m_SelectStageNo; }
    EnStep GetStep() const { return m_Step; }
    EnControlLockState GetControlLockState() const { return m_eControlLockState; }
    int GetCurrentPage() const { return m_CurrentPage; }
    // Rows 0 to this count - 1 exist.
    int GetCreateLoopCount() const { return m_CreateLoopCount; }
    int PropTotalButtonGroupCount() const { return m_Settings.LineMax * m_Settings.PageMax; }
    // Row r of page p is entry p * LineMax + r; empty until made.
    const std::vector<Ref<ButtonGroupControl>>& GetButtonGroups() const { return m_ButtonGroups; }
    const std::vector<Ref<ScrollView>>& GetPageScrolls() const { return m_PageScrolls; }
    const CPageSnap& GetPageSnap() const { return m_PageSnap; }

    // Bound on the level-group buttons with their page.
    void LevelSelectOnClick(int Level);
    void ReturnButtonOnClick();
    void PageLeftButtonOnClick();
    void PageRightButtonOnClick();
    // Bound to the scroll views' value-changed events; the position is not read.
    void OnValueChanged(Vec2 Scroll);
    // Subscribed to every row's click event.
    void StageButtonOnClick(int num);

    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnGui() override;
    void OnCloned(const CloneMap& map) override;

private:
    Routine CreateButtonGroup();
    void SetCurrentPage(int PageNo, bool Lerp);
    int GetTargetPage();
    void SetupButtonHideFlag();
    void HorizontalControlOnly();
    void VerticalControlOnly();
    void ShowStageView(bool isStageView);
    bool IsOverPager(Vec2 screen) const;
    Vec3 GetPagerContentPosition() const;

    Settings m_Settings;
    bool m_isEnd = false;
    int m_SelectStageNo = 0;
    Ref<RectNode> m_PagerRect;
    std::vector<Ref<ScrollView>> m_PageScrolls;
    std::vector<Ref<ButtonGroupControl>> m_ButtonGroups;
    Vec3 m_OldPosition{0.0f};
    EnControlLockState m_eControlLockState = EnControlLockState::Release;
    int m_CurrentPage = 0;
    bool m_UpdateHideFlagRequest = false;
    CPageSnap m_PageSnap;
    EnStep m_Step = EnStep::LevelSelect;
    int m_CreateLoopCount = 0;
};

} // namespace fr
