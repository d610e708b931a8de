#include "game/ads/AdsScreenAdjust.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectNode.h"
#include "game/ads/SafeAreaAnchors.h"

namespace fr
{

void AdsScreenAdjust::OnStart()
{
    // Taken once: a later change of orientation is not followed.
    if (const Input* input = GetEngine().GetModule<Input>())
    {
        m_SafeArea = input->GetSafeArea();
        m_displaySize = input->GetDisplaySize();
    }
    m_RectNode.Reset(GetObject().GetComponent<RectNode>());
    m_Ads.Reset(Ads::Instance(GetEngine()));
    if (m_Ads && m_Ads->IsBanner())
    {
        AdjustScreen();
    }
}

void AdsScreenAdjust::OnUpdate()
{
    if (!m_Ads)
    {
        m_Ads.Reset(Ads::Instance(GetEngine()));
        return;
    }
    if (m_Ads->IsBanner() && !m_isAdjust)
    {
        AdjustScreen();
    }
}

void AdsScreenAdjust::AdjustScreen()
{
    RectNode* rect = m_RectNode.Get();
    if (rect == nullptr)
    {
        return;
    }
    const SafeAreaAnchors anchors = ComputeSafeAreaAnchors(
        m_SafeArea, m_displaySize, m_Ads->GetBannerHeight(), m_Ads->GetBannerPosition());
    m_isAdjust = anchors.isAdjusted;
    rect->SetAnchors(anchors.anchorMin, anchors.anchorMax);
}

} // namespace fr
