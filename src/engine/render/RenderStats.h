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
};

} // namespace fr
