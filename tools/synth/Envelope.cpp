/*
 * Yields one envelope level per call to Next, driven by a stage that NoteOn and NoteOff switch and
 * Next advances. The attack is a straight ramp; decay and release approach their targets
 * exponentially, so each ends once it is within SilentLevel.
 */
#include "synth/Envelope.h"

#include "synth/Dsp.h"

#include <algorithm>

namespace fr::synth
{
namespace
{

// Below this the voice is inaudible (-80 dB) and may stop.
constexpr float SilentLevel = 1e-4f;

} // namespace

// The attack lasts at least one sample, so a time of 0 jumps to full level on the first call.
Envelope::Envelope(const Adsr& shape)
    : m_Shape(shape), m_AttackStep(1.0f / std::max(1.0f, SecondsToSamples(shape.attack))),
      m_DecayCoefficient(SmoothingCoefficient(shape.decay)),
      m_ReleaseCoefficient(SmoothingCoefficient(shape.release))
{
}

void Envelope::NoteOn()
{
    m_Stage = EnStage::Attack;
}

void Envelope::NoteOff()
{
    // An idle envelope has nothing to release and stays idle.
    if (m_Stage != EnStage::Idle)
    {
        m_Stage = EnStage::Release;
    }
}

float Envelope::Next()
{
    switch (m_Stage)
    {
    case EnStage::Idle:
        break;
    case EnStage::Attack:
        m_Value += m_AttackStep;
        if (m_Value >= 1.0f)
        {
            m_Value = 1.0f;
            m_Stage = EnStage::Decay;
        }
        break;
    case EnStage::Decay:
        m_Value += (m_Shape.sustain - m_Value) * m_DecayCoefficient;
        if (m_Value - m_Shape.sustain < SilentLevel)
        {
            // Without a sustain level the voice ends by itself here, with no NoteOff needed.
            m_Stage = m_Shape.sustain <= 0.0f ? EnStage::Idle : EnStage::Sustain;
            m_Value = m_Shape.sustain;
        }
        break;
    case EnStage::Sustain:
        m_Value = m_Shape.sustain;
        break;
    case EnStage::Release:
        m_Value -= m_Value * m_ReleaseCoefficient;
        if (m_Value < SilentLevel)
        {
            m_Value = 0.0f;
            m_Stage = EnStage::Idle;
        }
        break;
    }
    return m_Value;
}

} // namespace fr::synth
