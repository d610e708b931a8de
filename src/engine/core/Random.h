#pragma once

#include <cstdint>

namespace fr
{

// A small, fast generator (PCG32) that gives the same numbers on every compiler and platform, so
// seeded runs repeat exactly. The engine's global instance serves game code; tests seed it.
class Random
{
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A real number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1].
    float Value();

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};

} // namespace fr
