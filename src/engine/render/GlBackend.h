#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace fr
{

struct Image;
struct RenderFrame;

// Carries out a RenderFrame with OpenGL 3.3 core (or ES 3.0) calls: uploads meshes and textures
// on first use and whenever their version moves, keeps the programs, and counts what it issues.
// Needs the context current while it lives.
class GlBackend
{
public:
    GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;
    ~GlBackend();

    // Compiles the programs, or reads them from programCache when it holds them from an earlier
    // run; fails with a reason when the driver refuses them.
    Result<void> Initialize(const std::filesystem::path& programCache);
    struct Counts
    {
        int drawCalls = 0;
        std::int64_t triangles = 0;
    };
    Counts Draw(const RenderFrame& frame);
    // The back buffer as drawn, top row first.
    bool ReadPixels(int width, int height, Image& image);
    void Finish();

private:
    struct Resources;
    class FramePass;
    std::unique_ptr<Resources> m_resources;
};

} // namespace fr
