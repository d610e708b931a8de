#pragma once

#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <vector>

namespace fr
{

// One frame worked out on the CPU: what to draw, in which order, with which state. The renderer
// builds it without touching GL; the GL backend only carries it out.
struct RenderView
{
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 eye{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    // The display's pixels: what the screen layers are laid out in, and the camera's shape.
    Vec2 pixelSize{540.0f, 960.0f};
    // The pixels the frame is drawn in: fewer than the display's below a render scale of 1.
    Vec2 drawSize{540.0f, 960.0f};
    // The window's drawing buffer: a frame drawn smaller than it is stretched over it.
    Vec2 bufferSize{540.0f, 960.0f};
    Color4 background;
    bool hasCamera = false;
};

struct RenderLighting
{
    int fogMode = 0; // 0 off, 1 linear, 2 exponential, 3 exponential squared
    Color4 fogColor;
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Vec3 toLight{0.0f, 1.0f, 0.0f};
    Vec3 lightColor{1.0f};
    Vec3 ambient{0.3f};
};

struct MeshDraw
{
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    // Offset and count in RenderFrame::instances.
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
};

struct EffectVertex
{
    Vec3 position;
    Color4 color;
    Vec2 uv;
};

// Particles or trails sharing a material, drawn in one call without depth writes.
struct EffectDraw
{
    std::shared_ptr<const Material> material;
    Material::EnBlend blend = Material::EnBlend::Alpha;
    // Trails lie on the road: pulled toward the eye in depth so they never flicker under it.
    bool isOnSurface = false;
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

struct RenderFrame
{
    RenderView view;
    RenderLighting lighting;
    // The sky material as a dome around the eye; one instance.
    std::optional<MeshDraw> skyDome;
    std::vector<Mat4> instances;
    std::vector<MeshDraw> opaque;
    // Back to front.
    std::vector<MeshDraw> transparent;
    std::vector<EffectVertex> effectVertices;
    std::vector<std::uint32_t> effectIndices;
    std::vector<EffectDraw> trails;
    std::vector<EffectDraw> particles;
    // In drawing order.
    std::vector<const DrawList2D*> overlays;
    DrawList2D statsOverlay;

    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particleCount = 0;
};

} // namespace fr
