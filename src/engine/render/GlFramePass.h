#pragma once

#include "engine/render/GlBackend.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderFrame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

namespace fr
{

// One frame's drawing, pass by pass: the programs take the frame's view and light the first
// time each is used, and every call issued is counted.
class GlBackend::FramePass
{
public:
    using EnProgram = GlShaders::EnProgram;

    FramePass(Resources& resources, const RenderFrame& frame) : m_resources(resources), m_frame(frame) {}

    void Clear();
    void UploadInstances();
    // The program follows each material unless one is forced.
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    void DrawSky();
    void UploadEffects();
    void DrawEffects(const std::vector<EffectDraw>& draws, bool isParticle);
    void DrawOverlays();
    void Close();
    const Counts& GetCounts() const { return m_counts; }

private:
    struct OverlayBatch
    {
        const DrawCommand2D* command;
        std::uint32_t first;
        std::uint32_t count;
    };

    // Drawn smaller than the window's buffer: into the offscreen target, stretched over the
    // buffer when the frame closes.
    bool IsOffscreen() const;
    // A glow's fog is black: it fades out in the fog rather than turning fog-coloured.
    GlProgram& UseProgram(EnProgram which, bool isGlow = false);
    void SetFrameUniforms(GlProgram& p);
    void BindMaterial(GlProgram& p, const Material& material, GLuint fallbackTexture);
    void DrawMesh(const MeshDraw& draw, EnProgram forced);
    void DrawEffect(const EffectDraw& draw, bool isParticle);
    // Every layer's vertices and indices in one buffer, indices moved to their vertices, and
    // the calls that draw them.
    std::vector<OverlayBatch> GatherOverlays();
    void DrawOverlayBatch(GlProgram& p, const OverlayBatch& batch);

    Resources& m_resources;
    const RenderFrame& m_frame;
    Counts m_counts;
    std::array<bool, static_cast<std::size_t>(EnProgram::Max)> m_isFrameSet{};
};

} // namespace fr
