/*
 * Makes the ground collider and covers it with copies of a single generated city tile. MakeTile
 * fills two meshes, one of towers and one of street lights, from a seeded random sequence. Create
 * then places the tiles in a square grid, each with two renderers that point to those same meshes
 * and materials. The tile is centred on its own origin, which lets it be turned in place without
 * leaving its square.
 */
#include "content/course/GroundCity.h"

#include "content/course/CoursePalette.h"
#include "content/course/TrackMeshBuilder.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

#include <array>

namespace fr
{
namespace
{

// With a 600-unit tile a block is 50 units wide; the street takes 14 of them and leaves 36 for
// towers.
constexpr int c_BlocksPerTile = 12;
constexpr float c_Street = 14.0f;

constexpr std::array<unsigned, 5> c_TowerGlows = {0x6a5cff, 0x2fd0ff, 0xff5fb8, 0xffb347, 0x55ffa8};
constexpr std::array<unsigned, 4> c_LightColours = {0xffd27a, 0xfff2c8, 0x7fe8ff, 0xff8ad8};

// A tower with dark feet and glowing tops; only its sides and roof are drawn. The city is
// unlit, so the sides share their corners: 12 vertices a tower rather than 20.
void Tower(TrackMeshBuilder& city, Vec3 base, Vec3 halfSize, const Color4& glow)
{
    const Color4 dark = Color4::FromHex(0x0a0c1c);
    const Color4 sideTop = Lerp(dark, glow, 0.55f);
    const Vec3 top = base + Vec3{0.0f, halfSize.y * 2.0f, 0.0f};
    const Vec3 x{halfSize.x, 0.0f, 0.0f};
    const Vec3 z{0.0f, 0.0f, halfSize.z};
    const Vec3 h{0.0f, halfSize.y * 2.0f, 0.0f};
    // The corners go round the foot in order, so that each one and the next span a side.
    const Vec3 corners[4] = {base - x - z, base + x - z, base + x + z, base - x + z};
    std::uint32_t feet[4];
    std::uint32_t heads[4];
    for (int i = 0; i < 4; ++i)
    {
        // The normal points out of the corner; nothing shades by it.
        const Vec3 out = Normalized(corners[i] - base);
        feet[i] = city.Vertex(corners[i], out, dark);
        heads[i] = city.Vertex(corners[i] + h, out, sideTop);
    }
    for (int i = 0; i < 4; ++i)
    {
        // Wraps round, so the fourth side joins the last corner to the first.
        const int j = (i + 1) % 4;
        // Points away from the tower: the first edge runs along +x, and up crossed with it gives
        // -z, the side that edge lies on.
        const Vec3 normal = Normalized(glm::cross(Axis::Up, corners[j] - corners[i]));
        city.Quad(feet[i], feet[j], heads[j], heads[i], normal);
    }
    city.FlatQuad(top - x - z, top + x - z, top + x + z, top - x + z, Axis::Up, glow, false);
}

void Light(TrackMeshBuilder& lights, Vec3 centre, float size, const Color4& colour)
{
    const Vec3 x{size, 0.0f, 0.0f};
    const Vec3 z{0.0f, 0.0f, size};
    // The corners lie on the axes, which makes a diamond: a size of 1.6 measures 3.2 from tip to
    // tip.
    lights.FlatQuad(centre - x, centre - z, centre + x, centre + z, Axis::Up, colour, false);
}

// One tile of city blocks around its centre; the same tile repeats, turned, across the ground.
void MakeTile(Mesh& towers, Mesh& lights)
{
    Random random;
    // A fixed seed gives the same city on each run. Every later draw depends on those before it,
    // so adding or moving one reshapes the rest of the tile.
    random.Seed(20240611u);
    TrackMeshBuilder towerBuilder(towers);
    TrackMeshBuilder lightBuilder(lights);
    const float block = GroundCity::c_TileSize / c_BlocksPerTile;
    const float half = GroundCity::c_TileSize * 0.5f;
    for (int bx = 0; bx < c_BlocksPerTile; ++bx)
    {
        for (int bz = 0; bz < c_BlocksPerTile; ++bz)
        {
            const Vec3 corner{-half + block * static_cast<float>(bx), 0.0f,
                              -half + block * static_cast<float>(bz)};
            // Street lights along two sides of the block.
            for (int i = 0; i < 3; ++i)
            {
                // Centres of three equal parts of the block: 8.3, 25 and 41.7 units along a
                // 50-unit side.
                const float along = block * (static_cast<float>(i) + 0.5f) / 3.0f;
                const Color4 colour =
                    Color4::FromHex(c_LightColours[static_cast<std::size_t>(random.Range(0, 4))]);
                // Raised 0.3 above the ground so that the flat quad does not flicker against a
                // surface at the same height.
                Light(lightBuilder, corner + Vec3{along, 0.3f, c_Street * 0.3f}, 1.6f, colour);
                Light(lightBuilder, corner + Vec3{c_Street * 0.3f, 0.3f, along}, 1.6f, colour);
            }
            const int towersInBlock = random.Range(1, 4);
            // The towers share the width left by the street: two of them get 18 units each.
            const float lot = (block - c_Street) / static_cast<float>(towersInBlock);
            for (int t = 0; t < towersInBlock; ++t)
            {
                // At most 85% of the lot, so neighbouring towers keep a gap between them.
                const float width = lot * random.Range(0.5f, 0.85f);
                const float depth = (block - c_Street) * random.Range(0.4f, 0.85f);
                // About one tower in twelve is doubled in height, which can bring it up to 80
                // units.
                const float height = random.Range(6.0f, 40.0f) * (random.Value() < 0.08f ? 2.0f : 1.0f);
                // Centred in its lot and clear of the street. With two towers the centres are 23
                // and 41 units from the corner along x, and both 32 along z.
                const Vec3 base = corner + Vec3{c_Street + lot * (static_cast<float>(t) + 0.5f), 0.0f,
                                                c_Street + (block - c_Street) * 0.5f};
                const Color4 glow =
                    Color4::FromHex(c_TowerGlows[static_cast<std::size_t>(random.Range(0, 5))]);
                Tower(towerBuilder, base, Vec3{width * 0.5f, height * 0.5f, depth * 0.5f}, glow);
            }
        }
    }
    // Committed once, after all blocks have been added to both meshes.
    towers.Commit();
    lights.Commit();
}

} // namespace

namespace GroundCity
{

SceneObject& Create(Scene& scene, Vec3 centre)
{
    SceneObject& ground = scene.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition(centre);
    const float extent = c_TileSize * static_cast<float>(c_TilesPerSide);
    auto& collider = ground.AddComponent<BoxCollider>();
    collider.SetSize(Vec3{extent, 4.0f, extent});
    // Half the thickness below the origin, which puts the top face at y = 0, level with the
    // towers' feet.
    collider.SetCenter(Vec3{0.0f, -2.0f, 0.0f});

    auto towers = std::make_shared<Mesh>();
    auto lights = std::make_shared<Mesh>();
    MakeTile(*towers, *lights);
    const auto cityMaterial = CoursePalette::MakeCityMaterial();
    const auto lightMaterial = CoursePalette::MakeCityLightMaterial();
    // Centre of the first tile: seven tiles span 4200 units, so the centres run from -1800 to
    // 1800.
    const float first = -extent * 0.5f + c_TileSize * 0.5f;
    for (int x = 0; x < c_TilesPerSide; ++x)
    {
        for (int z = 0; z < c_TilesPerSide; ++z)
        {
            SceneObject& tile = ground.CreateChild("City");
            // Quarter turns keep the square tiles edge to edge. One step in z adds one turn and
            // one step in x adds three, so tiles side by side never face the same way and the
            // repeat is harder to see.
            tile.GetNode().SetLocalPlacement(
                Vec3{first + c_TileSize * static_cast<float>(x), 0.0f,
                     first + c_TileSize * static_cast<float>(z)},
                EulerToQuat(0.0f, 90.0f * static_cast<float>((x * 3 + z) % 4), 0.0f));
            tile.AddComponent<MeshRenderer>(towers, cityMaterial);
            tile.AddComponent<MeshRenderer>(lights, lightMaterial);
        }
    }
    return ground;
}

} // namespace GroundCity

} // namespace fr
