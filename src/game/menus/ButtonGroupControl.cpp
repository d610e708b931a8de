/*
 * Turns a row's first stage number into the state of its buttons, and a tap back into a stage
 * number. SetBaseNum() copies progress and best times into the buttons when called, so it has to
 * run again after either changes. OnClick() adds the same m_BaseNum to the tapped place, which
 * keeps the label and the raised number in step.
 */
#include "game/menus/ButtonGroupControl.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/data/GameParam.h"
#include "game/menus/Button_wakuControl.h"
#include "game/menus/ResultBestTimeCtrl.h"

#include <string>

namespace fr
{

void ButtonGroupControl::OnCreate()
{
    PropRect();
}

void ButtonGroupControl::OnCloned(const CloneMap& map)
{
    // The copied list still refers to the original row's buttons; without the remap, numbering the
    // copy would relabel the original.
    for (Ref<Button_wakuControl>& button : m_Settings.m_Button_wakuControlList)
    {
        button = map.Remap(button);
    }
}

RectNode& ButtonGroupControl::PropRect()
{
    // Rows hidden in an inactive view are not created yet when their place is first asked for.
    if (!m_RectCache)
    {
        m_RectCache.Reset(&RectNode::Of(GetObject()));
    }
    return *m_RectCache;
}

void ButtonGroupControl::SetBaseNum(int baseNum)
{
    m_BaseNum = baseNum;
    const SaveData& save = GameParam::Instance(*this).GetProgress().GetSaveData();
    const int level = save.m_Level;
    for (std::size_t j = 0; j < m_Settings.m_Button_wakuControlList.size(); ++j)
    {
        Button_wakuControl* waku = m_Settings.m_Button_wakuControlList[j].Get();
        // A missing button still uses up its number: with baseNum 11, entry 3 is stage 14 whether
        // or not entry 2 exists.
        if (waku == nullptr)
        {
            continue;
        }
        const int stage = baseNum + static_cast<int>(j);
        // Input scripts click stages by name.
        waku->GetObject().SetName("Stage" + std::to_string(stage));
        Text* number = waku->GetSettings().StageNoText.Get();
        if (number != nullptr)
        {
            number->SetText(std::to_string(stage));
        }
        if (Text* bestTime = waku->GetSettings().BestTimeText.Get())
        {
            const std::optional<float> best = GameParam::Instance(*this).GetBestRuns().BestTime(stage);
            bestTime->GetObject().SetActive(best.has_value());
            if (best)
            {
                bestTime->SetText(ResultBestTimeCtrl::TimeText(*best));
            }
        }
        const int rank = save.GetPerfectClear(stage);
        const std::vector<Ref<Graphic>>& marks = waku->GetSettings().PerfectStartImage;
        for (std::size_t e = 0; e < marks.size(); ++e)
        {
            if (Graphic* mark = marks[e].Get())
            {
                // Rank 2 lights entry 1 alone. Rank 0 compares with -1, which hides all the marks.
                mark->GetObject().SetActive(static_cast<int>(e) == rank - 1);
            }
        }
        if (Button* button = waku->GetObject().GetComponent<Button>())
        {
            // The highest stage reached can itself be played: at level 7, stage 7 is enabled and
            // stage 8 is not.
            const bool isReached = stage <= level;
            button->SetIsInteractable(isReached);
            if (number != nullptr)
            {
                number->SetColor(isReached ? button->GetNormalColor() : button->GetDisabledColor());
            }
        }
    }
}

void ButtonGroupControl::SetHideFlag(bool Flag)
{
    SceneObject& row = GetObject();
    for (int i = 0; i < row.GetChildCount(); ++i)
    {
        row.GetChild(i).SetActive(Flag);
    }
}

void ButtonGroupControl::OnClick(int num)
{
    if (m_onClickEvent.HasHandlers())
    {
        m_onClickEvent.Invoke(num + m_BaseNum);
    }
}

} // namespace fr
