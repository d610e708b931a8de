#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDome.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <array>
#include <map>

namespace fr
{
namespace
{

// The six planes of the view volume, pointing inward.
class Frustum
{
public:
    explicit Frustum(const Mat4& viewProjection)
    {
        const auto row = [&](int i)
        {
            return Vec4{viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                        viewProjection[3][i]};
        };
        const Vec4 w = row(3);
        m_planes = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    }

    bool Intersects(const Bounds& box) const
    {
        const Vec3 center = box.GetCenter();
        const Vec3 extents = box.GetExtents();
        for (const Vec4& plane : m_planes)
        {
            const Vec3 normal{plane};
            const float reach = glm::dot(glm::abs(normal), extents);
            if (glm::dot(normal, center) + plane.w + reach < 0.0f)
            {
                return false;
            }
        }
        return true;
    }

private:
    std::array<Vec4, 6> m_planes;
};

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

Vec3 Rgb(const Color4& color, float scale = 1.0f)
{
    return Vec3{color.r, color.g, color.b} * scale;
}

void AddQuadIndices(std::vector<std::uint32_t>& indices, std::uint32_t base)
{
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

Renderer::Renderer(Window* window) : m_window(window)
{
    if (window == nullptr || !window->HasGl())
    {
        Log::Info("renderer: no GL context; the game runs without drawing");
        return;
    }
    m_backend = std::make_unique<GlBackend>();
    std::string problem;
    if (!m_backend->Initialize(problem))
    {
        Log::Error("renderer: " + problem + "; drawing is off");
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

void Renderer::OnFrameBegin(Engine& engine)
{
    m_engine = &engine;
    const auto now = std::chrono::steady_clock::now();
    if (m_hasLastFrameStart)
    {
        m_stats.frameMilliseconds = std::chrono::duration<float, std::milli>(now - m_lastFrameStart).count();
    }
    m_lastFrameStart = now;
    m_hasLastFrameStart = true;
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
    m_engine = &engine;
    Draw(engine, true);
}

void Renderer::Draw(Engine& engine, bool isPresenting)
{
    if (!m_backend)
    {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    RenderFrame frame;
    BuildFrame(engine, frame);
    if (m_isStatsVisible)
    {
        BuildStatsOverlay(m_stats, frame.view.pixelSize, frame.statsOverlay);
    }
    const GlBackend::Counts counts = m_backend->Draw(frame);
    if (!isPresenting)
    {
        return;
    }
    m_window->SwapBuffers();
    m_stats.drawCalls = counts.drawCalls;
    m_stats.triangles = counts.triangles;
    m_stats.visibleRenderers = frame.visibleRenderers;
    m_stats.culledRenderers = frame.culledRenderers;
    m_stats.particles = frame.particleCount;
    m_stats.renderMilliseconds =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::BuildFrame(Engine& engine, RenderFrame& frame) const
{
    static const RenderSettings defaults;
    const RenderSettings* found = RenderSettings::Find(engine);
    const RenderSettings& settings = found != nullptr ? *found : defaults;

    RenderView& view = frame.view;
    view.pixelSize = glm::max(m_window->GetPixelSize(), Vec2{1.0f});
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
        view.projection =
            Camera::ProjectionMatrix(camera->GetFieldOfView(), view.pixelSize.x / view.pixelSize.y,
                                     camera->GetNearClip(), camera->GetFarClip());
        view.viewProjection = view.projection * view.view;
        view.background = camera->GetBackgroundColor();
        const std::shared_ptr<Material>& sky = settings.GetSkyMaterial();
        if (camera->GetClear() == Camera::EnClear::Sky && sky)
        {
            if (m_skyDomeMaterial.lock() != sky || m_skyDomeVersion != sky->GetVersion() || !m_skyDome)
            {
                m_skyDome = BuildSkyDome(*sky);
                m_skyDomeMaterial = sky;
                m_skyDomeVersion = sky->GetVersion();
            }
            frame.skyDome = MeshDraw{m_skyDome, sky, frame.instances.size(), 1};
            frame.instances.push_back(Compose(view.eye, QuatIdentity, Vec3{camera->GetNearClip() * 10.0f}));
        }
    }

    RenderLighting& lighting = frame.lighting;
    lighting.fogMode = FogModeOf(settings);
    lighting.fogColor = settings.GetFogColor();
    lighting.fogDensity = settings.GetFogDensity();
    lighting.fogStart = settings.GetFogStart();
    lighting.fogEnd = settings.GetFogEnd();
    lighting.toLight = -settings.GetLightDirection();
    lighting.lightColor = Rgb(settings.GetLightColor(), settings.GetLightIntensity());
    lighting.ambient = Rgb(settings.GetAmbientColor());

    // Overlays go out even without a camera: menus over an empty scene still show.
    std::vector<const Layer*> layers;
    for (const Layer& layer : m_layers)
    {
        layers.push_back(&layer);
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer* a, const Layer* b) { return a->sortOrder < b->sortOrder; });
    for (const Layer* layer : layers)
    {
        frame.overlays.push_back(&layer->list);
    }
    if (camera == nullptr)
    {
        return;
    }

    // Meshes: visible renderers with the same mesh and material become one instanced draw.
    const Frustum frustum(view.viewProjection);
    struct Group
    {
        const MeshRenderer* first;
        std::vector<Mat4> matrices;
        float nearest = 0.0f;
    };
    std::map<std::pair<const Material*, const Mesh*>, Group> groups;
    std::vector<std::pair<float, const MeshRenderer*>> blended;
    for (const MeshRenderer* renderer : EnabledList<MeshRenderer>::Items())
    {
        if (&renderer->GetEngine() != &engine || !renderer->GetMesh() || !renderer->GetSharedMaterial() ||
            renderer->GetMesh()->indices.empty())
        {
            continue;
        }
        const Bounds bounds = renderer->GetWorldBounds();
        if (!frustum.Intersects(bounds))
        {
            ++frame.culledRenderers;
            continue;
        }
        ++frame.visibleRenderers;
        if (renderer->GetSharedMaterial()->GetBlend() == Material::EnBlend::Alpha)
        {
            blended.emplace_back(glm::length(bounds.GetCenter() - view.eye), renderer);
            continue;
        }
        Group& group = groups[{renderer->GetSharedMaterial().get(), renderer->GetMesh().get()}];
        const float distance =
            glm::length(glm::max(glm::abs(view.eye - bounds.GetCenter()) - bounds.GetExtents(), Vec3{0.0f}));
        if (group.matrices.empty() || distance < group.nearest)
        {
            group.nearest = distance;
        }
        if (group.matrices.empty())
        {
            group.first = renderer;
        }
        group.matrices.push_back(renderer->GetNode().GetLocalToWorld());
    }
    // Near groups first: a software rasteriser then skips most hidden pixels by their depth.
    std::vector<Group*> ordered;
    for (auto& [key, group] : groups)
    {
        ordered.push_back(&group);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Group* a, const Group* b) { return a->nearest < b->nearest; });
    for (Group* entry : ordered)
    {
        Group& group = *entry;
        MeshDraw draw{group.first->GetMesh(), group.first->GetSharedMaterial(), frame.instances.size(),
                      group.matrices.size()};
        frame.instances.insert(frame.instances.end(), group.matrices.begin(), group.matrices.end());
        (draw.material->GetBlend() == Material::EnBlend::Opaque ? frame.opaque : frame.transparent)
            .push_back(draw);
    }
    std::stable_sort(blended.begin(), blended.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, renderer] : blended)
    {
        frame.transparent.push_back(
            {renderer->GetMesh(), renderer->GetSharedMaterial(), frame.instances.size(), 1});
        frame.instances.push_back(renderer->GetNode().GetLocalToWorld());
    }

    // Trails, one draw per material.
    std::map<const Material*, std::vector<const TrailRenderer*>> trailGroups;
    for (const TrailRenderer* trail : EnabledList<TrailRenderer>::Items())
    {
        if (&trail->GetEngine() == &engine && trail->GetPoints().size() >= 2)
        {
            trailGroups[trail->GetSharedMaterial().get()].push_back(trail);
        }
    }
    for (const auto& [material, trails] : trailGroups)
    {
        EffectDraw draw;
        draw.material = trails.front()->GetSharedMaterial();
        draw.blend = draw.material ? draw.material->GetBlend() : Material::EnBlend::Alpha;
        if (draw.blend == Material::EnBlend::Opaque)
        {
            draw.blend = Material::EnBlend::Alpha;
        }
        draw.isOnSurface = true;
        draw.indexOffset = static_cast<std::uint32_t>(frame.effectIndices.size());
        for (const TrailRenderer* trail : trails)
        {
            const float half = trail->GetWidth() * 0.5f;
            const Color4 color = trail->GetColor();
            const auto& points = trail->GetPoints();
            const auto base = static_cast<std::uint32_t>(frame.effectVertices.size());
            for (std::size_t i = 0; i < points.size(); ++i)
            {
                const auto& point = points[i];
                const Vec3 lifted = point.position + point.up * 0.01f;
                const float along = static_cast<float>(i);
                frame.effectVertices.push_back({lifted - point.side * half, color, {0.0f, along}});
                frame.effectVertices.push_back({lifted + point.side * half, color, {1.0f, along}});
            }
            for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
            {
                const std::uint32_t a = base + i * 2;
                frame.effectIndices.insert(frame.effectIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            }
        }
        draw.indexCount = static_cast<std::uint32_t>(frame.effectIndices.size()) - draw.indexOffset;
        frame.trails.push_back(draw);
    }

    // Particles: camera-facing quads, one draw per material and blend, far ones first.
    struct Sprite
    {
        float distance;
        Vec3 position;
        float size;
        Color4 color;
    };
    std::map<std::pair<const Material*, Material::EnBlend>,
             std::pair<std::shared_ptr<const Material>, std::vector<Sprite>>>
        particleGroups;
    for (const ParticleSystem* system : EnabledList<ParticleSystem>::Items())
    {
        if (&system->GetEngine() != &engine || system->GetParticleCount() == 0)
        {
            continue;
        }
        const auto& s = system->GetSettings();
        auto& [material, sprites] = particleGroups[{s.material.get(), s.blend}];
        material = s.material;
        for (const ParticleSystem::Particle& particle : system->GetParticles())
        {
            const float size = system->GetSizeOf(particle);
            if (size <= 0.0f)
            {
                continue;
            }
            sprites.push_back({glm::dot(particle.position - view.eye, view.forward), particle.position, size,
                               system->GetColorOf(particle)});
        }
    }
    for (auto& [key, entry] : particleGroups)
    {
        auto& [material, sprites] = entry;
        if (sprites.empty())
        {
            continue;
        }
        if (key.second != Material::EnBlend::Additive)
        {
            std::stable_sort(sprites.begin(), sprites.end(),
                             [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });
        }
        EffectDraw draw;
        draw.material = material;
        draw.blend = key.second == Material::EnBlend::Additive ? Material::EnBlend::Additive
                                                               : Material::EnBlend::Alpha;
        draw.indexOffset = static_cast<std::uint32_t>(frame.effectIndices.size());
        for (const Sprite& sprite : sprites)
        {
            const Vec3 across = view.right * (sprite.size * 0.5f);
            const Vec3 up = view.up * (sprite.size * 0.5f);
            const auto base = static_cast<std::uint32_t>(frame.effectVertices.size());
            frame.effectVertices.push_back({sprite.position - across - up, sprite.color, {0.0f, 0.0f}});
            frame.effectVertices.push_back({sprite.position + across - up, sprite.color, {1.0f, 0.0f}});
            frame.effectVertices.push_back({sprite.position + across + up, sprite.color, {1.0f, 1.0f}});
            frame.effectVertices.push_back({sprite.position - across + up, sprite.color, {0.0f, 1.0f}});
            AddQuadIndices(frame.effectIndices, base);
        }
        frame.particleCount += static_cast<int>(sprites.size());
        draw.indexCount = static_cast<std::uint32_t>(frame.effectIndices.size()) - draw.indexOffset;
        frame.particles.push_back(draw);
    }
}

bool Renderer::CaptureFrame(Image& image)
{
    if (!m_backend || m_engine == nullptr)
    {
        Log::Warning(m_backend ? "screenshot: no frame has run yet"
                               : "screenshot: nothing is drawn in this run (no GL)");
        return false;
    }
    // Draw the scene as it stands into the back buffer and read it before any swap.
    Draw(*m_engine, false);
    const Vec2 size = m_window->GetPixelSize();
    return m_backend->ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y), image);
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
