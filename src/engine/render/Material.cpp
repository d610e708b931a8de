/*
 * Keeps a material's shader, blend mode and named properties, with one map per value type, so a
 * name is looked up only among values of its own type. Property setters raise the version, while
 * getters answer a missing name with a fallback and insert nothing. CreateSkyMaterial fills a
 * material through these same setters.
 */
#include "engine/render/Material.h"

namespace fr
{

// "_Color" exists from the start. The blend is Opaque by default, and only the Additive shader
// changes it here.
Material::Material(EnShader shader, const Color4& color) : m_shader(shader)
{
    m_colors.emplace("_Color", color);
    if (shader == EnShader::Additive)
    {
        m_blend = EnBlend::Additive;
    }
}

void Material::SetShader(EnShader shader)
{
    m_shader = shader;
    // Additive brings its blend along; switching to another shader leaves the current blend as it
    // is.
    if (shader == EnShader::Additive)
    {
        m_blend = EnBlend::Additive;
    }
    ++m_version;
}

Color4 Material::GetColor(std::string_view name) const
{
    const auto it = m_colors.find(name);
    // A missing colour reads as the default Color4, which leaves a multiplied surface unchanged.
    return it != m_colors.end() ? it->second : Color4{};
}

void Material::SetColor(std::string_view name, const Color4& color)
{
    m_colors.insert_or_assign(std::string(name), color);
    ++m_version;
}

float Material::GetFloat(std::string_view name, float fallback) const
{
    const auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : fallback;
}

void Material::SetFloat(std::string_view name, float value)
{
    m_floats.insert_or_assign(std::string(name), value);
    ++m_version;
}

Vec3 Material::GetVector(std::string_view name, Vec3 fallback) const
{
    const auto it = m_vectors.find(name);
    return it != m_vectors.end() ? it->second : fallback;
}

void Material::SetVector(std::string_view name, Vec3 value)
{
    m_vectors.insert_or_assign(std::string(name), value);
    ++m_version;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    const auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    if (texture)
    {
        m_textures.insert_or_assign(std::string(name), std::move(texture));
    }
    else if (const auto it = m_textures.find(name); it != m_textures.end())
    {
        m_textures.erase(it);
    }
    // The version moves even when a null texture found nothing to remove.
    ++m_version;
}

// "_Exposure" is not set here, so GetFloat gives its reader whatever fallback that reader passes.
std::shared_ptr<Material> CreateSkyMaterial(const SkyGradient& sky)
{
    auto material = std::make_shared<Material>(Material::EnShader::Sky);
    material->SetColor("_TopColor", sky.top);
    material->SetColor("_HorizonColor", sky.horizon);
    material->SetColor("_BottomColor", sky.bottom);
    material->SetColor("_SunColor", sky.sunColor);
    material->SetVector("_SunDirection", sky.sunDirection);
    material->SetFloat("_SunSize", sky.sunSize);
    material->SetFloat("_StarDensity", sky.starDensity);
    return material;
}

} // namespace fr
