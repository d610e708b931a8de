/*
 * Reserves the bottom strip by taking the taller of the two banners, since both sit at the same
 * edge: heights of 150 and 90 reserve 150, not 240. It is recomputed each frame, so a banner that
 * goes away gives its space back.
 */
#include "game/ads/BannerClearance.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Ads.h"
#include "game/data/GameParam.h"

#include <algorithm>

namespace fr
{

void BannerClearance::OnUpdate()
{
    UiSystem* ui = GetEngine().GetModule<UiSystem>();
    if (ui == nullptr || !GameParam::HasInstance(GetEngine()))
    {
        return;
    }
    float height = GameParam::Instance(*this).GetAdsManager().GetBottomBannerHeight();
    if (const Ads* ads = Ads::Instance(GetEngine());
        ads != nullptr && ads->IsBanner() && ads->GetBannerPosition() == AdPosition::Bottom)
    {
        height = std::max(height, ads->GetBannerHeight());
    }
    ui->SetBottomInset(height);
}

void BannerClearance::OnDestroy()
{
    // Without this the last inset would stay with the toolkit, as nothing here updates it any
    // more.
    if (UiSystem* ui = GetEngine().GetModule<UiSystem>())
    {
        ui->SetBottomInset(0.0f);
    }
}

} // namespace fr
