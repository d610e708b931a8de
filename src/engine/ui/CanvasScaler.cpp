#include "engine/ui/CanvasScaler.h"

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
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

} // namespace fr
