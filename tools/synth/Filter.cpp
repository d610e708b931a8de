#include "synth/Filter.h"

#include "synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fr::synth
{
namespace
{

float PrewarpedGain(float cutoffHz)
{
    const float limited = std::clamp(cutoffHz, 10.0f, 0.45f * SampleRate);
    return std::tan(static_cast<float>(Pi) * limited / SampleRate);
}

} // namespace

void LadderFilter::Set(float cutoffHz, float resonance)
{
    const float g = PrewarpedGain(cutoffHz);
    m_G = g / (1.0f + g);
    m_Feedback = 3.9f * std::clamp(resonance, 0.0f, 1.0f);
}

float LadderFilter::Process(float input)
{
    // Each stage is y = G*x + (1-G)*s; solving the loop for the last stage's output first gives
    // the feedback without delay.
    const float g = m_G;
    const float h = 1.0f - g;
    const float estimate = (g * g * g * g * input + g * g * g * h * m_State[0] + g * g * h * m_State[1] +
                            g * h * m_State[2] + h * m_State[3]) /
                           (1.0f + m_Feedback * g * g * g * g);
    // The gain lost to resonance is partly made up, and the tanh gives the ladder its soft drive.
    float x = SoftClip((input - m_Feedback * estimate) * (1.0f + 0.35f * m_Feedback));
    for (float& state : m_State)
    {
        const float v = (x - state) * g;
        const float y = v + state;
        state = y + v;
        x = y;
    }
    return x;
}

void LadderFilter::Reset()
{
    std::fill(std::begin(m_State), std::end(m_State), 0.0f);
}

void StateVariableFilter::Set(float cutoffHz, float q)
{
    const float g = PrewarpedGain(cutoffHz);
    m_K = 1.0f / std::max(q, 0.05f);
    m_A1 = 1.0f / (1.0f + g * (g + m_K));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
}

StateVariableFilter::Output StateVariableFilter::Process(float input)
{
    const float v3 = input - m_Ic2;
    const float v1 = m_A1 * m_Ic1 + m_A2 * v3;
    const float v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
    m_Ic1 = 2.0f * v1 - m_Ic1;
    m_Ic2 = 2.0f * v2 - m_Ic2;
    return {v2, v1, input - m_K * v1 - v2};
}

void StateVariableFilter::Reset()
{
    m_Ic1 = 0.0f;
    m_Ic2 = 0.0f;
}

} // namespace fr::synth
