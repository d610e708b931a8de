#pragma once

#include "engine/core/Random.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace fr
{

// Camera-facing sprites simulated on the CPU in world space: a particle stays where it was
// emitted when the emitter moves afterwards. Runs the same with or without drawing.
class ParticleSystem : public Component
{
public:
    enum class EnShape
    {
        Cone,   // along the node's forward, spread by shapeAngle, from a disc of shapeRadius
        Sphere, // every direction, from inside a ball of shapeRadius
    };
    struct Burst
    {
        float time = 0.0f; // seconds into each cycle
        int count = 10;
    };
    struct Settings
    {
        float duration = 5.0f;
        bool isLooping = true;
        bool isPlayOnAwake = true; // plays whenever the object becomes active
        FloatRange startLifetime{5.0f, 5.0f};
        FloatRange startSpeed{5.0f, 5.0f};
        FloatRange startSize{1.0f, 1.0f};
        // Each particle's colour is picked between these two.
        Color4 startColor{};
        Color4 startColorMax{};
        // Times the world's gravity (9.81 down).
        float gravityModifier = 0.0f;
        float emissionRate = 10.0f; // per second while playing
        std::vector<Burst> bursts;
        EnShape shape = EnShape::Cone;
        float shapeAngle = 25.0f;
        float shapeRadius = 0.0f;
        ColorGradient colorOverLifetime;
        FloatCurve sizeOverLifetime;
        int maxParticles = 1000;
        Material::EnBlend blend = Material::EnBlend::Alpha;
        // Null uses a soft round sprite; a material tints with "_Color" and "_MainTex".
        std::shared_ptr<Material> material;
        // 0 gives each system its own seed in creation order.
        std::uint64_t randomSeed = 0;
    };
    struct Particle
    {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        Color4 startColor;

        float GetLifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const Settings& settings) : m_settings(settings) {}
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    Settings& GetSettings() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }

    // Starts a cycle from its beginning (bursts and rate emission); a playing system goes on.
    void Play();
    // Ends emission; particles already out live out their lifetime.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Sends out count particles now from the emitter's current placement, playing or not.
    void Emit(int count);
    // Between Play and Stop, and for a one-shot system until its cycle is over and its last
    // particle gone.
    bool IsPlaying() const { return m_isPlaying; }
    bool IsEmitting() const
    {
        return m_isPlaying && (m_settings.isLooping || m_cycleTime < m_settings.duration);
    }
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& GetParticles() const { return m_particles; }
    Color4 GetColorOf(const Particle& particle) const;
    float GetSizeOf(const Particle& particle) const;

    // Moves the simulation on by seconds: the frame hook calls it with the frame's delta.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    std::size_t& EnabledSlot() { return m_enabledSlot; }

private:
    void EmitOne();
    void SeedIfNeeded();

    Settings m_settings;
    std::vector<Particle> m_particles;
    Random m_random;
    bool m_isSeeded = false;
    bool m_isPlaying = false;
    float m_cycleTime = 0.0f;
    float m_rateCarry = 0.0f;
    std::size_t m_enabledSlot = EnabledList<ParticleSystem>::NoSlot;
};

} // namespace fr
