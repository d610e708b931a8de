#pragma once

#include "engine/math/Math.h"
#include "platform/ads/AdMobNetwork.h"

namespace fr
{

// Anchors (fractions of the parent, origin bottom-left) that fit a screen rectangle to the
// display's safe area minus a banner strip at the top or the bottom.
struct SafeAreaAnchors
{
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    // The banner took its strip (a positive height); a banner of height 0 leaves the safe area.
    bool isAdjusted = false;
};

// Other banner positions leave the safe area as it is. A display without a size gives the
// whole parent.
SafeAreaAnchors ComputeSafeAreaAnchors(const Rect2& safeArea, Vec2 displaySize, float bannerHeight,
                                       AdPosition bannerPosition);

} // namespace fr
