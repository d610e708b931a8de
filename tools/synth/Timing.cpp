#include "synth/Timing.h"

#include "synth/Dsp.h"

#include <cmath>

namespace fr::synth
{

Timing::Timing(double bpm) : m_Bpm(bpm), m_SamplesPerStep(SampleRate * 60.0 / (bpm * StepsPerBeat))
{
}

double Timing::StepSeconds() const
{
    return m_SamplesPerStep / SampleRate;
}

int64_t Timing::StepToSample(double step) const
{
    return static_cast<int64_t>(std::llround(step * m_SamplesPerStep));
}

} // namespace fr::synth
