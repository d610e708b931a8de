#include "synth/Timing.h"

#include "synth/Dsp.h"

#include <cmath>

namespace fr::synth
{

Timing::Timing(double bpm, double swing)
    : m_SamplesPerStep(SampleRate * 60.0 / (bpm * StepsPerBeat)), m_Swing(swing)
{
}

double Timing::StepSeconds() const
{
    return m_SamplesPerStep / SampleRate;
}

int64_t Timing::StepToSample(double step) const
{
    // Within each pair of sixteenths the first is stretched and the second squeezed, so the
    // off-beat lands late while the eighths stay put (and so does the loop's length).
    const double pair = 2.0 * std::floor(step / 2.0);
    const double within = step - pair;
    const double warped =
        within < 1.0 ? within * (1.0 + m_Swing) : 1.0 + m_Swing + (within - 1.0) * (1.0 - m_Swing);
    return static_cast<int64_t>(std::llround((pair + warped) * m_SamplesPerStep));
}

} // namespace fr::synth
