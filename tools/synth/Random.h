#pragma once

#include <cstdint>

namespace fr::synth
{

// Small xorshift generator: the same seed gives the same noise on every machine and compiler,
// which std:: distributions do not promise.
class Random
{
public:
    explicit Random(uint32_t seed) : m_State(seed == 0 ? 0x9E3779B9u : seed) {}

    uint32_t NextU32()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }

    // Uniform in [0, 1).
    float NextUnit() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [-1, 1).
    float NextBipolar() { return NextUnit() * 2.0f - 1.0f; }

    // Mixes several numbers into one seed so that each note gets its own noise.
    static uint32_t Hash(uint32_t a, uint32_t b)
    {
        uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        return h == 0 ? 1u : h;
    }

private:
    uint32_t m_State;
};

} // namespace fr::synth
