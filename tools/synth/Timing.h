#pragma once

#include <cstdint>

namespace fr::synth
{

// Tempo of a song: converts sequencer steps (sixteenths) to sample positions.
class Timing
{
public:
    static constexpr int StepsPerBar = 16;
    static constexpr int StepsPerBeat = 4;

    // Swing 0..0.5 delays every second sixteenth by that share of a step, for a shuffled feel.
    explicit Timing(double bpm, double swing = 0.0);

    double SamplesPerStep() const { return m_SamplesPerStep; }
    double StepSeconds() const;
    int64_t StepToSample(double step) const;
    int64_t BarsToSamples(int bars) const { return StepToSample(static_cast<double>(bars) * StepsPerBar); }

private:
    double m_SamplesPerStep;
    double m_Swing;
};

} // namespace fr::synth
