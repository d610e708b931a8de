#pragma once

#include "engine/core/Result.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <string_view>

namespace fr
{

// How much of the display's resolution the renderer draws at: a share of its pixels along each
// side. Fixed at a share the player asks for (1 draws every pixel), or automatic: on a screen of
// more than two pixels a point, such as a phone's, two pixels a point, and a step lower each time
// frames keep coming late, never below one pixel a point. A display of one pixel a point, as a
// desktop's usually is, is always drawn whole.
class RenderScale
{
public:
    // The smallest share a fixed scale may ask for.
    static constexpr float MinShare = 0.25f;
    // The pixels a point the automatic scale draws at, in the order it steps down.
    static constexpr float Densities[] = {2.0f, 1.5f, 1.0f};
    // A frame that takes longer is late; one longer still is a pause (the game loading, the page
    // hidden) and says nothing about drawing.
    static constexpr float LateMilliseconds = 20.0f;
    static constexpr float PauseMilliseconds = 100.0f;
    // Frames are looked at in runs of this many. A run with more than LateFrames late ones is
    // late, and LateRuns late runs in a row step the automatic scale down: a few slow frames while
    // a scene is built do not.
    static constexpr int RunFrames = 60;
    static constexpr int LateFrames = 6;
    static constexpr int LateRuns = 2;

    // Automatic.
    RenderScale() = default;
    // A share from MinShare to 1, clamped to that range.
    static RenderScale Fixed(float share);
    // "auto", or a fixed share from 0.25 to 1.
    static Result<RenderScale> Parse(std::string_view text);

    bool IsAutomatic() const { return m_isAutomatic; }
    // The share for the next frame on a display of displayPixels at pixelsPerPoint, after a
    // frame that took frameMilliseconds (0 for none yet). The automatic scale starts again from
    // its first step whenever the display's size or density changes.
    float Update(Vec2 displayPixels, float pixelsPerPoint, float frameMilliseconds);
    float GetShare() const { return m_share; }

private:
    float ShareAt(std::size_t step) const;
    // The next step that draws fewer pixels; this one when there is none.
    std::size_t LowerStep() const;

    bool m_isAutomatic = true;
    float m_share = 1.0f;
    Vec2 m_displayPixels{0.0f};
    float m_pixelsPerPoint = 0.0f;
    std::size_t m_step = 0;
    int m_runFrames = 0;
    int m_lateFrames = 0;
    int m_lateRuns = 0;
};

} // namespace fr
