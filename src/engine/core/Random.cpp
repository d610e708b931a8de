/*
 * Steps a 64-bit state by a multiply and an add, and scrambles the state from before the step into
 * 32 bits; the ranged and fractional draws are built on that one step.
 */
#include "engine/core/Random.h"

namespace fr
{

void Random::Seed(std::uint64_t seed)
{
    m_state = 0;
    m_increment = (seed << 1u) | 1u;
    NextUInt();
    m_state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt()
{
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Widened before subtracting, since the span of the full int range would overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use and identical everywhere.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32u;
    // With a span of 6, a draw of 0x80000000 scales to 3.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled));
}

float Random::Value()
{
    // 24 bits fit a float exactly, and the largest draw gives exactly 1.
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace fr
