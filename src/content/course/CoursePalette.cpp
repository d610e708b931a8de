/*
 * Turns small colour tables into the materials, fog colours and skies of the course. An enum value
 * picks a row through Index, and the row's hex colours become a material made anew on each call,
 * so a caller that wants sharing must keep the pointer it gets. The glossy materials go through
 * one helper, which also gives each its own tinted reflection cube.
 */
#include "content/course/CoursePalette.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fr
{
namespace
{

// Rows follow the order of EnCourceGuideMat, because the enum value is the index; moving a row
// changes what that value looks like.
constexpr std::array<unsigned, 7> c_GuideColours = {
    0xff3355, // Red
    0xffd21f, // Yellow
    0x2dff7a, // Green
    0x34d6ff, // SkyBlue
    0x3d6bff, // Blue
    0xb04dff, // Purple
    0xff5fd0, // Pink
};

constexpr std::array<unsigned, 8> c_FogColours = {
    0x9097b4, // Gray
    0xe8687e, // Red
    0xf2c46e, // Yellow
    0x74d8a6, // Green
    0x86cdfa, // SkyBlue
    0x5c7ddc, // Blue
    0x9566d6, // Purple
    0xf08fce, // Pink
};

// One sky as plain numbers, so that the table can be constexpr; MakeSkyboxMat converts it to a
// gradient.
struct SkyColours
{
    unsigned top;
    unsigned horizon;
    unsigned bottom;
    unsigned sun;
    // Need not have unit length, as it is normalised when the gradient is made.
    Vec3 sunDirection;
    float sunSize;
    float stars;
};

constexpr std::array<SkyColours, 5> c_Skies = {{
    {0x2a0b3d, 0xff5a6e, 0x1a0820, 0xffd2a0, {0.3f, 0.08f, 1.0f}, 0.06f, 0.25f}, // Skybox1_RED
    {0x0b3a8a, 0x8fd8ff, 0x0a1a3a, 0xffffff, {-0.4f, 0.35f, 1.0f}, 0.03f, 0.0f}, // Skybox2_SKYBLUE
    {0x052b2a, 0x7ff0b8, 0x04140f, 0xeaffd0, {0.5f, 0.15f, 1.0f}, 0.04f, 0.15f}, // Skybox3_GREEN
    {0x2b1650, 0xffa24a, 0x1c0c20, 0xffe0a0, {0.0f, 0.05f, 1.0f}, 0.09f, 0.1f},  // Skybox4_ORANGE
    {0x12062e, 0xb070ff, 0x0a0418, 0xffc0ff, {-0.3f, 0.2f, 1.0f}, 0.03f, 0.6f},  // Skybox5_PURPLE
}};

template <class E>
std::size_t Index(E value, std::size_t size)
{
    // Widened to a signed type first, so that a negative value is seen as such. Anything outside
    // the table falls back to row 0: with seven guide colours, 7 and -1 both give the first.
    const auto index = static_cast<std::int64_t>(value);
    return index >= 0 && static_cast<std::size_t>(index) < size ? static_cast<std::size_t>(index) : 0;
}

std::uint8_t Byte(float value)
{
    // Clamped because the reflection band goes above full brightness, and a float too large for a
    // byte has no defined conversion. The added half rounds to nearest: 0.5 gives 127.5 + 0.5 =
    // 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::shared_ptr<Material> Glossy(const Color4& color, float gloss, const Color4& cubeTint)
{
    auto material = std::make_shared<Material>(Material::EnShader::Glossy, color);
    material->SetFloat("_Gloss", gloss);
    // Each call builds a new cube of 16 x 16 x 6 texels at four bytes, 6144 bytes in all, so these
    // materials are meant to be made once and kept.
    material->SetTexture("_Cube", CoursePalette::MakeReflectionCube(cubeTint));
    return material;
}

} // namespace

namespace CoursePalette
{

// Fills the six faces in cube map order, +X, -X, +Y, -Y, +Z, -Z. Face 2 looks up and gets an even
// dim light, face 3 looks down and stays black, and the four sides share one vertical gradient so
// that they meet without a seam.
std::shared_ptr<Texture> MakeReflectionCube(const Color4& tint)
{
    constexpr int size = 16;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(size * size * 6 * 4);
    for (int face = 0; face < 6; ++face)
    {
        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                // Height on the side faces: 1 at their top row, 0 at the bottom (rows run downwards).
                float light = 0.0f;
                if (face == 2)
                {
                    light = 0.35f; // the sky straight above
                }
                else if (face != 3)
                {
                    const float height = 1.0f - (static_cast<float>(y) + 0.5f) / size;
                    // Peaks at height 0.55 and fades to nothing 0.2 above and below it. Row 7 has
                    // height 0.531, so its band is 0.906 and its light 0.12 + 0.159 + 0.816 =
                    // 1.095, which Byte cuts to full for a white tint.
                    const float band = std::max(0.0f, 1.0f - std::abs(height - 0.55f) * 5.0f);
                    light = 0.12f + 0.3f * height + 0.9f * band;
                }
                pixels.push_back(Byte(tint.r * light));
                pixels.push_back(Byte(tint.g * light));
                pixels.push_back(Byte(tint.b * light));
                pixels.push_back(255);
            }
        }
    }
    return Texture::CreateCube(size, std::move(pixels));
}

std::shared_ptr<Material> MakeGuideMat(EnCourceGuideMat guide)
{
    const Color4 colour = Color4::FromHex(c_GuideColours[Index(guide, c_GuideColours.size())]);
    // The reflection is the guide colour taken 60% of the way to white: a channel at 0.2 becomes
    // 0.68.
    auto material = Glossy(colour, 1.0f, Lerp(colour, Color4{1.0f, 1.0f, 1.0f}, 0.6f));
    material->SetName(std::string("Guide ") + ToString(guide));
    return material;
}

Color4 FogColor(EnFogColor fog)
{
    return Color4::FromHex(c_FogColours[Index(fog, c_FogColours.size())]);
}

std::shared_ptr<Material> MakeSkyboxMat(EnSkyboxMat sky)
{
    const SkyColours& colours = c_Skies[Index(sky, c_Skies.size())];
    SkyGradient gradient;
    gradient.top = Color4::FromHex(colours.top);
    gradient.horizon = Color4::FromHex(colours.horizon);
    gradient.bottom = Color4::FromHex(colours.bottom);
    gradient.sunColor = Color4::FromHex(colours.sun);
    // The table's directions are longer than one, the first about 1.05.
    gradient.sunDirection = Normalized(colours.sunDirection);
    gradient.sunSize = colours.sunSize;
    gradient.starDensity = colours.stars;
    auto material = CreateSkyMaterial(gradient);
    material->SetName(ToString(sky));
    return material;
}

std::shared_ptr<Material> MakeSharedGuideMaterial()
{
    // A separate instance from the guide table's SkyBlue, so recolouring it leaves the table's
    // material as it was. Its first colour stands until the generator sets another.
    auto material = MakeGuideMat(EnCourceGuideMat::SkyBlue);
    material->SetName("Course Guide");
    return material;
}

std::shared_ptr<Material> MakeRoadMaterial()
{
    auto material = Glossy(Color4{1.0f, 1.0f, 1.0f}, 0.3f, Color4::FromHex(0x6070c0));
    material->SetName("Course Road");
    return material;
}

std::shared_ptr<Material> MakeWallMaterial()
{
    auto material = Glossy(Color4{1.0f, 1.0f, 1.0f}, 0.7f, Color4::FromHex(0xc0d0ff));
    material->SetName("Course Wall");
    return material;
}

std::shared_ptr<Material> MakeDecorMaterial()
{
    auto material = std::make_shared<Material>(Material::EnShader::Unlit);
    material->SetName("Course Decor");
    return material;
}

std::shared_ptr<Material> MakeCityMaterial()
{
    auto material = std::make_shared<Material>(Material::EnShader::Unlit);
    material->SetName("City");
    return material;
}

std::shared_ptr<Material> MakeCityLightMaterial()
{
    auto material = std::make_shared<Material>(Material::EnShader::Additive);
    // The blend state is set as well as the shader, so that the lights add to what lies behind
    // them.
    material->SetBlend(Material::EnBlend::Additive);
    material->SetName("City Lights");
    return material;
}

std::shared_ptr<Material> MakeCoinMaterial()
{
    auto material = Glossy(Color4::FromHex(0xffc83a), 0.8f, Color4::FromHex(0xfff0b0));
    material->SetName("Coin");
    return material;
}

void ApplyFogSettings(RenderSettings& settings)
{
    settings.SetIsFogEnabled(true);
    settings.SetFogMode(RenderSettings::EnFogMode::Linear);
    // No fog up to 90 units and full fog from 520. At 150 units, about the drop to the ground, it
    // is (150 - 90) / 430, or 14%, so the city still shows.
    settings.SetFogRange(90.0f, 520.0f);
}

} // namespace CoursePalette

} // namespace fr
