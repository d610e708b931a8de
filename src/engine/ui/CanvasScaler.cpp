/*
 * Computes pixels per canvas unit from a screen size, or a centred column and its scale from a
 * safe area; where these need sizes that are not positive, the scale is 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace fr
{

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const
{
    if (m_mode == EnMode::ConstantPixelSize)
    {
        return m_scaleFactor;
    }
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || m_referenceResolution.x <= 0.0f ||
        m_referenceResolution.y <= 0.0f)
    {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / m_referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: at a match of 0.5, twice the reference
    // width and half its height give 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

Rect2 CanvasScaler::ComputeColumn(const Rect2& safeArea, float& scale) const
{
    const Rect2& area = safeArea;
    if (area.width <= 0.0f || area.height <= 0.0f || m_referenceResolution.x <= 0.0f ||
        m_referenceResolution.y <= 0.0f)
    {
        scale = 1.0f;
        return area;
    }
    // The smaller ratio keeps the column inside the area: 1920x1080 against 1080x1920 gives 0.5625
    // and a width of 607.5, starting 656.25 from the left.
    scale = std::min(area.width / m_referenceResolution.x, area.height / m_referenceResolution.y);
    const float width = m_referenceResolution.x * scale;
    return {area.x + (area.width - width) * 0.5f, area.y, width, area.height};
}

} // namespace fr
