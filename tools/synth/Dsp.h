#pragma once

#include <cmath>
#include <cstdint>

namespace fr::synth
{

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

// MIDI note number (69 = A4 = 440 Hz); fractional notes glide between semitones.
inline float MidiToHz(float note)
{
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline float DbToGain(float db)
{
    return std::pow(10.0f, db / 20.0f);
}

inline float GainToDb(float gain)
{
    return 20.0f * std::log10(std::fmax(gain, 1e-12f));
}

inline float SecondsToSamples(float seconds)
{
    return seconds * static_cast<float>(SampleRate);
}

// Cheap tanh-like saturation (a Pade approximation, exact at 0 and flat from +-3 on).
inline float SoftClip(float x)
{
    if (x <= -3.0f)
    {
        return -1.0f;
    }
    if (x >= 3.0f)
    {
        return 1.0f;
    }
    const float squared = x * x;
    return x * (27.0f + squared) / (27.0f + 9.0f * squared);
}

// Per-sample factor of a one-pole smoother that covers about 99 % of the way in `seconds`.
inline float SmoothingCoefficient(float seconds)
{
    if (seconds <= 0.0f)
    {
        return 1.0f;
    }
    return 1.0f - std::exp(-4.6f / SecondsToSamples(seconds));
}

} // namespace fr::synth
