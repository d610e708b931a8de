#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <memory>

namespace fr
{

// The scene's look that game code changes at run time: fog, the sky, the one directional light
// and the ambient light. An engine module, so it exists in every run, with or without drawing.
class RenderSettings : public EngineModule
{
public:
    enum class EnFogMode
    {
        Linear,             // from fog start to fog end
        Exponential,        // 1 - exp(-density * distance)
        ExponentialSquared, // 1 - exp(-(density * distance)^2)
    };

    // The module of engine, or null when the run has none.
    static RenderSettings* Find(Engine& engine);

    bool IsFogEnabled() const { return m_isFogEnabled; }
    void SetIsFogEnabled(bool isEnabled) { m_isFogEnabled = isEnabled; }
    Color4 GetFogColor() const { return m_fogColor; }
    void SetFogColor(const Color4& color) { m_fogColor = color; }
    EnFogMode GetFogMode() const { return m_fogMode; }
    void SetFogMode(EnFogMode mode) { m_fogMode = mode; }
    float GetFogDensity() const { return m_fogDensity; }
    void SetFogDensity(float density) { m_fogDensity = density < 0.0f ? 0.0f : density; }
    float GetFogStart() const { return m_fogStart; }
    float GetFogEnd() const { return m_fogEnd; }
    void SetFogRange(float start, float end);
    // How much of the fog colour covers a point at distance from the eye: 0 clear, 1 fog.
    float FogAmount(float distance) const;

    // Null draws the camera's background colour instead.
    const std::shared_ptr<Material>& GetSkyMaterial() const { return m_sky; }
    void SetSkyMaterial(std::shared_ptr<Material> sky) { m_sky = std::move(sky); }

    // The direction the light travels (from the light toward the scene).
    Vec3 GetLightDirection() const { return m_lightDirection; }
    void SetLightDirection(Vec3 direction);
    Color4 GetLightColor() const { return m_lightColor; }
    void SetLightColor(const Color4& color) { m_lightColor = color; }
    float GetLightIntensity() const { return m_lightIntensity; }
    void SetLightIntensity(float intensity) { m_lightIntensity = intensity; }
    Color4 GetAmbientColor() const { return m_ambientColor; }
    void SetAmbientColor(const Color4& color) { m_ambientColor = color; }

private:
    bool m_isFogEnabled = true;
    Color4 m_fogColor{0.5f, 0.5f, 0.55f};
    EnFogMode m_fogMode = EnFogMode::ExponentialSquared;
    float m_fogDensity = 0.01f;
    float m_fogStart = 0.0f;
    float m_fogEnd = 300.0f;
    std::shared_ptr<Material> m_sky;
    Vec3 m_lightDirection = Normalized(Vec3{-0.4f, -0.8f, 0.45f});
    Color4 m_lightColor{1.0f, 0.97f, 0.9f};
    float m_lightIntensity = 1.0f;
    Color4 m_ambientColor{0.35f, 0.38f, 0.45f};
};

} // namespace fr
