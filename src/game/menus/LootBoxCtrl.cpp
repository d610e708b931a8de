#include "game/menus/LootBoxCtrl.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"

namespace fr
{

LootBoxCtrl::LootBoxCtrl()
{
    m_Settings.m_ItemParamList.reserve(c_ItemMax);
    m_Settings.m_ItemParamList2nd.reserve(c_ItemMax);
}

// A copied menu must drive its own copies of the screens and the animator, so these refs are
// remapped. The prize templates are plain pointers and stay shared with the source.
void LootBoxCtrl::OnCloned(const CloneMap& map)
{
    m_Settings.m_AskMenu = map.Remap(m_Settings.m_AskMenu);
    m_Settings.m_RewardMenu = map.Remap(m_Settings.m_RewardMenu);
    m_Settings.m_RewardAnim = map.Remap(m_Settings.m_RewardAnim);
}

const std::vector<LootBoxItemParam>& LootBoxCtrl::CurrentItemList() const
{
    return m_isCurrentSecondPool ? m_Settings.m_ItemParamList2nd : m_Settings.m_ItemParamList;
}

std::span<const int> LootBoxCtrl::CurrentCounts() const
{
    return GameParam::Instance(*this).GetProgress().GetLootBoxCounts(m_isCurrentSecondPool);
}

bool LootBoxCtrl::LotItem()
{
    m_ItemIndex =
        LootBoxLottery::Draw(CurrentItemList(), CurrentCounts(), GameContext::Of(GetEngine()).GetRandom());
    return m_ItemIndex != LootBoxLottery::c_None;
}

void LootBoxCtrl::OnStart()
{
    // The flag must be set before each draw, because LotItem reads it to choose the list and the
    // counts.
    m_isCurrentSecondPool = false;
    if (!LotItem())
    {
        m_isCurrentSecondPool = true;
        if (!LotItem())
        {
            SetActive(m_Settings.m_AskMenu, false);
            SetActive(m_Settings.m_RewardMenu, false);
            // With both pools used up the menu ends without asking anything.
            m_isEnd = true;
            return;
        }
    }
    SetActive(m_Settings.m_AskMenu, true);
    SetActive(m_Settings.m_RewardMenu, false);
    m_Phase = EnPhase::AskMenu;
}

void LootBoxCtrl::OnUpdate()
{
    switch (m_Phase)
    {
    case EnPhase::AskMenu:
        break; // the buttons act
    case EnPhase::Ads:
        UpdateAds();
        break;
    case EnPhase::RewardMenu:
        UpdateRewardMenu();
        break;
    case EnPhase::ItemMenu:
        UpdateItemMenu();
        break;
    }
}

void LootBoxCtrl::UpdateAds()
{
    AdsManager& ads = AdsManager::Of(GetEngine());
    if (!ads.IsEnd())
    {
        return;
    }
    if (ads.Result() != AdsManager::EnResult::Finished)
    {
        // Skipped or failed: the player may try again, and nothing was won.
        m_Phase = EnPhase::AskMenu;
        return;
    }
    m_Phase = EnPhase::RewardMenu;
    SetActive(m_Settings.m_AskMenu, false);
    SetActive(m_Settings.m_RewardMenu, true);
    if (Animator* animator = m_Settings.m_RewardAnim.Get())
    {
        // Starts the opening that layer 0 rests on, or keeps it when it is already playing.
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        animator->Play(state.shortNameHash);
    }
    // The win counts the moment the video has been watched; the prize itself comes after the
    // opening.
    GameParam::Instance(*this).GetProgress().CountLootBoxWin(m_isCurrentSecondPool, m_ItemIndex);
}

void LootBoxCtrl::UpdateRewardMenu()
{
    // An animator with nothing to play counts as an opening already played.
    const Animator* animator = m_Settings.m_RewardAnim.Get();
    if (animator != nullptr && animator->GetLayerCount() > 0 &&
        animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
    {
        return;
    }
    // The phase moves on before the prize is made, so later updates cannot make a second one.
    m_Phase = EnPhase::ItemMenu;
    const std::vector<LootBoxItemParam>& items = CurrentItemList();
    if (m_ItemIndex >= 0 && m_ItemIndex < static_cast<int>(items.size()))
    {
        if (const SceneObject* prize = items[static_cast<std::size_t>(m_ItemIndex)].m_ItemTemplate)
        {
            // Nothing is granted here: the prize does that in its own OnStart.
            GetObject().GetManager().Instantiate(*prize, &GetObject());
        }
    }
}

void LootBoxCtrl::UpdateItemMenu()
{
    const Input* input = GetEngine().GetModule<Input>();
    // This tests for a held pointer, not a new press, so a finger already down ends the menu on
    // the update after the prize appears.
    if (input != nullptr && input->IsPointerHeld())
    {
        m_isEnd = true;
    }
}

void LootBoxCtrl::OnClick_RewardButton()
{
    if (m_Phase != EnPhase::AskMenu)
    {
        return;
    }
    if (AdsManager::Of(GetEngine()).Show(AdsManager::EnPlacementID::rewardedVideo))
    {
        m_Phase = EnPhase::Ads;
    }
}

void LootBoxCtrl::OnClick_CancelButton()
{
    m_isEnd = true;
}

void LootBoxCtrl::SetActive(const Ref<SceneObject>& object, bool isActive)
{
    if (SceneObject* target = object.Get())
    {
        target->SetActive(isActive);
    }
}

} // namespace fr
