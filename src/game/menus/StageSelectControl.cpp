/*
 * Runs a two-step stage picker whose rows are built by a routine while the screen is already in
 * use. OnStart sizes the row and page tables, starts that routine and shows the group view;
 * choosing a group sets the page, and OnFixedUpdate shows the stage view once enough of its rows
 * exist. From then on m_eControlLockState decides who moves the pager: in Release, OnUpdate writes
 * the snap position into it each frame, while in Touch and Locked the scroll view follows the
 * finger. SetCurrentPage is the one place that changes the page, so dots, arrows, heading and the
 * enabled page scroll stay in step. Row visibility is recomputed in OnGui after anything sets
 * m_UpdateHideFlagRequest.
 */
#include "game/menus/StageSelectControl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiImage.h"
#include "game/data/GameParam.h"
#include "game/menus/ButtonGroupControl.h"
#include "game/menus/Button_LevelControl.h"
#include "game/menus/RectNodeExtension.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fr
{
namespace
{

// Rows hold five stage buttons each.
constexpr int c_StagesPerRow = 5;

// Strictly: rectangles that only touch do not overlap.
bool Overlaps(const Rect2& a, const Rect2& b)
{
    return a.XMax() > b.x && b.XMax() > a.x && a.YMax() > b.y && b.YMax() > a.y;
}

// An empty reference is skipped, which is what lets the optional settings be left out.
void SetActive(const Ref<SceneObject>& object, bool isActive)
{
    if (SceneObject* target = object.Get())
    {
        target->SetActive(isActive);
    }
}

} // namespace

void StageSelectControl::CPageSnap::SetTarget(float Current, float Target, bool Lerp)
{
    m_CurrentPosition = Lerp ? Current : Target;
    m_Target = Target;
}

void StageSelectControl::CPageSnap::Update(float deltaTime)
{
    // The clamp to 1 keeps a long frame from overshooting the target: at speed 10 a frame of 0.05
    // s closes half the gap, and one of 0.1 s or more lands exactly on it.
    const float t = std::clamp(deltaTime * m_Speed, 0.0f, 1.0f);
    m_CurrentPosition += (m_Target - m_CurrentPosition) * t;
}

// Passes the scene references through the map so that a copied screen drives its own objects.
// ButtonGroup and StageListObject are left as they are, because they are templates to instantiate
// from and can be shared by copies.
void StageSelectControl::OnCloned(const CloneMap& map)
{
    Settings& s = m_Settings;
    s.LevelSelectGroup = map.Remap(s.LevelSelectGroup);
    s.StageNoSelectGroup = map.Remap(s.StageNoSelectGroup);
    for (Ref<Button_LevelControl>& button : s.LevelButtonUI)
    {
        button = map.Remap(button);
    }
    s.PagerScroll = map.Remap(s.PagerScroll);
    s.LevelText = map.Remap(s.LevelText);
    s.CursorLeft = map.Remap(s.CursorLeft);
    s.CursorRight = map.Remap(s.CursorRight);
    s.PageDotGroup = map.Remap(s.PageDotGroup);
    s.StageLists = map.Remap(s.StageLists);
}

void StageSelectControl::OnStart()
{
    GameParam& game = GameParam::Instance(*this);
    const int level = game.GetProgress().GetSaveData().m_Level;
    m_PagerRect.Reset(&RectNode::Of(m_Settings.PagerScroll->GetObject()));

    const int stagesPerPage = m_Settings.LineMax * c_StagesPerRow;
    for (std::size_t k = 0; k < m_Settings.LevelButtonUI.size(); ++k)
    {
        const Button_LevelControl* button = m_Settings.LevelButtonUI[k].Get();
        Text* count = button != nullptr ? button->GetLevelNo() : nullptr;
        if (count != nullptr)
        {
            // Stages below m_Level count as cleared, and each group takes its share. With 100
            // stages a page and m_Level 131, 130 are cleared: group 0 shows 100/100, group 1 shows
            // 30/100 and group 2 shows 0/100.
            const int cleared = std::clamp(level - 1 - stagesPerPage * static_cast<int>(k), 0, stagesPerPage);
            count->SetText(std::to_string(cleared) + "/" + std::to_string(stagesPerPage));
        }
    }

    // Leaving without a choice keeps the stage in play.
    m_SelectStageNo = game.GetPlayLevel();
    // Both tables get their full size before the routine starts, since it stores rows and page
    // scrolls by index. Entries stay null until made, so readers must check them.
    m_ButtonGroups.assign(static_cast<std::size_t>(PropTotalButtonGroupCount()), nullptr);
    m_PageScrolls.assign(static_cast<std::size_t>(m_Settings.PageMax), nullptr);
    StartRoutine(c_CreateRoutineName, CreateButtonGroup());
    m_OldPosition = GetPagerContentPosition();
    SetupButtonHideFlag();
    SetCurrentPage(0, false);
    ShowStageView(false);
}

Routine StageSelectControl::CreateButtonGroup()
{
    const Engine& engine = GetEngine();
    double sliceStart = engine.RealTimeNow();
    SceneManager& scenes = GetObject().GetManager();
    RectNode& lists = *m_Settings.StageLists;
    const int pageMax = m_Settings.PageMax;
    const int lineMax = m_Settings.LineMax;
    const float spacing = m_Settings.StageList_Spacing_X;
    // The strip is still one page wide when read here, so this must run once per strip. A width of
    // 1000 with 10 pages and a spacing of 120 gives 10000 + 1080 = 11080.
    lists.SetSizeWithCurrentAnchors(RectNode::EnAxis::Horizontal,
                                    lists.GetWidth() * static_cast<float>(pageMax) +
                                        spacing * static_cast<float>(pageMax - 1));
    int page = 0;
    SceneObject* area = nullptr;
    m_CreateLoopCount = 0;
    while (m_CreateLoopCount < PropTotalButtonGroupCount())
    {
        const int i = m_CreateLoopCount;
        // A new page begins at every lineMax-th row: with 20 rows a page, row 0 opens page 0 and
        // row 20 opens page 1.
        if (i % lineMax == 0)
        {
            if (i >= lineMax)
            {
                ++page;
            }
            SceneObject& pageObject = scenes.Instantiate(*m_Settings.StageListObject, &lists.GetObject());
            pageObject.SetActive(true);
            if (ScrollView* scroll = pageObject.GetComponent<ScrollView>())
            {
                m_PageScrolls[static_cast<std::size_t>(page)] = scroll;
                // Only the page in view scrolls; a vertical scroll shows and hides rows.
                scroll->SetIsEnabled(page == m_CurrentPage);
                scroll->GetOnValueChanged().Add(*this, &StageSelectControl::OnValueChanged);
            }
            RectNode& pageRect = RectNode::Of(pageObject);
            Vec3 position = pageRect.GetLocalPosition();
            position.x = (pageRect.GetWidth() + spacing) * static_cast<float>(page);
            pageRect.SetLocalPosition(position);
            area = pageObject.FindChild(m_Settings.strAreaObjectName);
        }
        // If the page has no descendant with the configured name, its rows are skipped and their
        // entries stay null. The count below still advances, so a wait on that page ends all the
        // same.
        if (area != nullptr)
        {
            SceneObject& rowObject = scenes.Instantiate(*m_Settings.ButtonGroup, area);
            rowObject.SetActive(true);
            if (ButtonGroupControl* row = rowObject.GetComponent<ButtonGroupControl>())
            {
                m_ButtonGroups[static_cast<std::size_t>(i)] = row;
                row->GetOnClickEvent().Add(*this, &StageSelectControl::StageButtonOnClick);
                // Stage numbers start at 1 and run on across pages: row 0 begins at 1, row 1 at 6,
                // and row 20, the first of page 1, at 101.
                row->SetBaseNum(i * c_StagesPerRow + 1);
            }
        }
        // The budget is checked after a row is made, so each slice makes at least one row however
        // slow it is. The pause comes before the count is raised, so the row just made is not
        // counted until the next slice.
        if (engine.RealTimeNow() - sliceStart >= c_CreateBudgetSeconds)
        {
            sliceStart = engine.RealTimeNow();
            co_await WaitFrame{};
        }
        ++m_CreateLoopCount;
    }
    m_UpdateHideFlagRequest = true;
}

void StageSelectControl::OnUpdate()
{
    // The snap advances even while a finger holds the pager, but Stop has set its target to its
    // position, so it stays put until SetCurrentPage gives it a new target.
    m_PageSnap.Update(GetTime().DeltaTime());
    if (m_eControlLockState == EnControlLockState::Release)
    {
        m_Settings.PagerScroll->SetHorizontalNormalizedPosition(m_PageSnap.GetCurrentPosition());
    }
}

void StageSelectControl::OnFixedUpdate()
{
    if (m_Step == EnStep::StageNoSelect)
    {
        const Input* input = GetEngine().GetModule<Input>();
        const bool isHeld = input != nullptr && input->IsPointerHeld();
        // Only a finger on the pager holds it: a quick second tap on an arrow must not stop the
        // glide half-way and snap back to the page it came from.
        if (isHeld && m_eControlLockState == EnControlLockState::Release &&
            IsOverPager(input->GetPointerPosition()))
        {
            m_PageSnap.Stop();
            m_eControlLockState = EnControlLockState::Touch;
            m_OldPosition = GetPagerContentPosition();
        }
        else if (!isHeld && m_eControlLockState != EnControlLockState::Release)
        {
            // Reached once when the finger lifts, also when it never moved. The glide starts from
            // the pager's actual position, so it does not jump.
            SetCurrentPage(GetTargetPage(), true);
            m_eControlLockState = EnControlLockState::Release;
        }
    }
    else if (m_Step == EnStep::ChangeStageNoSelect)
    {
        // The first rows of the chosen page are enough to show it; the rest follow.
        if (m_CreateLoopCount >= m_Settings.LineMax / 5 + m_Settings.LineMax * m_CurrentPage)
        {
            ShowStageView(true);
            m_Step = EnStep::StageNoSelect;
            m_UpdateHideFlagRequest = true;
        }
    }
}

void StageSelectControl::OnGui()
{
    // After the layout pass, so that rows are judged where they are drawn this frame, a view
    // just shown included.
    if (m_UpdateHideFlagRequest)
    {
        SetupButtonHideFlag();
        m_UpdateHideFlagRequest = false;
    }
}

void StageSelectControl::ShowStageView(bool isStageView)
{
    SetActive(m_Settings.LevelSelectGroup, !isStageView);
    SetActive(m_Settings.StageNoSelectGroup, isStageView);
}

bool StageSelectControl::IsOverPager(Vec2 screen) const
{
    return UiGeometry::GetScreenBounds(*m_PagerRect).Contains(screen);
}

Vec3 StageSelectControl::GetPagerContentPosition() const
{
    RectNode* content = m_Settings.PagerScroll->GetContent();
    return content != nullptr ? content->GetLocalPosition() : Vec3(0.0f);
}

void StageSelectControl::SetCurrentPage(int PageNo, bool Lerp)
{
    m_CurrentPage = PageNo;
    m_UpdateHideFlagRequest = true;
    ScrollView& pager = *m_Settings.PagerScroll;
    // Pages are spread evenly over the scroll range 0 to 1, so with 10 pages page 3 lies at 3/9.
    // The divisor is why PageMax must be at least 2.
    const float target = static_cast<float>(PageNo) / static_cast<float>(m_Settings.PageMax - 1);
    m_PageSnap.SetTarget(pager.GetHorizontalNormalizedPosition(), target, Lerp);

    if (const SceneObject* dots = m_Settings.PageDotGroup.Get())
    {
        for (int i = 0; i < dots->GetChildCount(); ++i)
        {
            if (UiImage* dot = dots->GetChild(i).GetComponent<UiImage>())
            {
                dot->SetColor(i == m_CurrentPage ? c_CurrentDotColor : c_OtherDotColor);
            }
        }
    }
    SetActive(m_Settings.CursorLeft, m_CurrentPage >= 1);
    SetActive(m_Settings.CursorRight, m_CurrentPage < m_Settings.PageMax - 1);
    // The heading copies the title of the group button that stands for this page; without such a
    // button or title the previous heading stays.
    if (Text* heading = m_Settings.LevelText.Get();
        heading != nullptr && m_CurrentPage >= 0 &&
        m_CurrentPage < static_cast<int>(m_Settings.LevelButtonUI.size()))
    {
        const Button_LevelControl* button =
            m_Settings.LevelButtonUI[static_cast<std::size_t>(m_CurrentPage)].Get();
        if (const Text* title = button != nullptr ? button->GetLevelText() : nullptr)
        {
            heading->SetText(title->GetText());
        }
    }
    // Pages not made yet are still null here; CreateButtonGroup applies the same test against
    // m_CurrentPage when it makes them.
    for (std::size_t p = 0; p < m_PageScrolls.size(); ++p)
    {
        if (ScrollView* scroll = m_PageScrolls[p].Get())
        {
            scroll->SetIsEnabled(static_cast<int>(p) == m_CurrentPage);
        }
    }
}

// Picks the page to settle on after a drag, at most one away from the current one. Content x falls
// as pages advance, with page p at -pitch * p. With a pitch of 1120 on page 2 (x = -2240), ending
// above -1680 goes back, below -2800 goes on, and anything between returns to page 2.
int StageSelectControl::GetTargetPage()
{
    RectNode* content = m_Settings.PagerScroll->GetContent();
    if (content == nullptr)
    {
        return m_CurrentPage;
    }
    const float pages = static_cast<float>(m_Settings.PageMax);
    const float view = m_PagerRect->GetWidth();
    // From the start of one page to the start of the next.
    const float pitch = (content->GetWidth() - view * pages) / (pages - 1.0f) + view;
    // A fast swipe carries on: half the velocity counts as moved.
    const float x = GetPagerContentPosition().x + 0.5f * m_Settings.PagerScroll->GetVelocity().x;
    const float current = static_cast<float>(m_CurrentPage);
    if (x > 0.5f * pitch - pitch * current)
    {
        return std::max(m_CurrentPage - 1, 0);
    }
    if (x < -pitch * current - 0.5f * pitch)
    {
        return std::min(m_CurrentPage + 1, m_Settings.PageMax - 1);
    }
    return m_CurrentPage;
}

void StageSelectControl::SetupButtonHideFlag()
{
    const Rect2 view = RectNodeExtension::GetWorldRect(*m_PagerRect);
    for (const Ref<ButtonGroupControl>& entry : m_ButtonGroups)
    {
        if (ButtonGroupControl* row = entry.Get())
        {
            // The argument is true for a row that overlaps the pager and false for one outside it.
            // Both rectangles are world rectangles, so they can be compared directly.
            row->SetHideFlag(Overlaps(view, RectNodeExtension::GetWorldRect(row->PropRect())));
        }
    }
}

void StageSelectControl::OnValueChanged(Vec2)
{
    // The first movement of a touch decides its direction, and Locked then keeps it until the
    // finger lifts. A move of (3, -1) is horizontal; a tie such as (2, 2) counts as vertical.
    if (m_eControlLockState == EnControlLockState::Touch)
    {
        const Vec3 moved = GetPagerContentPosition() - m_OldPosition;
        if (glm::dot(moved, moved) >= 1.0f)
        {
            if (std::abs(moved.x) <= std::abs(moved.y))
            {
                VerticalControlOnly();
            }
            else
            {
                HorizontalControlOnly();
            }
            m_eControlLockState = EnControlLockState::Locked;
        }
        else if (RectNode* content = m_Settings.PagerScroll->GetContent())
        {
            // Below one unit of movement the direction is still open, so the content is put back
            // to where the touch found it.
            content->SetLocalPosition(m_OldPosition);
        }
    }
    m_UpdateHideFlagRequest = true;
}

void StageSelectControl::HorizontalControlOnly()
{
    m_Settings.PagerScroll->SetIsHorizontal(true);
    m_Settings.PagerScroll->SetIsVertical(false);
}

void StageSelectControl::VerticalControlOnly()
{
    m_Settings.PagerScroll->SetIsHorizontal(false);
    m_Settings.PagerScroll->SetIsVertical(true);
}

void StageSelectControl::StageButtonOnClick(int num)
{
    m_isEnd = true;
    m_SelectStageNo = num;
}

void StageSelectControl::LevelSelectOnClick(int Level)
{
    // Jumps without a glide, as the stage view is not shown yet. The page set here is also the one
    // whose rows OnFixedUpdate waits for.
    SetCurrentPage(Level, false);
    m_Step = EnStep::ChangeStageNoSelect;
}

void StageSelectControl::ReturnButtonOnClick()
{
    switch (m_Step)
    {
    case EnStep::StageNoSelect:
        // The pager keeps its page for the next visit.
        ShowStageView(false);
        m_Step = EnStep::LevelSelect;
        break;
    case EnStep::LevelSelect:
        // Ends with m_SelectStageNo as OnStart set it, the stage in play.
        m_isEnd = true;
        break;
    // Back is ignored during this short wait, so the pending switch to the stage view goes
    // through.
    case EnStep::ChangeStageNoSelect:
        break;
    }
}

void StageSelectControl::PageLeftButtonOnClick()
{
    // The page number is not clamped here; the range relies on SetCurrentPage hiding the left
    // cursor on page 0, and the right one on the last page.
    SetCurrentPage(m_CurrentPage - 1, true);
    m_eControlLockState = EnControlLockState::Release;
}

void StageSelectControl::PageRightButtonOnClick()
{
    SetCurrentPage(m_CurrentPage + 1, true);
    // Ending the touch state here keeps OnFixedUpdate from treating the lifted finger as the end
    // of a drag and choosing a page again from the content position.
    m_eControlLockState = EnControlLockState::Release;
}

} // namespace fr
