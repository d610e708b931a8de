#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderStats.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fr
{

class Window;
class GlBackend;
class Mesh;
class Material;
struct RenderFrame;
struct RenderView;

// Draws the scene from the main camera each frame: the sky, meshes (instanced where the same
// mesh and material repeat, frustum culled), trails, particles, then the screen-space layers
// that the UI submits, then the stats overlay. With no window or no GL context it builds
// nothing and draws nothing, and the game runs on.
//
// The frame is drawn at the render scale's share of the display's pixels: into a smaller
// canvas where a browser stretches it over the screen, otherwise into an offscreen target
// stretched over the window. Everything but the drawing keeps to the display's pixels.
class Renderer : public EngineModule
{
public:
    // window may be null: the no-drawing path. Linked shaders are kept in programCache between
    // runs when it is given.
    explicit Renderer(Window* window = nullptr, const std::filesystem::path& programCache = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    // The GL context is there and the shaders compiled.
    bool IsDrawing() const;
    Window* GetWindow() const { return m_window; }

    // A screen-space layer for this frame, drawn after the 3D pass in ascending sortOrder (equal
    // orders in submission order). Call it in OnPrepareRender; layers last until the next frame.
    void SubmitOverlay(const DrawList2D& list, int sortOrder);
    void SubmitOverlay(DrawList2D&& list, int sortOrder);

    const RenderScale& GetRenderScale() const { return m_scale; }
    void SetRenderScale(const RenderScale& scale) { m_scale = scale; }

    const RenderStats& GetStats() const { return m_stats; }
    bool IsStatsOverlayVisible() const { return m_isStatsVisible; }
    void SetIsStatsOverlayVisible(bool isVisible) { m_isStatsVisible = isVisible; }

    // Draws the scene as it is now and reads it back; false when nothing can be drawn.
    bool CaptureFrame(Image& image);
    // CaptureFrame written as a PNG; false (with a logged reason) when it cannot be taken.
    bool SaveScreenshot(const std::string& path);
    // Waits until the GPU has finished every draw issued so far (benchmarks).
    void Finish();

    // Runs after the Window: it is destroyed while the window's GL context is still there.
    ModuleOrder GetOrder() const override;
    void OnFrameBegin(Engine& engine) override;
    void OnUpdate(Engine& engine) override;
    void OnRender(Engine& engine) override;

private:
    struct Layer
    {
        int sortOrder;
        DrawList2D list;
    };

    void BuildFrame(Engine& engine, RenderFrame& frame) const;
    // The frame's sizes at the render scale, which a presented frame moves on.
    void SizeFrame(RenderView& view, bool isPresenting);
    void Draw(Engine& engine, bool isPresenting);

    Window* m_window;
    Engine* m_engine = nullptr;
    std::unique_ptr<GlBackend> m_backend;
    std::vector<Layer> m_layers;
    RenderStats m_stats;
    RenderScale m_scale;
    // The share last said in the log; the full display's needs no word.
    float m_loggedShare = 1.0f;
    bool m_isStatsVisible = false;
    // The dome made from the current sky material, remade when the material changes.
    mutable std::shared_ptr<Mesh> m_skyDome;
    mutable std::weak_ptr<const Material> m_skyDomeMaterial;
    mutable std::uint64_t m_skyDomeVersion = 0;
    std::chrono::steady_clock::time_point m_lastFrameStart;
    bool m_hasLastFrameStart = false;
};

} // namespace fr
