/*
 * Cuts the banner's strip off the safe area in pixels, then divides by the display size. On a
 * 1000x2000 display with a safe area from y 100 to 1900, a bottom banner of 200 gives vertical
 * anchors 0.15 and 0.95.
 */
#include "game/ads/SafeAreaAnchors.h"

namespace fr
{

SafeAreaAnchors ComputeSafeAreaAnchors(const Rect2& safeArea, Vec2 displaySize, float bannerHeight,
                                       AdPosition bannerPosition)
{
    SafeAreaAnchors anchors;
    if (displaySize.x <= 0.0f || displaySize.y <= 0.0f)
    {
        return anchors;
    }
    const float left = safeArea.x;
    const float right = safeArea.x + safeArea.width;
    float bottom = safeArea.y;
    float top = safeArea.y + safeArea.height;
    if (bannerPosition == AdPosition::Top)
    {
        top -= bannerHeight;
    }
    else if (bannerPosition == AdPosition::Bottom)
    {
        bottom += bannerHeight;
    }
    // Depends on the height alone; while it is false, AdsScreenAdjust computes the anchors again
    // next frame.
    anchors.isAdjusted = bannerHeight > 0.0f;
    anchors.anchorMin = {left / displaySize.x, bottom / displaySize.y};
    anchors.anchorMax = {right / displaySize.x, top / displaySize.y};
    return anchors;
}

} // namespace fr
