/*
 * Generates a waveform one sample at a time from a phase counted in cycles, which each call to
 * Next reads and then advances. Saw and square edges are smoothed by PolyBlep within one increment
 * of the jump.
 */
#include "synth/Oscillator.h"

#include "synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace fr::synth
{
namespace
{

// Correction for a unit step at phase 0, spread over one sample either side.
float PolyBlep(double phase, double increment)
{
    // Just after the edge the result climbs from -1 to 0, and just before it from 0 to 1. A square
    // at phase 0 thus becomes 1 - 1 = 0, the middle of its jump. With increment 0 neither branch
    // runs, so nothing divides by zero.
    if (phase < increment)
    {
        const double t = phase / increment;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - increment)
    {
        const double t = (phase - 1.0) / increment;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

} // namespace

Oscillator::Oscillator(EnWave wave, uint32_t seed) : m_Wave(wave), m_Noise(seed)
{
}

void Oscillator::SetPhase(double phase)
{
    m_Phase = phase - std::floor(phase);
}

void Oscillator::SetPulseWidth(float width)
{
    m_PulseWidth = std::clamp(width, 0.05f, 0.95f);
}

float Oscillator::Next(float frequencyHz)
{
    // The upper limit stays below half the sample rate and lets a single subtraction wrap the
    // phase.
    const double increment = std::clamp(static_cast<double>(frequencyHz) / SampleRate, 0.0, 0.45);
    float value = 0.0f;
    switch (m_Wave)
    {
    case EnWave::Sine:
        value = static_cast<float>(std::sin(TwoPi * m_Phase));
        break;
    case EnWave::Saw:
        value = static_cast<float>(2.0 * m_Phase - 1.0) - PolyBlep(m_Phase, increment);
        break;
    case EnWave::Square:
    {
        value = m_Phase < m_PulseWidth ? 1.0f : -1.0f;
        value += PolyBlep(m_Phase, increment);
        // Shifts the phase so that the falling edge sits at 0: width 0.5 and phase 0.25 give
        // -0.25, wrapped to 0.75.
        double falling = m_Phase - m_PulseWidth;
        falling -= std::floor(falling);
        value -= PolyBlep(falling, increment);
        break;
    }
    case EnWave::Triangle:
        value = static_cast<float>(m_Phase < 0.5 ? 4.0 * m_Phase - 1.0 : 3.0 - 4.0 * m_Phase);
        break;
    case EnWave::Noise:
        value = m_Noise.NextBipolar();
        break;
    }
    m_Phase += increment;
    if (m_Phase >= 1.0)
    {
        m_Phase -= 1.0;
    }
    return value;
}

} // namespace fr::synth
