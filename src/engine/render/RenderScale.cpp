/*
 * Picks the share of the display's pixels to draw along each side, either fixed or steered by
 * frame times. In automatic mode Update counts late frames into runs and late runs into a streak;
 * a full streak moves m_step along Densities, and the share follows from that step. The step only
 * goes down until the display changes.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace fr
{

RenderScale RenderScale::Fixed(float share)
{
    RenderScale scale;
    scale.m_isAutomatic = false;
    scale.m_share = std::clamp(share, MinShare, 1.0f);
    return scale;
}

Result<RenderScale> RenderScale::Parse(std::string_view text)
{
    if (text == "auto")
    {
        return RenderScale{};
    }
    float share = 0.0f;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, share);
    // from_chars stops at the first character it cannot use, so the end check refuses text such as
    // "0.5x".
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(share) || share < MinShare ||
        share > 1.0f)
    {
        return Fail("auto or a share of the display's resolution from 0.25 to 1 is needed, not \"" +
                    std::string(text) + "\"");
    }
    return Fixed(share);
}

float RenderScale::ShareAt(std::size_t step) const
{
    // At 3 pixels a point the steps give about 0.67, 0.5 and 0.33.
    return m_pixelsPerPoint > 0.0f ? std::min(1.0f, Densities[step] / m_pixelsPerPoint) : 1.0f;
}

std::size_t RenderScale::LowerStep() const
{
    // Passes over steps that the cap at 1 makes equal: at 1.5 pixels a point steps 0 and 1 both
    // give 1, so step 2 follows step 0.
    for (std::size_t step = m_step + 1; step < std::size(Densities); ++step)
    {
        if (ShareAt(step) < ShareAt(m_step))
        {
            return step;
        }
    }
    return m_step;
}

float RenderScale::Update(Vec2 displayPixels, float pixelsPerPoint, float frameMilliseconds)
{
    if (!m_isAutomatic)
    {
        return m_share;
    }
    if (displayPixels != m_displayPixels || pixelsPerPoint != m_pixelsPerPoint)
    {
        m_displayPixels = displayPixels;
        m_pixelsPerPoint = pixelsPerPoint;
        m_step = 0;
        m_runFrames = 0;
        m_lateFrames = 0;
        m_lateRuns = 0;
    }
    else if (frameMilliseconds > 0.0f && frameMilliseconds < PauseMilliseconds)
    {
        ++m_runFrames;
        m_lateFrames += frameMilliseconds > LateMilliseconds ? 1 : 0;
        if (m_runFrames == RunFrames)
        {
            // One run that is not late breaks the streak.
            m_lateRuns = m_lateFrames > LateFrames ? m_lateRuns + 1 : 0;
            m_runFrames = 0;
            m_lateFrames = 0;
        }
        if (m_lateRuns == LateRuns)
        {
            m_lateRuns = 0;
            m_step = LowerStep();
        }
    }
    m_share = ShareAt(m_step);
    return m_share;
}

} // namespace fr
