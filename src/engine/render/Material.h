#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fr
{

// How a surface is shaded, and named properties the shaders read. Renderers share materials
// through shared_ptr, so a change of colour shows on every object drawn with the material.
//
// Properties the shaders read:
//   "_Color"    main colour (all shaders), multiplied with the vertex colour
//   "_MainTex"  2D texture multiplied in (white when absent)
//   "_Cube"     cube map reflected by Glossy
//   "_Gloss"    float, Glossy's reflection strength (default 0.6)
//   Sky: "_TopColor", "_HorizonColor", "_BottomColor", "_SunColor", "_SunDirection" (vector),
//        "_SunSize" (float, 0 = no sun), "_StarDensity" (float 0..1), "_Exposure"
class Material
{
public:
    enum class EnShader
    {
        LitVertexColor, // diffuse directional light and ambient over vertex colours
        Unlit,          // vertex colour times main colour
        Glossy,         // lit, plus a cube map reflection
        Additive,       // unlit, added on top without depth writes: glows, sparks
        Sky,            // the backdrop; only as the scene's sky material
        Max,
    };
    enum class EnBlend
    {
        Opaque,
        Alpha,    // sorted back to front, no depth writes
        Additive, // order-free, no depth writes
    };

    explicit Material(EnShader shader = EnShader::LitVertexColor, const Color4& color = {});
    // A copy with its own properties (the textures themselves stay shared).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    EnShader GetShader() const { return m_shader; }
    void SetShader(EnShader shader);
    EnBlend GetBlend() const { return m_blend; }
    void SetBlend(EnBlend blend) { m_blend = blend; }
    bool IsTransparent() const { return m_blend != EnBlend::Opaque; }

    Color4 GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color4& color) { SetColor("_Color", color); }
    Color4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color4& color);
    bool HasColor(std::string_view name) const { return m_colors.contains(name); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    Vec3 GetVector(std::string_view name, Vec3 fallback = Vec3{0.0f}) const;
    void SetVector(std::string_view name, Vec3 value);
    // 2D textures and cube maps alike; null when none is set.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // A null texture removes the property.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // Moves on every change, so caches know when to look again.
    std::uint64_t GetVersion() const { return m_version; }

private:
    std::string m_name;
    EnShader m_shader;
    EnBlend m_blend = EnBlend::Opaque;
    std::map<std::string, Color4, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Vec3, std::less<>> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::uint64_t m_version = 1;
};

// A gradient sky with an optional sun glow and stars, as a Sky material.
struct SkyGradient
{
    Color4 top{0.2f, 0.4f, 0.8f};
    Color4 horizon{0.8f, 0.85f, 0.95f};
    Color4 bottom{0.3f, 0.3f, 0.35f};
    Color4 sunColor{1.0f, 0.9f, 0.7f};
    // Toward the sun; zero length means no sun.
    Vec3 sunDirection{0.0f};
    float sunSize = 0.0f;
    float starDensity = 0.0f;
};
std::shared_ptr<Material> CreateSkyMaterial(const SkyGradient& sky);

} // namespace fr
