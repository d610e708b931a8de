#include "game/ads/AdsScreenAdjust.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

#include <array>

namespace fr
{
namespace
{

// The parent rectangle in display pixels, on an overlay canvas; none for a root, a camera
// canvas or a parent of no size.
std::optional<Rect2> ParentOnScreen(RectNode& rect)
{
    RectNode* parent = rect.GetParentRect();
    const Canvas* canvas = rect.GetObject().GetComponentInParent<Canvas>();
    if (parent == nullptr || canvas == nullptr || canvas->GetCamera() != nullptr)
    {
        return std::nullopt;
    }
    const std::array<Vec3, 4> corners = parent->GetWorldCorners();
    const Vec2 low = canvas->WorldToScreen(corners[0]);
    const Vec2 high = canvas->WorldToScreen(corners[2]);
    if (high.x - low.x <= 0.0f || high.y - low.y <= 0.0f)
    {
        return std::nullopt;
    }
    return Rect2{low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace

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
    else if (m_isAdjust && m_RectNode)
    {
        FitIntoParent();
    }
}

void AdsScreenAdjust::AdjustScreen()
{
    if (!m_RectNode)
    {
        return;
    }
    m_fit = ComputeSafeAreaAnchors(m_SafeArea, m_displaySize, m_Ads->GetBannerHeight(),
                                   m_Ads->GetBannerPosition());
    m_isAdjust = m_fit.isAdjusted;
    m_fittedParent.reset();
    FitIntoParent();
}

void AdsScreenAdjust::FitIntoParent()
{
    RectNode& rect = *m_RectNode;
    const std::optional<Rect2> parent = ParentOnScreen(rect);
    if (!parent || m_displaySize.x <= 0.0f || m_displaySize.y <= 0.0f)
    {
        rect.SetAnchors(m_fit.anchorMin, m_fit.anchorMax);
        return;
    }
    if (m_fittedParent == parent)
    {
        return;
    }
    m_fittedParent = parent;
    // The anchors are fractions of the parent. A screen laid out in a column already sits inside
    // the safe area and above the bottom banner, so the fitted rectangle is taken from the
    // display into the parent's frame; a parent that is the whole display keeps the fractions.
    const Vec2 origin{parent->x, parent->y};
    const Vec2 size{parent->width, parent->height};
    const auto inParent = [&](Vec2 fraction)
    {
        return glm::clamp((fraction * m_displaySize - origin) / size, Vec2(0.0f), Vec2(1.0f));
    };
    rect.SetAnchors(inParent(m_fit.anchorMin), inParent(m_fit.anchorMax));
}

} // namespace fr
