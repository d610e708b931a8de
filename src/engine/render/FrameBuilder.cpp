/*
 * Turns the enabled renderers of one engine into the draw lists and vertex data of a RenderFrame.
 * Meshes go into a shared instance array, and each draw remembers the range it owns. Trails and
 * particles are expanded into triangles in one shared pair of effect vertex and index arrays,
 * again with a range per draw. The enabled lists are static and so hold components of every
 * engine, which is why each walk first filters by engine. Culling and sorting read the frame's
 * view and lighting, so those have to be filled in beforehand.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace fr::FrameBuilder
{
namespace
{

// The six planes of the view volume, pointing inward.
class Frustum
{
public:
    // Adding or subtracting a row of the matrix from its last row gives the plane for one
    // clip-space limit, such as -w <= x or x <= w. The planes are left unnormalised, which is
    // enough for a test that looks at the sign alone.
    explicit Frustum(const Mat4& viewProjection)
    {
        const auto row = [&](int i)
        {
            // The matrix is indexed column first, so a row has to be collected across the four
            // columns.
            return Vec4{viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                        viewProjection[3][i]};
        };
        const Vec4 w = row(3);
        m_planes = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    }

    // Rejects a box once it lies wholly behind one plane. The test is conservative: a box near a
    // corner of the volume can be outside and still pass all six planes, which costs a needless
    // draw but loses nothing visible.
    bool Intersects(const Bounds& box) const
    {
        const Vec3 center = box.GetCenter();
        const Vec3 extents = box.GetExtents();
        for (const Vec4& plane : m_planes)
        {
            const Vec3 normal{plane};
            // This is how far the box extends along the normal. With normal (1,0,0), w 1 and
            // extents 1, a centre at x = -3 gives -3 + 1 + 1 = -1 and is rejected, while x = -1.5
            // gives 0.5 and is kept.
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

// How far from the eye the fog has taken all of a glow: past it an additive surface adds less
// than half a step of an 8-bit colour (the exponential fogs never reach all the way).
float GlowFadedDistance(const RenderLighting& lighting)
{
    // Half a step of an 8-bit channel is 0.5/255 = 1/510, so this is the exponent at which exp(-x)
    // falls to that value.
    constexpr float LogOfLastStep = 6.2344f; // ln(510)
    switch (lighting.fogMode)
    {
    case 1:
        // Linear fog is complete at its end distance. A range that is empty or reversed gives the
        // largest float instead, and then no distance compares as farther, so nothing is culled.
        return lighting.fogEnd > lighting.fogStart ? lighting.fogEnd : std::numeric_limits<float>::max();
    case 2:
        // Solves exp(-density * d) = 1/510 for d: a density of 0.05 gives about 125 units.
        return lighting.fogDensity > 0.0f ? LogOfLastStep / lighting.fogDensity
                                          : std::numeric_limits<float>::max();
    case 3:
        // Here the exponent is squared, hence the root: a density of 0.05 gives about 50 units.
        return lighting.fogDensity > 0.0f ? std::sqrt(LogOfLastStep) / lighting.fogDensity
                                          : std::numeric_limits<float>::max();
    default:
        return std::numeric_limits<float>::max();
    }
}

// Expects the four corners in order around the quad, starting at base. For base 8 it appends 8, 9,
// 10 and 8, 10, 11.
void AddQuadIndices(std::vector<std::uint32_t>& indices, std::uint32_t base)
{
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void AddMeshes(Engine& engine, RenderFrame& frame)
{
    const RenderView& view = frame.view;
    // Meshes: visible renderers with the same mesh and material become one instanced draw.
    const Frustum frustum(view.viewProjection);
    struct Group
    {
        // Stands for the whole group when the draw is made, since its members share the same mesh
        // and material.
        const MeshRenderer* first;
        std::vector<Mat4> matrices;
        float nearest = 0.0f;
    };
    std::map<std::pair<const Material*, const Mesh*>, Group> groups;
    std::vector<std::pair<float, const MeshRenderer*>> blended;
    // Glows wholly inside the fog add nothing to the picture: their vertices need not be run.
    const float glowFaded = GlowFadedDistance(frame.lighting);
    for (const MeshRenderer* renderer : EnabledList<MeshRenderer>::Items())
    {
        // An enabled renderer may still lack a mesh, a material or indices. Those are passed over
        // without being counted as visible or culled.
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
        const Material::EnBlend blend = renderer->GetSharedMaterial()->GetBlend();
        // From the eye to the nearest point of the bounds.
        const float distance =
            glm::length(glm::max(glm::abs(view.eye - bounds.GetCenter()) - bounds.GetExtents(), Vec3{0.0f}));
        // The distance is zero when the eye is inside the box. For a box 10 units away along x
        // with extents of 2 it is 8, so a glow is dropped once even its nearest part is past the
        // limit.
        if (blend == Material::EnBlend::Additive && distance > glowFaded)
        {
            ++frame.culledRenderers;
            continue;
        }
        ++frame.visibleRenderers;
        if (blend == Material::EnBlend::Alpha)
        {
            // Alpha blending depends on order, so these are kept out of the groups and sorted
            // singly, by the distance to their centres.
            blended.emplace_back(glm::length(bounds.GetCenter() - view.eye), renderer);
            continue;
        }
        Group& group = groups[{renderer->GetSharedMaterial().get(), renderer->GetMesh().get()}];
        // An empty matrix list marks a group just created by the map lookup, so the matrix must be
        // added after both of these checks.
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
        // Pointers to map entries stay valid because nothing is inserted into the map from here
        // on.
        ordered.push_back(&group);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Group* a, const Group* b) { return a->nearest < b->nearest; });
    for (Group* entry : ordered)
    {
        Group& group = *entry;
        // The first instance is the array's size before this group's matrices are appended. Groups
        // of 3 and 2 in an empty frame start at 0 and 3.
        MeshDraw draw{group.first->GetMesh(), group.first->GetSharedMaterial(), frame.instances.size(),
                      group.matrices.size()};
        frame.instances.insert(frame.instances.end(), group.matrices.begin(), group.matrices.end());
        (draw.material->GetBlend() == Material::EnBlend::Opaque ? frame.opaque : frame.transparent)
            .push_back(draw);
    }
    // Farthest first, so nearer surfaces blend over those behind them. They are appended after the
    // additive groups in the same transparent list.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, renderer] : blended)
    {
        frame.transparent.push_back(
            {renderer->GetMesh(), renderer->GetSharedMaterial(), frame.instances.size(), 1});
        frame.instances.push_back(renderer->GetNode().GetLocalToWorld());
    }
}

void AddTrails(Engine& engine, RenderFrame& frame)
{
    // Trails, one draw per material.
    std::map<const Material*, std::vector<const TrailRenderer*>> trailGroups;
    for (const TrailRenderer* trail : EnabledList<TrailRenderer>::Items())
    {
        // A single point has no segment to draw, so at least two are needed.
        if (&trail->GetEngine() == &engine && trail->GetPoints().size() >= 2)
        {
            // Trails without a material share the null key and become one draw.
            trailGroups[trail->GetSharedMaterial().get()].push_back(trail);
        }
    }
    for (const auto& [material, trails] : trailGroups)
    {
        EffectDraw draw;
        draw.material = trails.front()->GetSharedMaterial();
        draw.blend = draw.material ? draw.material->GetBlend() : Material::EnBlend::Alpha;
        // A trail is always blended, even if its material is opaque.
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
                // Raises the strip slightly along the point's up direction, off the surface it
                // follows.
                const Vec3 lifted = point.position + point.up * 0.01f;
                const float along = static_cast<float>(i);
                // Each point gives two vertices, one on either side, and the second texture
                // coordinate grows by one per point.
                frame.effectVertices.push_back({lifted - point.side * half, color, {0.0f, along}});
                frame.effectVertices.push_back({lifted + point.side * half, color, {1.0f, along}});
            }
            for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
            {
                // Joins a point's pair of vertices to the next pair. With base 10 and three
                // points, the segments start at 10 and 12, and the first is 10, 11, 13 and 10, 13,
                // 12.
                const std::uint32_t a = base + i * 2;
                frame.effectIndices.insert(frame.effectIndices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
            }
        }
        draw.indexCount = static_cast<std::uint32_t>(frame.effectIndices.size()) - draw.indexOffset;
        frame.trails.push_back(draw);
    }
}

void AddParticles(Engine& engine, RenderFrame& frame)
{
    const RenderView& view = frame.view;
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
        // Blend is part of the key because it comes from the system's settings, so two systems can
        // share a material and blend differently.
        auto& [material, sprites] = particleGroups[{s.material.get(), s.blend}];
        material = s.material;
        for (const ParticleSystem::Particle& particle : system->GetParticles())
        {
            const float size = system->GetSizeOf(particle);
            if (size <= 0.0f)
            {
                continue;
            }
            // The sort key is depth along the view direction rather than distance to the eye,
            // which suits quads that all lie parallel to the screen.
            sprites.push_back({glm::dot(particle.position - view.eye, view.forward), particle.position, size,
                               system->GetColorOf(particle)});
        }
    }
    for (auto& [key, entry] : particleGroups)
    {
        auto& [material, sprites] = entry;
        // A group can be left empty when all its particles had a size of zero or less.
        if (sprites.empty())
        {
            continue;
        }
        // Additive colours sum to the same result in any order, so sorting is spared for them.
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
            // Corners run from bottom left to bottom right, top right and top left, the order
            // AddQuadIndices expects.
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

} // namespace fr::FrameBuilder
