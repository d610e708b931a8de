/*
 * Fills the parent's rectangle first, then widens it by the pixel gaps between the parent and the
 * screen's edges, converted to the parent's units.
 */
#include "engine/ui/ScreenFill.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

namespace fr
{

void ScreenFill::OnEnable()
{
    Fit();
}

void ScreenFill::OnUpdate()
{
    Fit();
}

void ScreenFill::Fit()
{
    RectNode& rect = RectNode::Of(GetObject());
    // Both early returns below leave this result standing: the rectangle just fills its parent.
    rect.SetFill();
    RectNode* parent = rect.GetParentRect();
    Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
    canvas = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
    if (parent == nullptr || canvas == nullptr || canvas->GetCamera() != nullptr)
    {
        return;
    }
    const std::array<Vec3, 4> corners = parent->GetWorldCorners();
    const Vec2 low = canvas->WorldToScreen(corners[0]);
    const Vec2 high = canvas->WorldToScreen(corners[2]);
    const Vec2 screen = canvas->GetScreenSize();
    const Vec2 size = parent->GetSize();
    // A parent with no extent on screen would make the division below divide by zero.
    if (high.x - low.x <= 0.0f || high.y - low.y <= 0.0f)
    {
        return;
    }
    // The parent's own units to a pixel, and the margins from the parent to the screen's edges.
    const Vec2 unitsPerPixel = size / (high - low);
    const Vec2 below = low;
    const Vec2 above = screen - high;
    // At one unit per pixel, a parent from 100 to 700 on a 1000 wide screen has gaps 100 and 300:
    // 400 wider, moved by 100, spans 0 to 1000 with a centred pivot.
    rect.SetSizeDelta((below + above) * unitsPerPixel);
    rect.SetAnchoredPosition((above - below) * 0.5f * unitsPerPixel);
}

} // namespace fr
