/*
 * Holds the scene's fog and light settings, keeping the fog range and light direction usable for
 * the maths that reads them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace fr
{

RenderSettings* RenderSettings::Find(Engine& engine)
{
    return engine.GetModule<RenderSettings>();
}

void RenderSettings::SetFogRange(float start, float end)
{
    m_fogStart = start;
    // An end at or before start is lifted just past it, giving linear fog a width to divide by.
    m_fogEnd = std::max(end, start + 0.001f);
}

float RenderSettings::FogAmount(float distance) const
{
    if (!m_isFogEnabled)
    {
        return 0.0f;
    }
    distance = std::max(distance, 0.0f);
    switch (m_fogMode)
    {
    case EnFogMode::Linear:
        return std::clamp((distance - m_fogStart) / (m_fogEnd - m_fogStart), 0.0f, 1.0f);
    case EnFogMode::Exponential:
        return 1.0f - std::exp(-m_fogDensity * distance);
    case EnFogMode::ExponentialSquared:
        break;
    }
    const float scaled = m_fogDensity * distance;
    // Density 0.01 at distance 100 gives 1 - exp(-1), about 0.63.
    return 1.0f - std::exp(-scaled * scaled);
}

void RenderSettings::SetLightDirection(Vec3 direction)
{
    // A near-zero vector has no direction to normalize; the previous one stays.
    if (glm::length(direction) > 1e-6f)
    {
        m_lightDirection = Normalized(direction);
    }
}

} // namespace fr
