/*
 * Reduces a signal to single numbers that tests can compare: the level of one tone, overall
 * loudness, upward crossings and the largest jump between neighbours. The functions keep no state,
 * and Slice copies out a stretch so that the measures can be applied to part of a signal.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace fr::synth::testing
{

// Level of one frequency in a signal (Goertzel), as an amplitude comparable to a sine's peak.
inline double ToneAmplitude(const std::vector<float>& signal, double hz, int sampleRate = 44100)
{
    const double w = 2.0 * 3.14159265358979323846 * hz / sampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (const float x : signal)
    {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sine of amplitude A gives a magnitude of A * N / 2 over whole cycles, hence the factor 2 /
    // N. Rounding can push the power just below zero, which the clamp keeps out of the root. The
    // signal must not be empty.
    return 2.0 * std::sqrt(std::fmax(power, 0.0)) / static_cast<double>(signal.size());
}

inline double Rms(const std::vector<float>& signal)
{
    double sum = 0.0;
    for (const float x : signal)
    {
        sum += static_cast<double>(x) * x;
    }
    return signal.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(signal.size()));
}

inline int RisingZeroCrossings(const std::vector<float>& signal)
{
    int count = 0;
    for (size_t i = 1; i < signal.size(); ++i)
    {
        // Zero counts as the upper side, so -0.1, 0, 0.1 is one crossing and not two.
        count += signal[i - 1] < 0.0f && signal[i] >= 0.0f ? 1 : 0;
    }
    return count;
}

inline float LargestStep(const std::vector<float>& signal)
{
    float largest = 0.0f;
    for (size_t i = 1; i < signal.size(); ++i)
    {
        largest = std::fmax(largest, std::fabs(signal[i] - signal[i - 1]));
    }
    return largest;
}

// The end is exclusive, and begin <= end <= size must hold, since the range is not checked.
inline std::vector<float> Slice(const std::vector<float>& signal, size_t begin, size_t end)
{
    return std::vector<float>(signal.begin() + static_cast<std::ptrdiff_t>(begin),
                              signal.begin() + static_cast<std::ptrdiff_t>(end));
}

} // namespace fr::synth::testing
