#pragma once

#include "synth/Random.h"

#include <cstdint>

namespace fr::synth
{

// One band-limited oscillator. Saw and square use polynomial corrections at their edges so that
// high notes do not alias into the audible range.
class Oscillator
{
public:
    enum class EnWave
    {
        Sine,
        Saw,
        Square,
        Triangle,
        Noise,
    };

    explicit Oscillator(EnWave wave = EnWave::Sine, uint32_t seed = 1);

    // Phase in cycles, 0..1.
    void SetPhase(double phase);
    // Fraction of the cycle that a square spends high; 0.5 is a plain square.
    void SetPulseWidth(float width);

    // The next sample at the given frequency, in [-1, 1].
    float Next(float frequencyHz);

private:
    EnWave m_Wave;
    double m_Phase = 0.0;
    float m_PulseWidth = 0.5f;
    Random m_Noise;
};

} // namespace fr::synth
