#pragma once

namespace fr::synth
{

// Four-pole resonant low-pass in the style of a transistor ladder, solved without a unit delay
// in its feedback path so that it stays in tune and stable when the cutoff moves every sample.
// Resonance 0..1; near 1 it rings at the cutoff, which is what an acid bass line wants.
class LadderFilter
{
public:
    void Set(float cutoffHz, float resonance);
    float Process(float input);
    void Reset();

private:
    float m_G = 0.5f;
    float m_Feedback = 0.0f;
    float m_State[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Two-pole state-variable filter giving low, band and high pass at once (drum noise, hats,
// squeal bands, tone shaping).
class StateVariableFilter
{
public:
    struct Output
    {
        float lowPass;
        float bandPass;
        float highPass;
    };

    // q of 0.707 is flat; higher values ring.
    void Set(float cutoffHz, float q);
    Output Process(float input);
    void Reset();

private:
    float m_A1 = 0.0f;
    float m_A2 = 0.0f;
    float m_A3 = 0.0f;
    float m_K = 1.414f;
    float m_Ic1 = 0.0f;
    float m_Ic2 = 0.0f;
};

} // namespace fr::synth
