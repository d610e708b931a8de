/*
 * Each frame sets the toolkit's bottom inset from the banners now showing, and clears it when the
 * component goes.
 */
#include "game/ads/BannerClearance.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager.h"

#include <algorithm>

namespace fr
{

void BannerClearance::OnUpdate()
{
    UiSystem* ui = GetEngine().GetModule<UiSystem>();
    // Find() rather than Of(), so that checking for a banner does not create the facade.
    const AdsManager* adsManager = AdsManager::Find(GetEngine());
    if (ui == nullptr || adsManager == nullptr)
    {
        return;
    }
    float height = adsManager->GetBottomBannerHeight();
    if (const Ads* ads = Ads::Instance(GetEngine());
        ads != nullptr && ads->IsBanner() && ads->GetBannerPosition() == AdPosition::Bottom)
    {
        // The taller strip counts, not the sum: 50 and 90 give 90.
        height = std::max(height, ads->GetBannerHeight());
    }
    ui->SetBottomInset(height);
}

void BannerClearance::OnDestroy()
{
    if (UiSystem* ui = GetEngine().GetModule<UiSystem>())
    {
        ui->SetBottomInset(0.0f);
    }
}

} // namespace fr
