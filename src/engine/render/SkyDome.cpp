/*
 * Paints a procedural sky into the vertex colours of a mesh. SkyColorAt turns a direction into a
 * colour from the material's gradient and sun glow; BuildSkyDome samples it over the rings of a
 * unit sphere, then lays small discs on top for the sun and the stars, tinted from the same
 * function so that they match the sky behind them. The colours are baked in, so a changed material
 * shows only once the dome is built again.
 */
#include "engine/render/SkyDome.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fr
{
namespace
{

// Eases from 0 to 1 with a flat slope at both ends; the edges must differ. Between 0 and 0.4, an x
// of 0.1 gives t = 0.25 and a result of about 0.156.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Channels are not clamped and may pass 1; alpha is set to 1 whatever the inputs hold.
Color4 Add(const Color4& a, const Color4& b, float scale)
{
    return {a.r + b.r * scale, a.g + b.g * scale, a.b + b.b * scale, 1.0f};
}

// A size of 0 means there is no sun, also when the direction is too short to normalize. Callers
// test size before using the returned vector, which is then just Up.
Vec3 SunOf(const Material& sky, float& size)
{
    const Vec3 sun = sky.GetVector("_SunDirection");
    size = glm::length(sun) > 1e-6f ? sky.GetFloat("_SunSize") : 0.0f;
    return size > 0.0f ? Normalized(sun) : Axis::Up;
}

// Heights (sines of elevation) of the dome's rings: close together where the gradient bends.
constexpr float RingHeights[] = {-1.0f, -0.6f, -0.3f, -0.2f, -0.12f, -0.06f, -0.02f, 0.0f,
                                 0.02f, 0.05f, 0.1f,  0.15f, 0.2f,   0.25f,  0.3f,   0.35f,
                                 0.4f,  0.5f,  0.65f, 0.8f,  0.92f,  1.0f};

} // namespace

Color4 SkyColorAt(const Material& sky, Vec3 direction)
{
    direction = Normalized(direction);
    const float up = direction.y;
    // Both halves start from the horizon colour at height 0, so no seam shows there. The top
    // colour is reached at 0.4 and the bottom colour at -0.3.
    Color4 color =
        up >= 0.0f
            ? Lerp(sky.GetColor("_HorizonColor"), sky.GetColor("_TopColor"), SmoothStep(0.0f, 0.4f, up))
            : Lerp(sky.GetColor("_HorizonColor"), sky.GetColor("_BottomColor"), SmoothStep(0.0f, 0.3f, -up));
    float size = 0.0f;
    const Vec3 sun = SunOf(sky, size);
    if (size > 0.0f)
    {
        const float facing = std::max(glm::dot(direction, sun), 0.0f);
        // A larger size lowers the exponent and widens the glow: where facing is 0.9, size 1 adds
        // about 0.22 of the sun colour and size 2 about 0.33. Straight at the sun it adds half.
        color = Add(color, sky.GetColor("_SunColor"), std::pow(facing, 8.0f / size) * 0.5f);
    }
    color.a = 1.0f;
    return color;
}

std::shared_ptr<Mesh> BuildSkyDome(const Material& sky)
{
    auto mesh = std::make_shared<Mesh>();
    const auto add = [&mesh](Vec3 position, const Color4& color)
    {
        mesh->positions.push_back(position);
        mesh->colors.push_back(color);
        return static_cast<std::uint32_t>(mesh->positions.size() - 1);
    };
    const float pi = std::numbers::pi_v<float>;

    constexpr int Segments = 48;
    constexpr int Rings = static_cast<int>(std::size(RingHeights));
    for (float height : RingHeights)
    {
        // Radius of the ring at this height. It is 0 at both poles, where all 48 vertices of the
        // ring share one point.
        const float flat = std::sqrt(std::max(0.0f, 1.0f - height * height));
        for (int s = 0; s < Segments; ++s)
        {
            const float around = 2.0f * pi * static_cast<float>(s) / Segments;
            const Vec3 direction{std::sin(around) * flat, height, std::cos(around) * flat};
            add(direction, SkyColorAt(sky, direction));
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < static_cast<std::uint32_t>(Rings); ++ring)
    {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(Segments); ++s)
        {
            // Wraps the last segment to the first, closing the ring without duplicate vertices.
            // The first quad uses a = 0, b = 1, c = 48 and d = 49.
            const std::uint32_t next = (s + 1) % Segments;
            const std::uint32_t a = ring * Segments + s;
            const std::uint32_t b = ring * Segments + next;
            const std::uint32_t c = (ring + 1) * Segments + s;
            const std::uint32_t d = (ring + 1) * Segments + next;
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    }

    // A small face facing the eye at direction, radius wide (in radians), drawn over the dome.
    const auto disc = [&](Vec3 direction, float radius, const Color4& centre, const Color4& rim, int corners)
    {
        // Near the vertical the cross product with Up shrinks toward zero and gives no usable
        // side, so Right takes its place.
        const Vec3 side = Normalized(std::abs(direction.y) > 0.99f ? glm::cross(direction, Axis::Right)
                                                                   : glm::cross(direction, Axis::Up));
        const Vec3 up = glm::cross(side, direction);
        const std::uint32_t middle = add(direction * 0.999f, centre);
        for (int i = 0; i < corners; ++i)
        {
            const float around = 2.0f * pi * static_cast<float>(i) / static_cast<float>(corners);
            add(Normalized(direction + (side * std::cos(around) + up * std::sin(around)) * radius) * 0.999f,
                rim);
        }
        for (int i = 0; i < corners; ++i)
        {
            // Relies on the rim vertices directly following the middle one. The modulo closes the
            // fan: with 4 corners the last triangle is middle, middle + 4, middle + 1.
            mesh->indices.insert(mesh->indices.end(),
                                 {middle, middle + 1 + static_cast<std::uint32_t>(i),
                                  middle + 1 + static_cast<std::uint32_t>((i + 1) % corners)});
        }
    };

    float sunSize = 0.0f;
    const Vec3 sun = SunOf(sky, sunSize);
    if (sunSize > 0.0f)
    {
        // The halo already holds half the sun colour from the glow, so the centre ends at 1.5
        // times it over the gradient and the rim at 1.1.
        const Color4 halo = SkyColorAt(sky, sun);
        const Color4 core = Add(halo, sky.GetColor("_SunColor"), 1.0f);
        disc(sun, 0.035f * sunSize, core, Add(halo, sky.GetColor("_SunColor"), 0.6f), 20);
    }

    const float density = std::clamp(sky.GetFloat("_StarDensity"), 0.0f, 1.0f);
    // A density of 0.5 gives 350 stars, each costing 5 vertices and 4 triangles.
    const int starCount = static_cast<int>(density * 700.0f);
    // The fixed seed puts the stars in the same places on each rebuild, so changing a colour does
    // not make them jump, and a higher density adds to those already there.
    Random random(0x5eed5ULL);
    for (int i = 0; i < starCount; ++i)
    {
        // Even over the upper half: pick the height, then the angle around.
        const float height = random.Range(0.03f, 1.0f);
        const float around = random.Range(0.0f, 2.0f * pi);
        const float flat = std::sqrt(1.0f - height * height);
        const Vec3 direction{std::sin(around) * flat, height, std::cos(around) * flat};
        // Stars fade out toward the horizon: nothing at height 0.03, full strength from 0.25 up.
        const float brightness = (0.5f + 0.5f * random.Value()) * SmoothStep(0.03f, 0.25f, height);
        const Color4 base = SkyColorAt(sky, direction);
        // The star is added onto the sky colour here because the disc itself is opaque.
        const Color4 star = Add(base, Color4{1.0f, 1.0f, 1.0f}, brightness);
        disc(direction, 0.0018f + 0.0012f * random.Value(), star, star, 4);
    }
    mesh->Commit();
    return mesh;
}

} // namespace fr
