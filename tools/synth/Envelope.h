#pragma once

namespace fr::synth
{

// Times in seconds; sustain is a level in 0..1.
struct Adsr
{
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.1f;
};

// Attack-decay-sustain-release envelope. A new note starts its attack from the current level,
// so a retriggered voice never jumps.
class Envelope
{
public:
    explicit Envelope(const Adsr& shape);

    void NoteOn();
    void NoteOff();
    float Next();
    float Value() const { return m_Value; }
    bool IsIdle() const { return m_Stage == EnStage::Idle; }

private:
    enum class EnStage
    {
        Idle,
        Attack,
        Decay,
        Sustain,
        Release,
    };

    Adsr m_Shape;
    EnStage m_Stage = EnStage::Idle;
    float m_Value = 0.0f;
    float m_AttackStep;
    float m_DecayCoefficient;
    float m_ReleaseCoefficient;
};

} // namespace fr::synth
