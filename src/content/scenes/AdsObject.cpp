/*
 * Builds one scene object that carries both the configured ad component and the banner clearance,
 * and returns the ad component so that the caller can adjust it further or ignore it.
 */
#include "content/scenes/AdsObject.h"

#include "content/ui/LoadingIcon.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerClearance.h"

namespace fr
{

Ads& AdsObject::Create(SceneManager& scenes)
{
    SceneObject& object = scenes.CreateObject(Ads::c_ObjectName);
    Ads& ads = object.AddComponent<Ads>();
    ads.SetUseInterstitialCounter(true);
    ads.SetMovieAdCount(3);
    ads.SetUseInterstitialTimer(true);
    ads.SetMovieAdTimeSec(60);
    ads.SetLoadIconTemplate(&LoadingIcon::GetTemplate(scenes));
    object.AddComponent<BannerClearance>();
    return ads;
}

} // namespace fr
