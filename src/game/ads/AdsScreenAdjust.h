#pragma once

#include "engine/scene/Component.h"
#include "game/ads/Ads.h"
#include "game/ads/SafeAreaAnchors.h"

#include <optional>

namespace fr
{

class RectNode;

// Keeps a screen-space rectangle clear of the display's cut-outs and of the mediator's banner:
// once that banner has loaded, the rectangle's anchors become the safe area minus the banner's
// strip, in the frame of its parent (a column canvas already keeps to the safe area). Until then
// the authored anchors stay. The parent may move afterwards (a column makes room for a bottom
// banner a frame later): the same display rectangle is then fitted into it again.
class AdsScreenAdjust : public Component
{
public:
    bool IsAdjusted() const { return m_isAdjust; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void AdjustScreen();
    void FitIntoParent();

    Ref<Ads> m_Ads;
    Ref<RectNode> m_RectNode;
    Rect2 m_SafeArea;
    Vec2 m_displaySize{0.0f};
    SafeAreaAnchors m_fit;
    std::optional<Rect2> m_fittedParent;
    bool m_isAdjust = false;
};

} // namespace fr
