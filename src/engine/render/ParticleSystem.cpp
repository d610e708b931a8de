/*
 * Emits and moves particles on the CPU. OnUpdate passes the frame's delta to Simulate, which first
 * ages and moves the live particles, drops the expired ones, and then walks the emission cycle,
 * sending bursts and rate emission through Emit to EmitOne. m_cycleTime and m_rateCarry carry the
 * place in the cycle and the unspent fraction of a particle from one step to the next; Play resets
 * both. Stop only halts the walk, so particles already out keep moving.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fr
{
namespace
{

constexpr float Gravity = 9.81f;

// The counter is raised before use, so the first seed is not 0, and the odd multiplier gives
// distinct seeds until the counter wraps.
std::uint64_t NextSeed()
{
    static std::uint64_t count = 0;
    return 0x9e3779b97f4a7c15ULL * ++count;
}

} // namespace

// Only the settings are copied: the new system starts with no particles, not playing and unseeded,
// so with randomSeed 0 it draws a seed of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), m_settings(other.m_settings)
{
}

ParticleSystem::~ParticleSystem()
{
    EnabledList<ParticleSystem>::Remove(m_enabledSlot);
}

void ParticleSystem::OnEnable()
{
    EnabledList<ParticleSystem>::Add(*this, m_enabledSlot);
    if (m_settings.isPlayOnAwake)
    {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    EnabledList<ParticleSystem>::Remove(m_enabledSlot);
}

void ParticleSystem::OnUpdate()
{
    Simulate(GetTime().DeltaTime());
}

// Runs at the first emission, so randomSeed can still be set after construction; changing it once
// a particle has been emitted has no effect.
void ParticleSystem::SeedIfNeeded()
{
    if (!m_isSeeded)
    {
        m_random.Seed(m_settings.randomSeed != 0 ? m_settings.randomSeed : NextSeed());
        m_isSeeded = true;
    }
}

void ParticleSystem::Play()
{
    if (m_isPlaying && IsEmitting())
    {
        return;
    }
    m_isPlaying = true;
    m_cycleTime = 0.0f;
    m_rateCarry = 0.0f;
    // Bursts at the very start come out with the call, so the effect shows this frame.
    for (const Burst& burst : m_settings.bursts)
    {
        if (burst.time <= 0.0f)
        {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Stop()
{
    m_isPlaying = false;
}

void ParticleSystem::Clear()
{
    m_particles.clear();
}

void ParticleSystem::Emit(int count)
{
    // Particles over maxParticles are dropped, not held back for later. A count of zero or less
    // emits nothing.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_settings.maxParticles; ++i)
    {
        EmitOne();
    }
}

void ParticleSystem::EmitOne()
{
    SeedIfNeeded();
    const Settings& s = m_settings;
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    const float pi = std::numbers::pi_v<float>;
    if (s.shape == EnShape::Cone)
    {
        const float around = m_random.Range(0.0f, 2.0f * pi);
        // Even over the cap of directions: pick the cosine, not the angle.
        const float cosMax = std::cos(glm::radians(std::clamp(s.shapeAngle, 0.0f, 90.0f)));
        // For a shapeAngle of 25 the cosine is picked between about 0.906 and 1; an angle of 0
        // leaves only straight ahead.
        const float cosAngle = m_random.Range(cosMax, 1.0f);
        const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        direction = {std::cos(around) * sinAngle, std::sin(around) * sinAngle, cosAngle};
        // The square root spreads origins evenly over the disc: half the radius holds a quarter of
        // the area, and 0.25 maps to 0.5. Sharing the angle with the direction makes particles
        // lean outward from where they start.
        const float reach = s.shapeRadius * std::sqrt(m_random.Value());
        origin = {std::cos(around) * reach, std::sin(around) * reach, 0.0f};
    }
    else
    {
        const float z = m_random.Range(-1.0f, 1.0f);
        const float around = m_random.Range(0.0f, 2.0f * pi);
        const float flat = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {flat * std::cos(around), flat * std::sin(around), z};
        // The cube root does the same for a ball's volume: 0.125 maps to half the radius.
        origin = direction * (s.shapeRadius * std::cbrt(m_random.Value()));
    }
    const Node& node = GetNode();
    Particle particle;
    particle.position = node.TransformPoint(origin);
    particle.velocity =
        node.TransformDirection(direction) * m_random.Range(s.startSpeed.min, s.startSpeed.max);
    particle.lifetime = std::max(m_random.Range(s.startLifetime.min, s.startLifetime.max), 0.001f);
    particle.startSize = m_random.Range(s.startSize.min, s.startSize.max);
    particle.startColor = Lerp(s.startColor, s.startColorMax, m_random.Value());
    m_particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f)
    {
        return;
    }
    // Velocity takes the pull before the position moves. With a modifier of 1 and a 0.5 s step, a
    // particle at rest gains -4.905 and falls about 2.45 units.
    const Vec3 pull{0.0f, -Gravity * m_settings.gravityModifier * seconds, 0.0f};
    for (Particle& particle : m_particles)
    {
        particle.age += seconds;
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
    }
    // Expired particles go before anything is emitted, so their room under maxParticles is free in
    // this same step.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!m_isPlaying)
    {
        return;
    }
    const Settings& s = m_settings;
    const float duration = std::max(s.duration, 0.001f);
    float remaining = seconds;
    // Walk the cycle in pieces, so a looping system fires its bursts on every lap. The guard
    // bounds the laps of a tiny cycle inside one long step.
    for (int lap = 0; remaining > 0.0f && IsEmitting() && lap < 1000; ++lap)
    {
        const float from = m_cycleTime;
        // With a duration of 5, a cycle time of 4.9 and a step of 0.25, the first piece covers 0.1
        // up to the end and the next lap the remaining 0.15.
        const bool isEndOfCycle = duration - from <= remaining;
        const float step = isEndOfCycle ? duration - from : remaining;
        const float to = isEndOfCycle ? duration : from + step;
        for (const Burst& burst : s.bursts)
        {
            // Open at the start and closed at the end, so neighbouring pieces do not fire a burst
            // twice. Bursts at time 0 fall outside it; Play and the wrap below fire those.
            if (burst.time > from && burst.time <= to)
            {
                Emit(burst.count);
            }
        }
        // The fraction is carried over, or low rates would never emit: at 10 per second and steps
        // of 0.016 s each adds 0.16, and the seventh reaches 1.12, emitting one and keeping 0.12.
        m_rateCarry += s.emissionRate * step;
        const int count = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(count);
        Emit(count);
        remaining = isEndOfCycle ? remaining - step : 0.0f;
        m_cycleTime = to;
        if (isEndOfCycle && s.isLooping)
        {
            m_cycleTime = 0.0f;
            for (const Burst& burst : s.bursts)
            {
                if (burst.time <= 0.0f)
                {
                    Emit(burst.count);
                }
            }
        }
    }
    // Reached by one-shot systems only, as a looping one emits for as long as it plays.
    if (!IsEmitting() && m_particles.empty())
    {
        m_isPlaying = false;
    }
}

Color4 ParticleSystem::GetColorOf(const Particle& particle) const
{
    const Color4 over = m_settings.colorOverLifetime.Evaluate(particle.GetLifeFraction());
    const Color4& start = particle.startColor;
    return {start.r * over.r, start.g * over.g, start.b * over.b, start.a * over.a};
}

float ParticleSystem::GetSizeOf(const Particle& particle) const
{
    return particle.startSize * m_settings.sizeOverLifetime.Evaluate(particle.GetLifeFraction());
}

} // namespace fr
