/*
 * Drives drawing for each engine frame: it gathers overlay layers, turns the scene and its
 * settings into a RenderFrame, and has the GL backend carry that out. OnFrameBegin times the frame
 * and empties the layers, overlays are submitted after it, and OnRender sizes, builds, draws and
 * presents. Screenshots take the same Draw path without presenting and read the back buffer. A
 * null m_backend means the run has no drawing, and the drawing paths return early on it.
 */
#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/input/Input.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDome.h"
#include "engine/render/StatsOverlay.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

// Maps the settings to the numbers RenderLighting::fogMode uses, where 0 is off; the enum has no
// value for off, so the enabled flag is tested first.
int FogModeOf(const RenderSettings& settings)
{
    if (!settings.IsFogEnabled())
    {
        return 0;
    }
    switch (settings.GetFogMode())
    {
    case RenderSettings::EnFogMode::Linear:
        return 1;
    case RenderSettings::EnFogMode::Exponential:
        return 2;
    case RenderSettings::EnFogMode::ExponentialSquared:
        break;
    }
    return 3;
}

// Drops alpha; scale carries the light's intensity, so channels may exceed 1.
Vec3 Rgb(const Color4& color, float scale = 1.0f)
{
    return Vec3{color.r, color.g, color.b} * scale;
}

} // namespace

// Failure here is not fatal: without a window, a GL context or a working backend, m_backend stays
// null and the game goes on undrawn.
Renderer::Renderer(Window* window, const std::filesystem::path& programCache) : m_window(window)
{
    if (window == nullptr || !window->HasGl())
    {
        Log::Info("renderer: no GL context; the game runs without drawing");
        return;
    }
    m_backend = std::make_unique<GlBackend>();
    if (const Result<void> initialized = m_backend->Initialize(programCache); !initialized)
    {
        Log::Error("renderer: " + initialized.GetError() + "; drawing is off");
        m_backend.reset();
    }
}

Renderer::~Renderer() = default;

bool Renderer::IsDrawing() const
{
    return m_backend != nullptr;
}

void Renderer::SubmitOverlay(const DrawList2D& list, int sortOrder)
{
    m_layers.push_back({sortOrder, list});
}

void Renderer::SubmitOverlay(DrawList2D&& list, int sortOrder)
{
    m_layers.push_back({sortOrder, std::move(list)});
}

ModuleOrder Renderer::GetOrder() const
{
    return {.runsBefore = {}, .runsAfter = {typeid(Window)}};
}

void Renderer::OnFrameBegin(Engine& engine)
{
    m_engine = &engine;
    const auto now = std::chrono::steady_clock::now();
    if (m_hasLastFrameStart)
    {
        // The first frame has no earlier start to measure from, so its time is left as it was.
        m_stats.frameMilliseconds = std::chrono::duration<float, std::milli>(now - m_lastFrameStart).count();
    }
    m_lastFrameStart = now;
    m_hasLastFrameStart = true;
    // Layers are dropped here and not after drawing, so a screenshot taken between frames can
    // still draw them.
    m_layers.clear();
}

void Renderer::OnUpdate(Engine& engine)
{
    if (const Input* input = engine.GetModule<Input>();
        input != nullptr && input->IsKeyPressed(Input::EnKey::Stats))
    {
        m_isStatsVisible = !m_isStatsVisible;
    }
}

void Renderer::OnRender(Engine& engine)
{
    // Kept for CaptureFrame, which is not given an engine.
    m_engine = &engine;
    Draw(engine, true);
}

// With isPresenting false the picture stays in the back buffer, and of the statistics only the
// scale and sizes are updated; the cost figures remain those of the last presented frame.
void Renderer::Draw(Engine& engine, bool isPresenting)
{
    if (!m_backend)
    {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    RenderFrame frame;
    SizeFrame(frame.view, isPresenting);
    BuildFrame(engine, frame);
    if (m_isStatsVisible)
    {
        // This frame's counts are not known until it is drawn, so the overlay shows the ones from
        // the last presented frame.
        BuildStatsOverlay(m_stats, frame.view.pixelSize, frame.statsOverlay);
    }
    const GlBackend::Counts counts = m_backend->Draw(frame);
    m_stats.renderScale = m_scale.GetShare();
    m_stats.drawWidth = static_cast<int>(frame.view.drawSize.x);
    m_stats.drawHeight = static_cast<int>(frame.view.drawSize.y);
    m_stats.bufferWidth = static_cast<int>(frame.view.bufferSize.x);
    m_stats.bufferHeight = static_cast<int>(frame.view.bufferSize.y);
    if (!isPresenting)
    {
        return;
    }
    // Swapping before the clock is read makes renderMilliseconds include any time the swap blocks.
    m_window->SwapBuffers();
    m_stats.drawCalls = counts.drawCalls;
    m_stats.triangles = counts.triangles;
    m_stats.visibleRenderers = frame.visibleRenderers;
    m_stats.culledRenderers = frame.culledRenderers;
    m_stats.particles = frame.particleCount;
    m_stats.renderMilliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::SizeFrame(RenderView& view, bool isPresenting)
{
    // At least one pixel a side keeps the aspect ratio's division away from zero when the window
    // reports no size.
    view.pixelSize = glm::max(m_window->GetPixelSize(), Vec2{1.0f});
    // A picture taken between frames is drawn as the last frame was: it is no frame of its own.
    const float pixelsPerPoint = m_window->GetPixelsPerPoint();
    // A time of 0 is not counted by RenderScale, so screenshots cannot push the automatic scale
    // down.
    const float share =
        m_scale.Update(view.pixelSize, pixelsPerPoint, isPresenting ? m_stats.frameMilliseconds : 0.0f);
    // A 1080x1920 display at a share of 2/3 is drawn in 720x1280; a tiny one still gets one pixel
    // a side.
    view.drawSize = glm::max(glm::round(view.pixelSize * share), Vec2{1.0f});
    view.bufferSize = m_window->FitDrawingBuffer(view.drawSize);
    // Logged on a change of share only, not on every frame.
    if (share != m_loggedShare)
    {
        Log::Info(Format("renderer: drawing {0}x{1} pixels for the display's {2}x{3} (a render scale of "
                         "{4:0.00}{5}, {6:0.0} pixels a point)",
                         view.drawSize.x, view.drawSize.y, view.pixelSize.x, view.pixelSize.y, share,
                         m_scale.IsAutomatic() ? ", automatic" : "", pixelsPerPoint));
        m_loggedShare = share;
    }
}

void Renderer::BuildFrame(Engine& engine, RenderFrame& frame) const
{
    static const RenderSettings defaults;
    const RenderSettings* found = RenderSettings::Find(engine);
    const RenderSettings& settings = found != nullptr ? *found : defaults;

    RenderView& view = frame.view;
    // The fog colour stands in as background until a camera supplies its own.
    view.background = settings.GetFogColor();
    const Camera* camera = Camera::GetMain(engine);
    if (camera != nullptr)
    {
        const Node& node = camera->GetNode();
        view.hasCamera = true;
        view.eye = node.GetPosition();
        view.right = node.GetRight();
        view.up = node.GetUp();
        view.forward = node.GetForward();
        view.view = camera->GetViewMatrix();
        // The aspect ratio comes from the display's pixels, not from drawSize, whose rounding
        // would slightly distort the picture.
        view.projection =
            Camera::ProjectionMatrix(camera->GetFieldOfView(), view.pixelSize.x / view.pixelSize.y,
                                     camera->GetNearClip(), camera->GetFarClip());
        view.viewProjection = view.projection * view.view;
        view.background = camera->GetBackgroundColor();
        const std::shared_ptr<Material>& sky = settings.GetSkyMaterial();
        if (camera->GetClear() == Camera::EnClear::Sky && sky)
        {
            // The dome is rebuilt only for another material or a new version of the same one. The
            // material is held weakly, so one that has been destroyed locks to null and never
            // matches.
            if (m_skyDomeMaterial.lock() != sky || m_skyDomeVersion != sky->GetVersion() || !m_skyDome)
            {
                m_skyDome = BuildSkyDome(*sky);
                m_skyDomeMaterial = sky;
                m_skyDomeVersion = sky->GetVersion();
            }
            // The instance count is read before the push below, so it is the index that the dome's
            // matrix will take.
            frame.skyDome = MeshDraw{m_skyDome, sky, frame.instances.size(), 1};
            // Any radius between the clip planes serves: the dome is pushed to the far plane.
            const float radius = std::sqrt(camera->GetNearClip() * camera->GetFarClip());
            // The geometric mean lies between the planes: 0.1 and 1000 give a radius of 10.
            frame.instances.push_back(Compose(view.eye, QuatIdentity, Vec3{radius}));
        }
    }

    RenderLighting& lighting = frame.lighting;
    lighting.fogMode = FogModeOf(settings);
    lighting.fogColor = settings.GetFogColor();
    lighting.fogDensity = settings.GetFogDensity();
    lighting.fogStart = settings.GetFogStart();
    lighting.fogEnd = settings.GetFogEnd();
    // The settings hold the direction the light travels, while the frame wants the direction
    // toward it.
    lighting.toLight = -settings.GetLightDirection();
    lighting.lightColor = Rgb(settings.GetLightColor(), settings.GetLightIntensity());
    lighting.ambient = Rgb(settings.GetAmbientColor());

    // Overlays go out even without a camera: menus over an empty scene still show.
    std::vector<const Layer*> layers;
    for (const Layer& layer : m_layers)
    {
        layers.push_back(&layer);
    }
    // A stable sort keeps layers of equal sortOrder in the order they were submitted. Sorting
    // pointers leaves m_layers untouched and copies no draw lists.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer* a, const Layer* b) { return a->sortOrder < b->sortOrder; });
    for (const Layer* layer : layers)
    {
        // The frame points into m_layers, so no layer may be added or cleared until the backend
        // has drawn it.
        frame.overlays.push_back(&layer->list);
    }
    if (camera == nullptr)
    {
        return;
    }

    FrameBuilder::AddMeshes(engine, frame);
    FrameBuilder::AddTrails(engine, frame);
    FrameBuilder::AddParticles(engine, frame);
}

bool Renderer::CaptureFrame(Image& image)
{
    if (!m_backend || m_engine == nullptr)
    {
        Log::Warning(m_backend ? "screenshot: no frame has run yet"
                               : "screenshot: nothing is drawn in this run (no GL)");
        return false;
    }
    // Draw the scene as it stands into the back buffer and read it before any swap. A frame
    // that drew nothing has handed over no screen layers yet.
    m_engine->PrepareRender();
    // Draw also records the buffer size in m_stats, which ReadPixels needs next, so the two cannot
    // change places.
    Draw(*m_engine, false);
    return m_backend->ReadPixels(m_stats.bufferWidth, m_stats.bufferHeight, image);
}

bool Renderer::SaveScreenshot(const std::string& path)
{
    Image image;
    if (!CaptureFrame(image))
    {
        return false;
    }
    if (!image.SavePng(path))
    {
        return false;
    }
    // Reached only once the file is written; SavePng logs its own failures.
    Log::Info("screenshot: " + path);
    return true;
}

void Renderer::Finish()
{
    if (m_backend)
    {
        m_backend->Finish();
    }
}

} // namespace fr
