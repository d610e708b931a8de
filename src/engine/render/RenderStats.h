#pragma once

#include <cstdint>

namespace fr
{

// What the last frame cost: shown by the stats overlay (F3) and readable by code.
struct RenderStats
{
    // Wall time from the start of the previous frame to the start of this one.
    float frameMilliseconds = 0.0f;
    // Time spent in the renderer this frame, building and issuing draws.
    float renderMilliseconds = 0.0f;
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;
    // The share of the display's pixels along each side the frame was drawn at, the pixels it
    // was drawn in, and the window's drawing buffer it went to.
    float renderScale = 1.0f;
    int drawWidth = 0;
    int drawHeight = 0;
    int bufferWidth = 0;
    int bufferHeight = 0;
};

} // namespace fr
